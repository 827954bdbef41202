// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/Text.h"

#include "text/Cp1252.h"

#include <QList>

namespace framework {

QString FromAnsi(std::string_view text)
{
    const std::string utf8 = Cp1252ToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToAnsi(const QString& text)
{
    std::string out;
    const QByteArray utf8 = text.toUtf8();
    if (Utf8ToCp1252(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), out)) {
        return out;
    }
    out.clear();
    for (const char32_t codePoint : text.toUcs4()) {
        std::string one;
        const QByteArray single = QString::fromUcs4(&codePoint, 1).toUtf8();
        if (IsCp1252Representable(codePoint) &&
            Utf8ToCp1252(std::string_view(single.constData(), static_cast<size_t>(single.size())),
                         one)) {
            out += one;
        } else {
            out += '?';
        }
    }
    return out;
}

} // namespace framework
