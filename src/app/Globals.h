// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class TMyApp;

// Set by the entry point before the application runs. The document name is kept whole: a name
// of any length is used as given.
extern std::string startFileName;
extern char bwccFlag; // first character of the second argument; 0 when there is none
extern TMyApp* theApp;
