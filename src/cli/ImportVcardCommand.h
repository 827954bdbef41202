// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/VcardReader.h"

#include <vector>

// datelark-cli import-vcard BOOK FILE.vcf
int RunImportVcardCommand(int argc, char* const argv[]);

// The import of the cards read into the book at bookPath, made when it does not exist and
// something is added, with the import's lines on stdout and its verdict on stderr; gives the
// exit status. Every command that imports cards reports through this.
int ImportCardsAndReport(const char* bookPath, const std::vector<Vcard>& cards);
