// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/IcsEventContent.h"

#include "exchange/ContentLine.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

// The content lines, folds undone.
std::vector<std::string> Unfolded(std::string_view text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && !lines.empty()) {
            lines.back() += line.substr(1);
        } else if (!line.empty()) {
            lines.emplace_back(line);
        }
        at = end + 1;
    }
    return lines;
}

std::string Unescaped(std::string_view value)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            out += next == 'n' || next == 'N' ? '\n' : next;
        } else {
            out += value[i];
        }
    }
    return out;
}

bool IsText(std::string_view name)
{
    return name == "SUMMARY" || name == "DESCRIPTION" || name == "LOCATION" || name == "COMMENT" ||
           name == "CATEGORIES";
}

bool IsBookkeeping(std::string_view name)
{
    return name == "DTSTAMP" || name == "CREATED" || name == "LAST-MODIFIED" ||
           name == "SEQUENCE" || name.rfind("X-", 0) == 0;
}

struct Property
{
    std::string name;
    std::string parameters; // upper-case names, values unquoted, sorted, ';' between
    std::string value;
};

bool ReadProperty(std::string_view line, Property& property)
{
    const size_t colon = ValueColon(line);
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::vector<std::string_view> parts = SplitHead(line.substr(0, colon));
    property.name = UpperAscii(parts.front());
    std::vector<std::string> parameters;
    for (size_t i = 1; i < parts.size(); ++i) {
        const size_t equals = parts[i].find('=');
        parameters.push_back(
            UpperAscii(parts[i].substr(0, equals)) +
            (equals == std::string_view::npos ? "" : "=" + Unquoted(parts[i].substr(equals + 1))));
    }
    std::sort(parameters.begin(), parameters.end());
    property.parameters.clear();
    for (const std::string& parameter : parameters) {
        property.parameters += ";" + parameter;
    }
    const std::string_view value = line.substr(colon + 1);
    property.value = IsText(property.name) ? Unescaped(value) : std::string(value);
    return true;
}

// Every path of component names within the events, each once: what lies on it and the
// paths one name longer. A path is found again by its names, never spelled out whole, which
// is what keeps a deeply nested object in memory of its own size.
class ComponentPaths
{
public:
    static constexpr size_t kRoot = 0;

    size_t Child(size_t parent, const std::string& name)
    {
        const auto [child, added] = m_paths[parent].children.try_emplace(name, m_paths.size());
        const size_t found = child->second; // before a new path moves the others
        if (added) {
            m_paths.push_back({parent, name, {}, {}});
        }
        return found;
    }

    void Add(size_t path, std::string property)
    {
        m_paths[path].properties.push_back(std::move(property));
    }

    // The paths that hold properties, depth first, children by name; each name and property
    // with its length before it, so that no text inside one can pass for the form's own.
    std::string Canonical()
    {
        std::vector<bool> holds(m_paths.size(), false);
        for (size_t path = m_paths.size(); path-- > 1;) {
            if (holds[path] || !m_paths[path].properties.empty()) {
                holds[path] = true;
                holds[m_paths[path].parent] = true;
            }
        }
        std::string out;
        // Kept on a stack of its own rather than the call stack, however deep the paths run.
        std::vector<std::pair<size_t, Children::const_iterator>> open = {
            {kRoot, m_paths[kRoot].children.begin()}};
        while (!open.empty()) {
            auto& [path, next] = open.back();
            if (next == m_paths[path].children.end()) {
                out += path == kRoot ? "" : "E";
                open.pop_back();
                continue;
            }
            const size_t child = (next++)->second;
            if (!holds[child]) {
                continue;
            }
            Put(out, 'B', m_paths[child].name);
            std::vector<std::string>& properties = m_paths[child].properties;
            std::sort(properties.begin(), properties.end());
            for (const std::string& property : properties) {
                Put(out, 'P', property);
            }
            open.emplace_back(child, m_paths[child].children.begin());
        }
        return out;
    }

private:
    using Children = std::map<std::string, size_t>;
    struct Path
    {
        size_t parent;
        std::string name;
        std::vector<std::string> properties;
        Children children;
    };

    static void Put(std::string& out, char tag, const std::string& text)
    {
        out += tag;
        out += std::to_string(text.size());
        out += ':';
        out += text;
    }

    std::vector<Path> m_paths{Path{kRoot, {}, {}, {}}};
};

} // namespace

IcsEventContent ReadIcsEventContent(std::string_view text)
{
    IcsEventContent content;
    if (text.size() > kLargestComparedObject) {
        content.problem = "is larger than " + std::to_string(kLargestComparedObject >> 20) + " MiB";
    }
    ComponentPaths paths;
    std::vector<size_t> open; // the components open within a VEVENT, it included
    bool firstEvent = true;
    for (const std::string& line : Unfolded(text)) {
        Property property;
        if (!ReadProperty(line, property)) {
            continue;
        }
        const std::string component = UpperAscii(property.value);
        if (property.name == "BEGIN" && (component == "VEVENT" || !open.empty())) {
            if (open.size() == kDeepestComparedNesting && content.problem.empty()) {
                content.problem = "nests components more than " +
                                  std::to_string(kDeepestComparedNesting) + " deep";
            }
            const size_t parent = open.empty() ? ComponentPaths::kRoot : open.back();
            open.push_back(content.problem.empty() ? paths.Child(parent, component) : parent);
            continue;
        }
        if (open.empty()) {
            continue;
        }
        if (property.name == "END") {
            firstEvent = firstEvent && open.size() != 1;
            open.pop_back();
            continue;
        }
        if (firstEvent && open.size() == 1 && property.name == "UID" && content.uid.empty()) {
            content.uid = property.value;
        }
        if (firstEvent && open.size() == 1 && property.name == "SUMMARY" &&
            content.summary.empty()) {
            content.summary = property.value;
        }
        if (firstEvent && open.size() == 1 && property.name == "X-DATELARK-BOOK" &&
            content.bookId.empty()) {
            content.bookId = property.value;
        }
        if (IsBookkeeping(property.name) || !content.problem.empty()) {
            continue;
        }
        paths.Add(open.back(), property.name + property.parameters + ":" + property.value);
    }
    if (content.problem.empty()) {
        content.canonical = paths.Canonical();
    }
    return content;
}
