#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes contact cards with python3-vobject, a writer that shares no code with
`datelark-cli import-vcard`, and what importing them into a new book must give.

    make_vcards.py DIRECTORY

Writes DIRECTORY/cards.vcf, DIRECTORY/expected-output.txt (the lines the import prints) and
DIRECTORY/expected-book.tsv (one line per slot it fills, in slot order: first name, last name,
kind C or A, year, month, day, female 1 or 0, notes; names UTF-8 as the book holds them in
Windows-1252).
"""

import os
import sys

import vobject


# How ICU's transliterators write these names in Latin letters.
TRANSLITERATED = {"Łukasz": "Lukasz", "小龍": "Xiao Long", "李": "Li", "Иван": "Ivan",
                  "Иванов": "Ivanov", "Ελένη": "Elene", "Παπαδοπούλου": "Papadopoúlou"}


def stored(name):
    """A name as the book stores it: 19 characters of Windows-1252."""
    name = TRANSLITERATED.get(name, name)
    return name.encode("cp1252")[:19].decode("cp1252").rstrip(" ")


# Each card: given and family name (N), formatted name (FN), the properties to add, and what
# the import makes of it, in order: ("added", kind, year, month, day, female, notes, note on the
# line) or ("skipped", line text). A year "--" is a date without a year.
CARDS = [
    ("Ann", "Adams", "Ann Adams",
     [("bday", "1985-04-12"), ("x-anniversary", "2010-06-01")],
     [("added", "C", 1985, 4, 12, 1, "", ""), ("added", "A", 2010, 6, 1, 1, "", "")]),
    ("Jörg", "Müller", "Jörg Müller",
     [("bday", "19700315"), ("x-gender", "Male")],
     [("added", "C", 1970, 3, 15, 0, "", "")]),
    # vobject folds lines past 75 characters, so these names reach the reader folded.
    ("Maximiliane-Charlotte-Wilhelmine", "Lacombe-Duval de Saint-Étienne-sur-Loire",
     "Maximiliane-Charlotte-Wilhelmine Lacombe-Duval de Saint-Étienne-sur-Loire",
     [("bday", "1991-07-23"), ("note", "Long names, folded " * 6)],
     [("added", "C", 1991, 7, 23, 1, "", "cut")]),
    ("Seán", "O'Brien, Jr.; the second", "Seán O'Brien",
     [("bday", "1960-01-31")],
     [("added", "C", 1960, 1, 31, 1, "", "cut")]),
    ("", "", "Cy Cole",
     [("bday", "--0229")],
     [("added", "C", "--", 2, 29, 1, "", "")]),
    ("Wedding", "Brown & Lee", "Wedding Brown & Lee",
     [("x-evolution-anniversary", "1990-05-05")],
     [("added", "A", 1990, 5, 5, 1, "", "")]),
    ("Eve", "Early", "Eve Early",
     [("bday", "1975-12-24T00:00:00Z")],
     [("added", "C", 1975, 12, 24, 1, "", "")]),
    ("Dee", "Dunn", "Dee Dunn", [("email", "dee@example.org")],
     [("skipped", "no birthday or anniversary")]),
    ("Ann", "Adams", "Ann Adams",
     [("bday", "1985-04-12")],
     [("skipped", "birthday 1985-04-12 is already in slot 0")]),
    ("Łukasz", "Nowak", "Łukasz Nowak",
     [("bday", "1990-01-01")],
     [("added", "C", 1990, 1, 1, 1, "", "latin")]),
    ("小龍", "李", "李小龍",
     [("bday", "1940-11-27")],
     [("added", "C", 1940, 11, 27, 1, "", "latin")]),
    ("Иван", "Иванов", "Иван Иванов",
     [("bday", "1950-03-08")],
     [("added", "C", 1950, 3, 8, 1, "", "latin")]),
    ("Ελένη", "Παπαδοπούλου", "Ελένη Παπαδοπούλου",
     [("bday", "1962-08-15")],
     [("added", "C", 1962, 8, 15, 1, "", "latin")]),
    ("☀", "Sun", "☀ Sun",
     [("bday", "1970-06-21")],
     [("skipped", "the name has letters a Datelark book cannot store, not even written in "
                  "Latin letters")]),
    ("Fay", "Feb", "Fay Feb",
     [("bday", "2023-02-30")],
     [("skipped", 'birthday "2023-02-30" is not a calendar date')]),
]

KIND_WORDS = {"C": "birthday", "A": "anniversary"}


def card_text(given, family, formatted, properties):
    card = vobject.vCard()
    card.add("n").value = vobject.vcard.Name(family=family, given=given)
    card.add("fn").value = formatted
    for name, value in properties:
        card.add(name).value = value
    return card.serialize()


def iso(year, month, day):
    return f"{year:04d}-{month:02d}-{day:02d}" if year != "--" else f"--{month:02d}-{day:02d} (year unknown)"


def main():
    directory = sys.argv[1]
    cards, output, book = [], [], []
    for given, family, formatted, properties, outcomes in CARDS:
        cards.append(card_text(given, family, formatted, properties))
        first, last = (given, family) if given or family else formatted.rsplit(" ", 1)
        given_name = " ".join(part for part in (first, last) if part)
        for outcome in outcomes:
            # Every line names the person as the card does.
            if outcome[0] == "skipped":
                output.append(f"skipped\t-\t{given_name}\t{outcome[1]}")
                continue
            shown = " ".join(part for part in (stored(first), stored(last)) if part)
            _, kind, year, month, day, female, notes, change = outcome
            remark = {"": "", "latin": f" (stored as {shown})",
                      "cut": f" (stored as {shown}, cut to 19 characters)"}[change]
            slot = len(book)
            output.append(f"added\t{slot}\t{given_name}\t{KIND_WORDS[kind]} {iso(year, month, day)}{remark}")
            book.append("\t".join([stored(first), stored(last), kind, str(year), str(month),
                                   str(day), str(female), notes]))
    with open(os.path.join(directory, "cards.vcf"), "w", encoding="utf-8", newline="") as out:
        out.write("".join(cards))
    with open(os.path.join(directory, "expected-output.txt"), "w", encoding="utf-8") as out:
        out.write("".join(line + "\n" for line in output))
    with open(os.path.join(directory, "expected-book.tsv"), "w", encoding="utf-8") as out:
        out.write("".join(line + "\n" for line in book))


if __name__ == "__main__":
    main()
