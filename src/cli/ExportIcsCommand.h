// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// datelark-cli export-ics BOOK [-o FILE]
int RunExportIcsCommand(int argc, char* const argv[]);
