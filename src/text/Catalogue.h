// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Where the program's own texts meet the person's language. The window installs a lookup when
// it starts; nothing else does, so the companion, scripts and the files the program writes keep
// the English the code holds. Texts are Windows-1252 both ways.
struct Catalogue
{
    // Whether the person's language has a form of text, and that form in out. A count of zero
    // or more asks for the plural form of that count, with "%n" replaced by it; disambiguation
    // tells two uses of one English text apart (nullptr: none).
    using Lookup = bool (*)(const char* text, const char* disambiguation, long count,
                            std::string& out);

    // Marks a literal for the translators' tools where it is looked up later: the framework
    // does so for the texts of the tables it shows (dialogs, menus, message boxes).
    static constexpr const char* Mark(const char* text) { return text; }

    // text in the person's language; text itself where it has no form of it.
    static std::string Tr(const char* text);
    // The same for a text that serves more than one use, told apart by disambiguation, which
    // translators see beside it.
    static std::string Tr(const char* text, const char* disambiguation);
    // A printf format in the person's language. Its form is taken only when it holds the same
    // conversions, each spelled as in format ("%2.2ld", "%.*s"), in the same order or numbered
    // for another ("%2$s, %1$ld"), so that no translation can make an argument read as what
    // it is not.
    static std::string TrFormat(const char* format);
    // A sentence in the person's language with its arguments put in for "%1" to "%9", in
    // whatever order the language puts them. Its form is taken only when it holds the same
    // numbered places as text; what an argument holds is never read as a place.
    static std::string TrWith(const char* text, std::initializer_list<std::string_view> args);
    // As TrWith, for the model's texts that are UTF-8 (a card's names, a server's words, a
    // file's name): the form comes in UTF-8, and the arguments, UTF-8 too, go in as they are.
    static std::string TrUtf8(const char* text, std::initializer_list<std::string_view> args = {});
    // The form of count in the person's language, "%n" replaced by it; in English one (for a
    // count of 1) or many. Both English forms hold "%n"; the catalogue knows the sentence by
    // many, and one tells translators which it is.
    static std::string TrPlural(const char* many, const char* one, long count);

    // The program's lookup, or nullptr for none (the English of the code).
    static void Install(Lookup lookup);
};
