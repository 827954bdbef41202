// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// datelark-cli publish BOOK --caldav URL [--create] [--user NAME]
int RunPublishCommand(int argc, char* const argv[]);
