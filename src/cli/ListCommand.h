// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// datelark-cli list BOOK
int RunListCommand(int argc, char* const argv[]);
