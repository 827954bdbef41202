// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// datelark-cli autostart on BOOK | autostart off
int RunAutostartCommand(int argc, char* const argv[]);
