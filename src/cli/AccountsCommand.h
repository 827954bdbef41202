// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// datelark-cli accounts BOOK [--caldav URL] [--carddav URL] [--user NAME] [--clear]
int RunAccountsCommand(int argc, char* const argv[]);
