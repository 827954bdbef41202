// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/IcsExport.h"

#include <cstdint>
#include <string>
#include <vector>

// The events as one iCalendar object (RFC 5545: UTF-8, CR LF line ends, long lines folded),
// built and written out by libical. stampUtcSeconds is the DTSTAMP of every event. False, with
// error saying why, when libical cannot be loaded or refuses a value.
bool BuildIcsCalendar(const std::vector<IcsEvent>& events, int64_t stampUtcSeconds,
                      std::string& text, std::string& error);
