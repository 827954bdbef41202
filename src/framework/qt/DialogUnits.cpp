#include "framework/qt/DialogUnits.h"

#include <QFontMetrics>

namespace framework {

namespace {

// Debian's fonts-liberation2, found through fontconfig by name (loading the file ourselves costs
// a fifth of the start-up); metric-compatible with the sans-serif faces dialogs were drawn in.
constexpr const char* kFontFamily = "Liberation Sans";

} // namespace

QFont DialogFont(const char* templateFontName, int pointSize)
{
    (void)templateFontName;
    QFont font(QString::fromLatin1(kFontFamily));
    // Points at the old system's 96 dots per inch, so the pixels do not follow the screen.
    font.setPixelSize((pointSize * 96 + 36) / 72);
    font.setHintingPreference(QFont::PreferFullHinting);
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
