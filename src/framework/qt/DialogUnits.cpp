// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/DialogUnits.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>

#include <cstdio>

namespace framework {

namespace {

// Debian's fonts-liberation2, found through fontconfig by name (loading the file ourselves costs
// a fifth of the start-up); metric-compatible with the sans-serif faces dialogs were drawn in.
constexpr const char* kFontFamily = "Liberation Sans";

// Without the font, fontconfig hands out another, and every dialog grows with its metrics; said
// once, so that the reason is known.
void SayOnceWhenTheFontIsMissing(const QFont& font)
{
    static bool checked = false;
    if (checked) {
        return;
    }
    checked = true;
    // Qt tells two foundries' faces of one family apart as "Nimbus Sans [urw]"; the person
    // knows the family by fontconfig's name alone.
    QString family = QFontInfo(font).family();
    const qsizetype foundry = family.lastIndexOf(QLatin1String(" ["));
    if (foundry > 0 && family.endsWith(QLatin1Char(']'))) {
        family.truncate(foundry);
    }
    if (family.compare(QLatin1String(kFontFamily), Qt::CaseInsensitive) != 0) {
        std::fprintf(stderr,
                     "%s: the font %s is not installed (Debian: fonts-liberation2); the dialogs "
                     "are drawn in %s and come out larger\n",
                     qPrintable(QCoreApplication::applicationName()), kFontFamily,
                     qPrintable(family));
    }
}

} // namespace

QFont DialogFont(const char* templateFontName, int pointSize)
{
    (void)templateFontName;
    QFont font(QString::fromLatin1(kFontFamily));
    // Points at the old system's 96 dots per inch, so the pixels do not follow the screen.
    font.setPixelSize((pointSize * 96 + 36) / 72);
    font.setHintingPreference(QFont::PreferFullHinting);
    SayOnceWhenTheFontIsMissing(font);
    return font;
}

BaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect DialogUnitsToPixels(const BaseUnits& base, int x, int y, int w, int h)
{
    return {x * base.x / 4, y * base.y / 8, w * base.x / 4, h * base.y / 8};
}

} // namespace framework
