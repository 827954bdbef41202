// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/LatinTransliteration.h"

#include "exchange/SharedLibrary.h"
#include "text/Cp1252.h"

#include <unicode/ustring.h>
#include <unicode/utrans.h>

#include <vector>

namespace {

constexpr const char* kIcuSoname = "libicui18n.so." DATELARK_SYMBOL_NAME(U_ICU_VERSION_MAJOR_NUM);

// Whatever Windows-1252 cannot hold, as a set ICU reads: a filter for the transliterator that
// takes the marks off letters, so that the others keep theirs.
constexpr const char* kOutsideCp1252 =
    "[^\\u0000-\\u007F\\u00A0-\\u00FF\\u0152\\u0153\\u0160\\u0161\\u0178\\u017D\\u017E"
    "\\u0192\\u02C6\\u02DC\\u2013\\u2014\\u2018-\\u201A\\u201C-\\u201E\\u2020-\\u2022"
    "\\u2026\\u2030\\u2039\\u203A\\u20AC\\u2122]";

#define DATELARK_ICU_FUNCTIONS(X)                                                                  \
    X(utrans_openU)                                                                                \
    X(utrans_transUChars)                                                                          \
    X(utrans_close)                                                                                \
    X(u_strFromUTF8)                                                                               \
    X(u_strToUTF8)                                                                                 \
    X(u_strToUpper)                                                                                \
    X(u_strToLower)
DATELARK_FUNCTION_TABLE(Icu, DATELARK_ICU_FUNCTIONS)

using Utf16 = std::u16string;

bool ToUtf16(const Icu& icu, std::string_view utf8, Utf16& out)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    icu.u_strFromUTF8(nullptr, 0, &length, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        return false;
    }
    out.assign(static_cast<size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    icu.u_strFromUTF8(out.data(), length, &length, utf8.data(), static_cast<int32_t>(utf8.size()),
                      &status);
    return U_SUCCESS(status);
}

bool ToUtf8(const Icu& icu, const Utf16& text, std::string& out)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    icu.u_strToUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        return false;
    }
    out.assign(static_cast<size_t>(length), '\0');
    status = U_ZERO_ERROR;
    icu.u_strToUTF8(out.data(), length, &length, text.data(), static_cast<int32_t>(text.size()),
                    &status);
    return U_SUCCESS(status);
}

// The text through the transliterator of that id; false when ICU has no such one.
bool Transliterate(const Icu& icu, std::string_view id, Utf16& text)
{
    const Utf16 wideId(id.begin(), id.end());
    UParseError where;
    UErrorCode status = U_ZERO_ERROR;
    UTransliterator* transliterator =
        icu.utrans_openU(wideId.data(), static_cast<int32_t>(wideId.size()), UTRANS_FORWARD,
                         nullptr, 0, &where, &status);
    if (U_FAILURE(status)) {
        return false;
    }
    // A transliteration may grow the text: a Han character becomes a syllable of letters.
    for (size_t room = text.size() * 4 + 16;; room *= 2) {
        Utf16 buffer = text;
        buffer.resize(room);
        int32_t length = static_cast<int32_t>(text.size());
        int32_t limit = length;
        status = U_ZERO_ERROR;
        icu.utrans_transUChars(transliterator, buffer.data(), &length, static_cast<int32_t>(room),
                               0, &limit, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            continue;
        }
        icu.utrans_close(transliterator);
        if (U_FAILURE(status)) {
            return false;
        }
        buffer.resize(static_cast<size_t>(length));
        text = std::move(buffer);
        return true;
    }
}

// Han and other scripts without capitals give words in small letters; a name starts its words
// with capitals.
bool HasCase(const Icu& icu, const Utf16& text)
{
    const auto mapped = [&icu, &text](auto map) {
        Utf16 out(text.size() * 3 + 4, u'\0');
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = map(out.data(), static_cast<int32_t>(out.size()), text.data(),
                                   static_cast<int32_t>(text.size()), "", &status);
        out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
        return out;
    };
    return mapped(icu.u_strToUpper) != text || mapped(icu.u_strToLower) != text;
}

bool FitsCp1252(const std::string& utf8)
{
    std::string unused;
    return Utf8ToCp1252(utf8, unused);
}

} // namespace

bool TransliterateToLatin(std::string_view utf8, std::string& latin, std::string& error)
{
    const Icu* icu = LoadFunctionTable<Icu>("ICU", kIcuSoname, error);
    if (icu == nullptr) {
        return false;
    }
    Utf16 text;
    if (!ToUtf16(*icu, utf8, text)) {
        error = "the name is not UTF-8";
        return false;
    }
    const Utf16 source = text;
    bool done = Transliterate(*icu, "Any-Latin", text);
    // The marks ICU gives Han are the tones of its reading, which no name written in Latin
    // letters carries: "Ye Jing", not "Yè Jìng".
    const bool caseless = done && text != source && !HasCase(*icu, source);
    if (caseless) {
        done = Transliterate(*icu, "Any-Title", text);
    }
    std::string result;
    if (done && (caseless || !(ToUtf8(*icu, text, result) && FitsCp1252(result)))) {
        // Letters of a name in Latin script keep what marks the code page has; a name from
        // another script is written plainly, rather than half with marks and half without.
        const std::string plain = text == source ? std::string(kOutsideCp1252) + " Latin-ASCII"
                                                 : std::string("Latin-ASCII");
        done = Transliterate(*icu, plain, text) && ToUtf8(*icu, text, result);
    }
    if (!done) {
        error = "ICU could not transliterate the name";
        return false;
    }
    latin = std::move(result);
    return true;
}
