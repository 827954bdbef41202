// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// datelark-cli stats BOOK SLOT [--now "YYYY-MM-DD HH:MM:SS"]
int RunStatsCommand(int argc, char* const argv[]);
