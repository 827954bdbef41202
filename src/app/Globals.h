// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class TMyApp;

// Set by the entry point before the application runs. The document name is kept whole: a name
// of any length is used as given.
extern std::string startFileName;
extern char bwccFlag; // first character of the second argument; 0 when there is none
// The desktop made this start (the bus, the menu, a file manager, the login): the day of the last
// check is then the person's own rather than the working folder's, and a start that names no
// book opens the latest recent one.
extern bool desktopStart;
extern TMyApp* theApp;
