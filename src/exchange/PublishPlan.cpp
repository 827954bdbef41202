// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/PublishPlan.h"

#include "exchange/IcsEventContent.h"

#include <map>
#include <set>

namespace {

constexpr std::string_view kOurUidEnd = "@datelark";

struct Ours
{
    const HeldObject* object;
    IcsEventContent content;
};

} // namespace

bool IsOurUid(std::string_view uid)
{
    return uid.size() > kOurUidEnd.size() &&
           uid.compare(uid.size() - kOurUidEnd.size(), kOurUidEnd.size(), kOurUidEnd) == 0;
}

DavUrl ObjectUrlOf(const DavUrl& collection, const std::string& uid)
{
    DavUrl url = AsCollection(collection);
    url.path = url.path.substr(0, url.path.find('?')) + EscapeSegment(uid) + ".ics";
    return url;
}

PublishPlan PlanPublish(const std::vector<WantedEvent>& wanted, const std::vector<HeldObject>& held,
                        const DavUrl& collection, const std::string& bookId)
{
    PublishPlan plan;
    std::set<std::string> replaced; // UIDs an older version published the wanted events under
    for (const WantedEvent& event : wanted) {
        if (!bookId.empty() && event.uidWithoutBook != event.uid) {
            replaced.insert(event.uidWithoutBook);
        }
    }
    std::map<std::string, Ours> ours;
    std::vector<Ours> extra; // a second object with a UID already seen, or one replaced
    for (const HeldObject& object : held) {
        IcsEventContent content = ReadIcsEventContent(object.text);
        const bool olderOfOurs =
            !bookId.empty() && content.bookId.empty() && replaced.count(content.uid) != 0;
        if (olderOfOurs) {
            extra.push_back({&object, std::move(content)});
        } else if (!IsOurUid(content.uid) || content.bookId != bookId) {
            ++plan.foreign;
        } else if (ours.count(content.uid) != 0) {
            extra.push_back({&object, std::move(content)});
        } else {
            const std::string uid = content.uid;
            ours.emplace(uid, Ours{&object, std::move(content)});
        }
    }
    std::set<std::string> kept;
    for (const WantedEvent& event : wanted) {
        kept.insert(event.uid);
        const auto found = ours.find(event.uid);
        if (found == ours.end()) {
            plan.steps.push_back({PublishAction::Create, ObjectUrlOf(collection, event.uid), "",
                                  event.uid, event.summary, &event.text});
        } else if (found->second.content.SameEvents(ReadIcsEventContent(event.text))) {
            ++plan.unchanged;
        } else if (found->second.object->etag.empty()) {
            plan.withoutEtag.push_back(event.uid);
        } else {
            if (!found->second.content.problem.empty()) {
                plan.uncompared.push_back(
                    {found->second.object->url, found->second.content.problem});
            }
            plan.steps.push_back({PublishAction::Update, found->second.object->url,
                                  found->second.object->etag, event.uid, event.summary,
                                  &event.text});
        }
    }
    auto remove = [&plan](const Ours& gone) {
        if (gone.object->etag.empty()) {
            plan.withoutEtag.push_back(gone.content.uid);
            return;
        }
        plan.steps.push_back({PublishAction::Delete, gone.object->url, gone.object->etag,
                              gone.content.uid, gone.content.summary, nullptr});
    };
    for (const auto& [uid, object] : ours) {
        if (kept.count(uid) == 0) {
            remove(object);
        }
    }
    for (const Ours& object : extra) {
        remove(object);
    }
    return plan;
}
