// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The bytes of a vCard file, read whole. False, with error saying why, for a file that cannot
// be read, is no plain file, or is far larger than any address book.
bool ReadVcardFile(const std::string& path, std::string& bytes, std::string& error);
