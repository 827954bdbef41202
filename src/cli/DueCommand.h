// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// datelark-cli due BOOK [--now TIME] [--last-check DAY]
int RunDueCommand(int argc, char* const argv[]);
