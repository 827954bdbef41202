// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// datelark-cli missed BOOK --since DAY [--now TIME]
int RunMissedCommand(int argc, char* const argv[]);
