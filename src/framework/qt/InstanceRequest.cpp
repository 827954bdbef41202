// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/InstanceRequest.h"

#include <QByteArrayView>
#include <QDir>
#include <QString>

#include <string_view>

namespace {

constexpr std::string_view kVersionLine = "datelark 1";
constexpr std::string_view kOpen = "open";
constexpr std::string_view kRaise = "raise";

bool IsDocumentName(std::string_view name)
{
    const QByteArrayView bytes(name.data(), static_cast<qsizetype>(name.size()));
    return !name.empty() && name.find('\0') == std::string_view::npos && bytes.isValidUtf8() &&
           QDir::isAbsolutePath(QString::fromUtf8(bytes));
}

} // namespace

std::optional<QByteArray> BodyOf(const TSingleInstance::Request& request)
{
    using Kind = TSingleInstance::Request::Kind;
    if (request.kind == Kind::Open && !IsDocumentName(request.document)) {
        return std::nullopt;
    }
    if (request.kind == Kind::Raise && !request.document.empty()) {
        return std::nullopt;
    }
    QByteArray body = QByteArray(kVersionLine.data(), kVersionLine.size()) + '\n';
    body += request.kind == Kind::Open ? QByteArray(kOpen.data(), kOpen.size())
                                       : QByteArray(kRaise.data(), kRaise.size());
    body += '\n';
    body += QByteArray::fromStdString(request.document);
    if (static_cast<quint32>(body.size()) > kMaxRequestBody) {
        return std::nullopt;
    }
    return body;
}

std::optional<TSingleInstance::Request> RequestIn(const QByteArray& body)
{
    const std::string_view text(body.constData(), static_cast<size_t>(body.size()));
    const size_t versionEnd = text.find('\n');
    if (versionEnd == std::string_view::npos || text.substr(0, versionEnd) != kVersionLine) {
        return std::nullopt;
    }
    const size_t verbEnd = text.find('\n', versionEnd + 1);
    if (verbEnd == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view verb = text.substr(versionEnd + 1, verbEnd - versionEnd - 1);
    const std::string_view argument = text.substr(verbEnd + 1);
    if (verb == kRaise && argument.empty()) {
        return TSingleInstance::Request{};
    }
    if (verb == kOpen && IsDocumentName(argument)) {
        return TSingleInstance::Request{TSingleInstance::Request::Kind::Open,
                                        std::string(argument)};
    }
    return std::nullopt;
}
