// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the body of a request that reached the first program's socket, and any request
// a later start might make: what is read back must be what was written, both ways round.

#include "framework/qt/InstanceRequest.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<TSingleInstance::Request> request = RequestIn(body)) {
        const std::optional<QByteArray> written = BodyOf(*request);
        Require(size > kMaxRequestBody || (written && *written == body));
    }

    FuzzInput input(data, size);
    TSingleInstance::Request request;
    request.kind = input.Take<uint8_t>() % 2 == 0 ? TSingleInstance::Request::Kind::Raise
                                                  : TSingleInstance::Request::Kind::Open;
    request.document = std::string(input.Rest());
    if (const std::optional<QByteArray> written = BodyOf(request)) {
        const std::optional<TSingleInstance::Request> read = RequestIn(*written);
        Require(read && *read == request);
    }
    return 0;
}
