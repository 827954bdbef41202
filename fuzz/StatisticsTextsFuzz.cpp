// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics texts of any entry and settings a file can hold, on any day and in any year.

#include "book/StatisticsTexts.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const BdayEntry entry = input.Take<BdayEntry>();
    const BookSettings settings = input.Take<BookSettings>();
    DateStamp now;
    now.day = input.Take<int32_t>();
    now.ms = input.Take<int32_t>();
    const int32_t year = input.Take<int32_t>();
    const StatisticsTexts texts = ComputeStatisticsTexts(entry, settings, now, year);
    Require(texts.impossible == (texts.info.empty() && texts.nextCaption.empty()));
    return 0;
}
