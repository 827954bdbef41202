// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Catalogue.h"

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

} // namespace

std::string Catalogue::Tr(const char* text)
{
    std::string out;
    if (g_lookup != nullptr && g_lookup(text, nullptr, -1, out)) {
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
