// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/CharsetConversion.h"

#include "exchange/LatinTransliteration.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <locale.h>

namespace {

// A name a card gives could carry iconv's own suffixes ("//IGNORE"), which would change what
// the conversion does; charset names have no slashes, and none is this long.
bool IsPlainCharsetName(std::string_view charset)
{
    return !charset.empty() && charset.size() <= 64 &&
           std::all_of(charset.begin(), charset.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.' || c == ':' || c == '+';
           });
}

// The whole text through one conversion; false on any byte it cannot take.
bool Convert(const char* to, const char* from, std::string_view text, std::string& out)
{
    const iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    std::string converted(text.size() * 4 + 16, '\0');
    std::string input(text);
    char* in = input.data();
    size_t inLeft = input.size();
    size_t done = 0;
    bool whole = true;
    while (inLeft > 0) {
        char* next = converted.data() + done;
        size_t outLeft = converted.size() - done;
        const size_t result = iconv(converter, &in, &inLeft, &next, &outLeft);
        done = converted.size() - outLeft;
        if (result != static_cast<size_t>(-1)) {
            break;
        }
        if (errno != E2BIG) {
            whole = false;
            break;
        }
        converted.resize(converted.size() * 2);
    }
    // A stateful charset may still owe the bytes that end its last shift.
    char* next = converted.data() + done;
    size_t outLeft = converted.size() - done;
    if (whole && iconv(converter, nullptr, nullptr, &next, &outLeft) == static_cast<size_t>(-1)) {
        whole = false;
    }
    iconv_close(converter);
    if (!whole) {
        return false;
    }
    converted.resize(converted.size() - outLeft);
    out = std::move(converted);
    return true;
}

// Transliteration follows the character type of the locale in force, and only a UTF-8 one
// knows how a letter outside a code page is written in it; the process's own locale stays.
class Utf8CharacterTypes
{
public:
    Utf8CharacterTypes() : m_locale(newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr))
    {
        if (m_locale != nullptr) {
            m_previous = uselocale(m_locale);
        }
    }
    ~Utf8CharacterTypes()
    {
        if (m_locale != nullptr) {
            uselocale(m_previous);
            freelocale(m_locale);
        }
    }
    Utf8CharacterTypes(const Utf8CharacterTypes&) = delete;
    Utf8CharacterTypes& operator=(const Utf8CharacterTypes&) = delete;

    bool Active() const { return m_locale != nullptr; }

private:
    locale_t m_locale;
    locale_t m_previous = nullptr;
};

} // namespace

bool CharsetToUtf8(std::string_view bytes, std::string_view charset, std::string& out)
{
    std::string converted;
    if (!IsPlainCharsetName(charset) ||
        !Convert("UTF-8", std::string(charset).c_str(), bytes, converted) || !IsUtf8(converted)) {
        return false;
    }
    out = std::move(converted);
    return true;
}

namespace {

// What iconv's transliteration makes of the text, for a system without ICU: Latin letters lose
// their marks, but other scripts have no letters there.
bool IconvTransliterated(std::string_view utf8, std::string& out)
{
    std::string converted;
    {
        const Utf8CharacterTypes utf8Types;
        if (!utf8Types.Active() || !Convert("WINDOWS-1252//TRANSLIT", "UTF-8", utf8, converted)) {
            return false;
        }
    }
    // A character without letters of its own comes out as '?'.
    if (std::count(converted.begin(), converted.end(), '?') !=
        std::count(utf8.begin(), utf8.end(), '?')) {
        return false;
    }
    out = std::move(converted);
    return true;
}

} // namespace

bool Utf8ToCp1252Transliterated(std::string_view utf8, std::string& out, bool& transliterated)
{
    if (Utf8ToCp1252(utf8, out)) {
        transliterated = false;
        return true;
    }
    if (!IsUtf8(utf8)) {
        return false;
    }
    std::string latin;
    std::string error;
    std::string converted;
    if (TransliterateToLatin(utf8, latin, error)) {
        if (!Utf8ToCp1252(latin, converted)) {
            return false;
        }
    } else if (!IconvTransliterated(utf8, converted)) {
        return false;
    }
    out = std::move(converted);
    transliterated = true;
    return true;
}
