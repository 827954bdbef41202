#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails on a text of the window that is not marked for the catalogue.

Every string literal of the window's folders and the model's (the companion's own texts print
English) that reads as words for a person must stand where a marking call (Catalogue::Mark, Tr
and the others scripts/dev names to lupdate) takes its text, first in its first argument or its
second (a disambiguation, or TrPlural's form for one), or lupdate never hands it to a translator
and the window shows it in English in every language: lupdate reads neither a choice between two
literals inside the call nor an argument for a place of TrWith. A literal does not read as words
when, with its printf conversions, numbered places and file patterns taken out, it holds no word
of two letters; when it is one word that is a name (a key, a path, an identifier, an environment
variable: no space, and a dot, slash, colon, underscore, '@', '=' or '-' in it, a capital inside
it, no capital at all, or nothing but capitals); when it is markup (a request's XML); when
printf or its kin write it to the terminal, or static_assert to the compiler; or, in the
framework and the desktop, whose Qt halves and test seam write their own diagnostics, when it
begins in small letters, as those do and the window's texts do not. What is left over and still
not for the window is in NOT_SHOWN, each with its reason; an entry that lets nothing pass fails.
First the scan runs on its own fixture, whose lines say what it must find.
    UnmarkedTextsTest.py SOURCE
"""

import pathlib
import re
import sys

# The window's folders and the model's, whose texts the window shows too; the companion's own
# (src/cli) print English in every locale.
SCANNED_FOLDERS = ["app", "assets", "book", "calendar", "desktop", "dialogs", "exchange",
                   "framework", "reminder", "resources", "text"]
FIXTURE = pathlib.Path(__file__).with_name("UnmarkedTextsFixture.cpp")


def marking_calls(source):
    """The calls lupdate reads texts from, as scripts/dev hands them to it: with or without the
    Catalogue:: before them."""
    aliases = re.search(r"-tr-function-alias (\S+)", (source / "scripts/dev").read_text())
    return {alias.split("+=")[1] for alias in aliases[1].split(",")} if aliases else set()


# The Qt halves and the test seam write lines of their own for the terminal and for tests, all
# beginning in small letters; the model's texts in small letters reach the window too.
DIAGNOSTIC_FOLDERS = ("src/framework/", "src/desktop/")
# What these write goes to the terminal or the compiler.
ELSEWHERE_CALLS = {"printf", "fprintf", "fputs", "puts", "perror", "static_assert"}

# (file, the literal exactly, why no person reads it in the window).
NOT_SHOWN = [
    ("src/app/main.cpp", r"Usage: datelark .*",
     "--help, printed in the terminal in English, as datelark(1) documents it"),
    ("src/app/MainCommands.cpp", r"\\b&Help",
     "the frame drops the \\b and looks up &Help, which it marks itself"),
    ("src/app/TMyApp.cpp", r"Datelark", "the program's name, the same in every language"),
    ("src/resources/ProgramResources.cpp", r"Datelark", "the program's name"),
    ("src/resources/DialogTemplates.cpp",
     r"Static information text\.|Today information text\.|Next birthday information text\."
     r"|version info here|questions info here",
     "placeholders the dialogs replace before they are shown"),
    ("src/resources/DialogTemplates.cpp", r"MS Sans Serif", "a font's name"),
    ("src/framework/qt/MessageBoxes.cpp", r"MS Sans Serif", "a font's name"),
    ("src/framework/qt/DialogUnits.cpp", r"Liberation Sans", "a font's name"),
    ("src/framework/qt/TDialog.cpp", r"Help",
     "compared with a template's English text to find its Help button"),
    ("src/framework/ModuleResources.h", r"Program",
     "the title of a program that installs none of its own"),
    ("src/framework/qt/Translations.cpp", r"Catalogue", "the catalogue's context"),
    ("src/desktop/qt/SingleInstance.cpp", r"Activate|Open|Ping", "methods of D-Bus interfaces"),
    ("src/desktop/qt/DesktopNotifications.cpp", r"Notify", "a method of a D-Bus interface"),
    ("src/book/BdayDoc.cpp", r"Statistics Canada, 1986",
     "the life tables' source, which the book stores with its tables"),
    ("src/book/EntryDate.h", r"Year unknown",
     "the notes an earlier import wrote into books, recognised as it wrote them"),
    ("src/exchange/AccountSettings.cpp", r"# Datelark: .*", "the heading of the accounts' file"),
    ("src/exchange/DavCollection.cpp", r"(Content-Type|Depth|If-None-Match): .*", "HTTP headers"),
    ("src/exchange/IcsEventContent.cpp", r"is larger than |nests components more than ",
     "reasons only the companion's publish prints"),
    ("src/exchange/IcsExport.cpp", r".*",
     "the calendar file's events, in English as every file the program writes"),
    ("src/exchange/IcsExportWriter.cpp", r"-//Datelark//.*", "the calendar's product identifier"),
    ("src/exchange/LatinTransliteration.cpp",
     r"the name is not UTF-8|ICU could not transliterate the name",
     "never shown: the caller falls back to iconv's transliteration"),
    ("src/exchange/VcardReader.cpp", r"FN", "a vCard property"),
    ("src/exchange/VcardReader.cpp", r"is in an encoding .*|is text, not a date|is not a date"
     r"|has the year |, outside -4000 to 4000|is not a calendar date",
     "the companion's reasons; the window words each from its fault (VcardImport.cpp)"),
    ("src/reminder/AutostartEntry.cpp", r"\[Desktop Entry\].*", "the login entry's file"),
    ("src/reminder/UserState.cpp", r"no home folder is known \(HOME is not set\)",
     "printed on stderr"),
    ("src/text/DecimalSeparator.cpp", r"\+-eE .*", "the characters a number is read from"),
]

TOKEN = re.compile(r"""
     (?P<comment>//[^\n]*|/\*.*?\*/)
    |(?P<directive>^[ \t]*\#(?:[^\n\\]|\\.)*)
    |(?P<raw>(?:u8|[uUL])?R"(?P<delimiter>[^(\s]*)\((?P<rawtext>.*?)\)(?P=delimiter)")
    |(?P<string>(?:u8|[uUL])?"(?P<text>(?:[^"\\\n]|\\.)*)")
    |(?P<char>(?:u8|[uUL])?'(?:[^'\\\n]|\\.)*')
    |(?P<name>[A-Za-z_]\w*(?:\s*::\s*[A-Za-z_~]\w*)*)
    |(?P<number>\.?\d(?:[\w.']|[eEpP][+-])*)
    |(?P<open>[(\[{])
    |(?P<close>[)\]}])
    |(?P<space>\n|[ \t\r\f\v]+)
    |(?P<other>.)
""", re.S | re.M | re.X)

NOT_WORDS = re.compile(r"%(?:\d+\$)?[-+ #0]*(?:\*|\d+)?(?:\.(?:\*|\d+))?[hlLqjzt]*"
                       r"[diouxXeEfgGcspn%]|%[1-9n]|\*\.\w+|\\[abfnrtv\\'\"]")
WORD = re.compile(r"(?<![0-9A-Za-z_])[A-Za-z]{2,}(?![0-9_])")
NAME_SIGNS = re.compile(r"[./:_@=\-]|[a-z][A-Z]|[A-Z]{2}[a-z]|^[^A-Z]*$|^[A-Z][A-Z0-9]{2,}$")


class Call:
    """An open bracket: the function it calls, if any, and where in its arguments a scan is."""

    def __init__(self, name):
        self.name, self.argument, self.tokens = name, 0, 0

    def takes_text_here(self):
        """Whether lupdate reads a literal here as the text: the first of the first argument,
        or of the second, which a disambiguation or TrPlural's form for one opens."""
        return self.tokens == 0 and self.argument in (0, 1)


def literals(text, marking):
    """(line, text, the call it is an argument of, whether it is marked) for every literal;
    adjacent pieces make one."""
    calls, last, found = [Call("")], None, []
    for token in TOKEN.finditer(text):
        kind = token.lastgroup
        if kind in ("comment", "directive", "space"):
            continue
        inner = calls[-1]
        if kind in ("string", "raw"):
            body = token.group("text") if kind == "string" else token.group("rawtext")
            if last == "literal":
                found[-1][1] += body
            else:
                marked = inner.name in marking and inner.takes_text_here()
                found.append([text.count("\n", 0, token.start()) + 1, body, inner.name, marked])
            last = "literal"
            inner.tokens += 1
            continue
        if kind == "open":
            callee = last if token.group() == "(" and last not in (None, "literal") else None
            inner.tokens += 1
            calls.append(Call((callee or token.group()).split("::")[-1]))
        elif kind == "close" and len(calls) > 1:
            calls.pop()
        elif token.group() == ",":
            inner.argument, inner.tokens = inner.argument + 1, 0
        else:
            inner.tokens += 1
        last = re.sub(r"\s+", "", token.group()) if kind == "name" else None
    return [tuple(literal) for literal in found]


def reads_as_words(literal, writes_diagnostics):
    """Whether a person would read the literal as words of a language; in a folder that
    writes diagnostics of its own, a line in small letters is one of them."""
    words = NOT_WORDS.sub(" ", literal)
    if not WORD.search(words):
        return False
    if not re.search(r"\s", literal.strip()) and NAME_SIGNS.search(literal.strip()):
        return False
    if re.match(r"\s*<[?!/A-Za-z]", literal):
        return False  # markup: a request's XML, an interface's description
    opening = re.sub(r"^[^\w%&]+", "", re.sub(r"\\[abfnrtv]", " ", literal))
    first = re.match(r"[A-Za-z]+", opening)
    return not (writes_diagnostics and first and first[0].islower())


def unmarked(path, shown_as, marking, used):
    """'file:line: "text"' for every literal of path a person reads that is not marked; the
    entries of NOT_SHOWN that let a literal pass go into used."""
    found = []
    writes_diagnostics = shown_as.startswith(DIAGNOSTIC_FOLDERS)
    for line, body, call, marked in literals(path.read_text(encoding="utf-8"), marking):
        if marked or call in ELSEWHERE_CALLS or not reads_as_words(body, writes_diagnostics):
            continue
        allowed = [entry for entry in NOT_SHOWN
                   if entry[0] == shown_as and re.fullmatch(entry[1], body)]
        used.update(allowed)
        if not allowed:
            found.append(f'{shown_as}:{line}: "{body}"')
    return found


def fixture_errors(marking):
    """The scan against its fixture, as a file of the framework and as one of the app: exactly
    the lines that end in "// found", and in the app also those that end in "// found in app",
    are found."""
    lines = FIXTURE.read_text(encoding="utf-8").splitlines()
    errors = []
    for shown_as, tags in [(f"src/framework/{FIXTURE.name}", ("// found",)),
                           (f"src/app/{FIXTURE.name}", ("// found", "// found in app"))]:
        expected = {number for number, line in enumerate(lines, 1)
                    if line.rstrip().endswith(tags)}
        reports = unmarked(FIXTURE, shown_as, marking, set())
        found = {int(report.split(":")[1]) for report in reports}
        errors += [f"{shown_as}:{line}: the scan misses this unmarked text"
                   for line in sorted(expected - found)]
        errors += [f"{shown_as}:{line}: the scan takes this for an unmarked text"
                   for line in sorted(found - expected)]
    return errors


def main():
    source = pathlib.Path(sys.argv[1]).resolve()
    marking = marking_calls(source)
    if not {"Mark", "Tr"} <= marking:
        print("scripts/dev hands lupdate no -tr-function-alias with Mark and Tr", file=sys.stderr)
        return 1
    errors = fixture_errors(marking)
    if errors:
        print("\n".join(errors), file=sys.stderr)
        return 1
    src = source / "src"
    files = sorted(path for folder in SCANNED_FOLDERS for path in (src / folder).rglob("*")
                   if path.suffix in (".h", ".cpp"))
    used = set()
    found = [report for path in files
             for report in unmarked(path, str(path.relative_to(source)), marking, used)]
    stale = [f"NOT_SHOWN lets {entry[1]!r} pass in {entry[0]}, which holds no such text any more"
             for entry in NOT_SHOWN if entry not in used]
    if found or stale:
        print("\n".join(found + stale), file=sys.stderr)
        if found:
            print(f"{len(found)} texts of the window are not marked for the catalogue: mark "
                  "each (HACKING.md, Translations), or say in NOT_SHOWN why no person reads it",
                  file=sys.stderr)
        return 1
    print(f"every text of the {len(files)} sources of the window and the model is marked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
