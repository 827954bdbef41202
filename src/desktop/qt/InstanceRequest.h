// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <climits>
#include <cstddef>
#include <optional>
#include <string>

namespace desktop {

// A document travels to the running program as a local file URI: the name's bytes as they are,
// each one that is not plain ASCII escaped, so that a name in any encoding survives the bus,
// which carries only UTF-8 strings. A URI comes from whatever reached the bus, so every byte of
// it is checked.

// The longest name the system opens: PATH_MAX holds the terminating NUL too.
inline constexpr std::size_t kLongestDocument = PATH_MAX - 1;

// Whether uri is too long to stand for a name of at most kLongestDocument bytes, each of them
// escaped: told by its length alone, before anything of it is read.
bool TooLongForADocument(const QString& uri);

// The URI of an absolute name.
QString UriOf(const std::string& document);

// The absolute name a local file URI ("file:///...", "file://localhost/...") stands for;
// nothing for any other URI, or for one whose name holds a NUL.
std::optional<std::string> DocumentOf(const QString& uri);

} // namespace desktop
