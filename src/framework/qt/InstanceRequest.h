// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TSingleInstance.h"

#include <QByteArray>

#include <optional>

// The body of a request a later start hands to the first: the version line, the verb and its
// argument, separated by newlines; the argument is the rest, so a name may hold newlines of its
// own. It comes from whatever reached the socket, so every byte of it is checked.
inline constexpr quint32 kMaxRequestBody =
    8192; // a name as long as the system allows, and the head

// The body of request; nothing for a request that could not be read back as itself (an Open
// without an absolute UTF-8 name, a Raise with a name, or a body over kMaxRequestBody).
std::optional<QByteArray> BodyOf(const TSingleInstance::Request& request);

// The request of a body; nothing for any body BodyOf does not make.
std::optional<TSingleInstance::Request> RequestIn(const QByteArray& body);
