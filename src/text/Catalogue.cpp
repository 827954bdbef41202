// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Catalogue.h"

#include "text/Cp1252.h"

#include <algorithm>
#include <vector>

namespace {

// Installed once, before the first window, by the program that shows them; read ever after.
Catalogue::Lookup g_lookup = nullptr;

std::string WithCount(const char* format, long count)
{
    std::string text(format);
    const std::string number = std::to_string(count);
    for (size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at)) {
        text.replace(at, 2, number);
        at += number.size();
    }
    return text;
}

// Each conversion of a printf format as it is spelled, "%%" left out.
std::vector<std::string> Conversions(const std::string& format)
{
    std::vector<std::string> found;
    for (size_t at = format.find('%'); at != std::string::npos; at = format.find('%', at)) {
        const size_t end = format.find_first_of("diouxXeEfFgGaAcspn%", at + 1);
        if (end == std::string::npos) {
            found.push_back(format.substr(at)); // a broken one still counts, as itself
            break;
        }
        if (format[end] != '%' || end != at + 1) {
            found.push_back(format.substr(at, end + 1 - at));
        }
        at = end + 1;
    }
    return found;
}

// The conversions of a translated format in the order they read their arguments: a language
// that puts them in another order numbers them ("%2$s"), every one and each number once, as
// POSIX printf takes them. A form that mixes or repeats them gets a list no source has.
std::vector<std::string> InArgumentOrder(const std::vector<std::string>& conversions)
{
    bool numbered = false;
    for (const std::string& one : conversions) {
        numbered = numbered || one.find('$') != std::string::npos;
    }
    if (!numbered) {
        return conversions;
    }
    const std::vector<std::string> invalid = {"%$"};
    std::vector<std::string> ordered(conversions.size());
    for (const std::string& one : conversions) {
        const size_t dollar = one.find('$');
        if (dollar == std::string::npos || dollar < 2 || one.find('*') != std::string::npos) {
            return invalid;
        }
        size_t number = 0;
        for (size_t i = 1; i < dollar; ++i) {
            if (one[i] < '0' || one[i] > '9') {
                return invalid;
            }
            number = number * 10 + static_cast<size_t>(one[i] - '0');
        }
        if (number == 0 || number > ordered.size() || !ordered[number - 1].empty()) {
            return invalid;
        }
        ordered[number - 1] = '%' + one.substr(dollar + 1);
    }
    return ordered;
}

// The numbered places ("%1" to "%9") of a sentence, in order.
std::vector<char> Places(const std::string& text)
{
    std::vector<char> found;
    for (size_t at = text.find('%'); at != std::string::npos && at + 1 < text.size();
         at = text.find('%', at + 1)) {
        if (text[at + 1] >= '1' && text[at + 1] <= '9') {
            found.push_back(text[at + 1]);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string WithArguments(const std::string& text, std::initializer_list<std::string_view> args)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t place =
            i + 1 < text.size() && text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9'
                ? static_cast<size_t>(text[i + 1] - '1')
                : args.size();
        if (place < args.size()) {
            out.append(*(args.begin() + place));
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::string Catalogue::TrWith(const char* text, std::initializer_list<std::string_view> args)
{
    std::string out;
    if (g_lookup != nullptr && g_lookup(text, nullptr, -1, out) && Places(out) == Places(text)) {
        return WithArguments(out, args);
    }
    return WithArguments(text, args);
}

std::string Catalogue::TrUtf8(const char* text, std::initializer_list<std::string_view> args)
{
    std::string out;
    if (g_lookup != nullptr && g_lookup(text, nullptr, -1, out) && Places(out) == Places(text)) {
        return WithArguments(Cp1252ToUtf8(out), args);
    }
    return WithArguments(text, args);
}

std::string Catalogue::TrFormat(const char* format)
{
    std::string out;
    if (g_lookup != nullptr && g_lookup(format, nullptr, -1, out) &&
        InArgumentOrder(Conversions(out)) == Conversions(format)) {
        return out;
    }
    return format;
}

std::string Catalogue::Tr(const char* text)
{
    std::string out;
    if (g_lookup != nullptr && g_lookup(text, nullptr, -1, out)) {
        return out;
    }
    return text;
}

std::string Catalogue::Tr(const char* text, const char* disambiguation)
{
    std::string out;
    if (g_lookup != nullptr && g_lookup(text, disambiguation, -1, out)) {
        return out;
    }
    return text;
}

std::string Catalogue::TrPlural(const char* many, const char* one, long count)
{
    std::string out;
    if (g_lookup != nullptr && g_lookup(many, one, count, out)) {
        return out;
    }
    return WithCount(count == 1 ? one : many, count);
}

void Catalogue::Install(Lookup lookup)
{
    g_lookup = lookup;
}
