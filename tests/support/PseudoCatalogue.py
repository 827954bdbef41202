#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a catalogue of a made-up language from a real one: each text is its English with
every word between the marks « and », so that a window in that language shows at once which of
its words never passed through the catalogue, an argument put into a sentence included. Its
conversions, places and mnemonics stay as the English has them, so the catalogue's checks take
every form.
    PseudoCatalogue.py IN.ts OUT.ts
"""

import re
import sys
import xml.etree.ElementTree as ElementTree

# A printf conversion or a numbered place, kept as it is; else a word, mnemonic and all.
PIECE = re.compile(r"(%(?:\d+\$)?[-+ #0]*(?:\*|\d+)?(?:\.(?:\*|\d+))?[hlLqjzt]*[diouxXeEfgGcspn%]"
                   r"|%[1-9n])|([A-Za-z&][A-Za-z&']*)")


def marked(text):
    return PIECE.sub(lambda piece: piece[1] or f"\u00ab{piece[2]}\u00bb", text)


def main():
    tree = ElementTree.parse(sys.argv[1])
    for message in tree.iter("message"):
        source = message.findtext("source")
        one = message.findtext("comment") or source  # TrPlural's form for one
        translation = message.find("translation")
        translation.attrib.clear()
        forms = translation.findall("numerusform")
        if forms:
            for index, form in enumerate(forms):
                form.text = marked(one if index == 0 else source)
        else:
            translation.text = marked(source)
    tree.write(sys.argv[2], encoding="utf-8", xml_declaration=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
