// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/qt/InstanceRequest.h"

#include <QByteArray>
#include <QLatin1Char>

namespace desktop {

// Turns an absolute file name into a percent-encoded file URI and back, refusing URIs that cannot
// stand for a local file.
bool TooLongForADocument(const QString& uri)
{
    constexpr qsizetype kPrefix = sizeof("file://localhost") - 1;
    constexpr qsizetype kEscaped = 3; // "%XX" for each byte
    // With PATH_MAX at 4096 the limit is 16 + 3 * 4095 = 12301 characters.
    return uri.size() > kPrefix + kEscaped * static_cast<qsizetype>(kLongestDocument);
}

QString UriOf(const std::string& document)
{
    return QStringLiteral("file://") +
           QString::fromLatin1(QByteArray::fromStdString(document).toPercentEncoding("/"));
}

std::optional<std::string> DocumentOf(const QString& uri)
{
    QString rest = uri;
    if (!rest.startsWith(QStringLiteral("file://"))) {
        return std::nullopt;
    }
    rest.remove(0, 7);
    // Nine of the ten matched characters go, so "localhost/a" leaves "/a"; any other host fails
    // the leading slash test below.
    if (rest.startsWith(QStringLiteral("localhost/"))) {
        rest.remove(0, 9);
    }
    if (!rest.startsWith(QLatin1Char('/')) || rest.contains(QLatin1Char('?')) ||
        rest.contains(QLatin1Char('#'))) {
        return std::nullopt;
    }
    // Escaped bytes as they are; a letter sent unescaped as the UTF-8 it is.
    const QByteArray bytes = QByteArray::fromPercentEncoding(rest.toUtf8());
    // Tested after decoding, because "%00" becomes a NUL only there.
    if (bytes.contains('\0')) {
        return std::nullopt;
    }
    return bytes.toStdString();
}

} // namespace desktop
