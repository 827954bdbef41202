// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TComboBox.h"

#include <cstdint>

// What the entry editor shows and returns, in the order its controls exchange data with it.
// Each text field is as wide as its edit's buffer, the terminator included. The main
// dialog owns the one record; the editor borrows it for one run.
struct TEditTransferBuffer
{
    char firstName[20] = {};
    char lastName[20] = {};
    char dayText[3] = {};
    TComboBoxData monthList; // the month names; the selected index is the month - 1
    char yearText[6] = {};
    uint16_t female = 0;
    uint16_t male = 0;
    uint16_t isCurrent = 0;
    uint16_t isHistorical = 0;
    uint16_t isAnniversary = 0;
    char notes[256] = {};

    // A new entry: empty names and notes, 01 January 1900, female, current person.
    void SetDefaults();
};
