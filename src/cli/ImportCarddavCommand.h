// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// datelark-cli import-carddav BOOK URL [--user NAME]
int RunImportCarddavCommand(int argc, char* const argv[]);
