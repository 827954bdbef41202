// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// vCard and iCalendar write their properties as the same kind of content line,
// "NAME;PARAM=VALUE;PARAM=\"A:B\":value", so both readers take it apart with these.

std::string UpperAscii(std::string_view text);

// Where the name and parameters of a content line end: the first colon outside quotes; npos
// when there is none.
size_t ValueColon(std::string_view line);

// The head "NAME;PARAM=VALUE;..." cut at the semicolons outside quotes; the quotes stay.
std::vector<std::string_view> SplitHead(std::string_view head);

// A parameter value without the quotes around it, if it has them.
std::string Unquoted(std::string_view text);
