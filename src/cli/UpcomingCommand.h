// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// datelark-cli upcoming BOOK [--days N] [--now TIME]
int RunUpcomingCommand(int argc, char* const argv[]);
