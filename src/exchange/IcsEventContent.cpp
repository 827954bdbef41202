// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/IcsEventContent.h"

#include "exchange/ContentLine.h"

#include <algorithm>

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

} // namespace

IcsEventContent ReadIcsEventContent(std::string_view text)
{
    IcsEventContent content;
    std::vector<std::string> components; // the open components within a VEVENT, it included
    bool firstEvent = true;
    for (const std::string& line : Unfolded(text)) {
        Property property;
        if (!ReadProperty(line, property)) {
            continue;
        }
        const std::string component = UpperAscii(property.value);
        if (property.name == "BEGIN" && (component == "VEVENT" || !components.empty())) {
            components.push_back(component);
            continue;
        }
        if (components.empty()) {
            continue;
        }
        if (property.name == "END") {
            firstEvent = firstEvent && !(components.size() == 1 && components.back() == "VEVENT");
            components.pop_back();
            continue;
        }
        if (firstEvent && components.size() == 1 && property.name == "UID" && content.uid.empty()) {
            content.uid = property.value;
        }
        if (firstEvent && components.size() == 1 && property.name == "SUMMARY" &&
            content.summary.empty()) {
            content.summary = property.value;
        }
        if (firstEvent && components.size() == 1 && property.name == "X-DATELARK-BOOK" &&
            content.bookId.empty()) {
            content.bookId = property.value;
        }
        if (IsBookkeeping(property.name)) {
            continue;
        }
        std::string path;
        for (const std::string& name : components) {
            path += name + "/";
        }
        content.lines.push_back(path + property.name + property.parameters + ":" + property.value);
    }
    std::sort(content.lines.begin(), content.lines.end());
    return content;
}
