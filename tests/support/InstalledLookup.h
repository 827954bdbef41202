// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/Catalogue.h"

// A language of the test's own for as long as it is in scope; the English of the code after.
struct InstalledLookup
{
    explicit InstalledLookup(Catalogue::Lookup lookup) { Catalogue::Install(lookup); }
    ~InstalledLookup() { Catalogue::Install(nullptr); }
    InstalledLookup(const InstalledLookup&) = delete;
    InstalledLookup& operator=(const InstalledLookup&) = delete;
};
