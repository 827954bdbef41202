#include "framework/qt/DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace framework {

namespace {

// Debian's fonts-liberation2; metric-compatible with the sans-serif faces dialogs were drawn in.
constexpr const char* kFontFile =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr const char* kFontFamily = "Liberation Sans";

QString PackagedFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString::fromLatin1(kFontFamily) : families.first();
    }();
    return family;
}

} // namespace

QFont DialogFont(const char* templateFontName, int pointSize)
{
    (void)templateFontName;
    QFont font(PackagedFamily());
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
