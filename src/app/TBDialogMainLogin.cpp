// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"

#include "desktop/TUserSettings.h"
#include "dialogs/MessageStyles.h"
#include "framework/TCommandEnabler.h"
#include "reminder/AutostartEntry.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int kLoginOfferTicks = 10; // seconds the status line says it

// The book by its absolute name with links resolved, as the login entry names it; "" for one
// that is not there.
std::string ResolvedName(const std::string& name)
{
    char* resolved = name.empty() ? nullptr : realpath(name.c_str(), nullptr);
    if (resolved == nullptr) {
        return {};
    }
    std::string absolute = resolved;
    std::free(resolved);
    return absolute;
}

// This very program, so that the login starts what runs now.
std::string ThisProgram()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    return length > 0 ? std::string(self, static_cast<size_t>(length)) : "datelark";
}

} // namespace

void TBDialogMain::OfferStartAtLogin()
{
    // Once per user: a word in the status line, which asks nothing and holds nothing up.
    constexpr const char* kOfferedKey = "startAtLoginOffered";
    if (checkerHost == nullptr || !desktop::TUserSettings::ReadList(kOfferedKey).empty() ||
        StartsAtLogin()) {
        return;
    }
    desktop::TUserSettings::WriteList(kOfferedKey, {"yes"});
    checkerHost->ShowNotice(
        Catalogue::Tr("Saved. File > Start at Login reminds you at every login.").c_str(),
        kLoginOfferTicks);
}

bool TBDialogMain::StartsAtLogin() const
{
    const std::string book = ResolvedName(FileName());
    return !book.empty() && AutostartStartsBook(book);
}

void TBDialogMain::CeFileAutostart(TCommandEnabler& enabler)
{
    enabler.Enable(!FileName().empty());
    enabler.SetCheck(StartsAtLogin());
}

void TBDialogMain::CmFileAutostart()
{
    if (FileName().empty()) {
        return;
    }
    std::string entry;
    std::string error;
    if (StartsAtLogin()) {
        if (RemoveAutostartEntry(entry, error) == AutostartRemoval::Failed) {
            const std::string message = Catalogue::TrWith("Could not stop starting at login:\n%1",
                                                          {Utf8ToCp1252Shown(error)});
            MessageBox(message.c_str(), kErrorCaption, kErrorStyle);
        }
    } else {
        const std::string book = ResolvedName(FileName());
        if (book.empty()) {
            const std::string message = Catalogue::TrWith(
                "Save the book before it can start at login:\n%1", {Utf8ToCp1252Shown(FileName())});
            MessageBox(message.c_str(), kErrorCaption, kErrorStyle);
        } else if (!IsWritableInEntry(book)) {
            const std::string message =
                Catalogue::TrWith("A name with control characters or bytes that are not UTF-8 "
                                  "cannot start at login:\n%1",
                                  {Utf8ToCp1252Shown(book)});
            MessageBox(message.c_str(), kErrorCaption, kErrorStyle);
        } else if (!WriteAutostartEntry(ThisProgram(), book, entry, error)) {
            const std::string message =
                Catalogue::TrWith("Could not start at login:\n%1", {Utf8ToCp1252Shown(error)});
            MessageBox(message.c_str(), kErrorCaption, kErrorStyle);
        }
    }
    nextEventFor = 0; // the tray says it at the next tick
}
