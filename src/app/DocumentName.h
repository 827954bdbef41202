// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Whether two names lead to one document, through links and "." or ".." alike. A name with no
// file behind it yet (a book not saved so far) compares by its spelling made absolute.
bool SameDocument(const std::string& left, const std::string& right);

// name made absolute against the working directory, "." and ".." taken out; links stay.
std::string AbsoluteDocumentName(const std::string& name);

// The folder that holds the document name, made absolute; for "" (a book with no file yet) the
// home folder, and "" when no home is known either.
std::string DocumentFolder(const std::string& name);
