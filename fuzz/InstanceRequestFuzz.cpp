// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the URI of a document that reached the running program over the bus, and any
// absolute name a later start might hand over: what is read back must be what was written, and
// the URI of a name the system can open is never too long.

#include "desktop/qt/InstanceRequest.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<std::string> document = desktop::DocumentOf(QString::fromUtf8(bytes))) {
        Require(!document->empty() && (*document)[0] == '/' &&
                document->find('\0') == std::string::npos);
        Require(desktop::DocumentOf(desktop::UriOf(*document)) == document);
    }

    const std::string name = "/" + bytes.toStdString();
    if (name.find('\0') == std::string::npos) {
        Require(desktop::DocumentOf(desktop::UriOf(name)) == name);
        // A name the system can open is never refused for the length of its URI.
        Require(name.size() > desktop::kLongestDocument ||
                !desktop::TooLongForADocument(desktop::UriOf(name)));
    }
    return 0;
}
