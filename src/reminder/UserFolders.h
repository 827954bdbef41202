// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A person's own folders by the XDG base directory rules, which the last check, the login entry
// and the book's accounts all follow.

// HOME when it is an absolute name, else the home folder the password database gives; "" when
// neither is known.
std::string HomeFolder();

// The folder the environment variable names when it holds an absolute name (a relative one is
// ignored like an empty one), else belowHome inside the home folder; "" when no home is known.
std::string BaseDirectory(const char* variable, const char* belowHome);

// Makes the folder and those above it that are missing, each private to the person (0700) as
// the base directory rules ask; false with reason naming the folder that could not be made.
bool MakePrivateFolders(const std::string& path, std::string& reason);
