// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>

namespace framework {

// The font a template names, standing in for the old system's dialog font. The look must not
// depend on the fonts a machine happens to have, so the program uses one packaged font.
QFont DialogFont(const char* templateFontName, int pointSize);

// Base units from the font's metrics, as the old system computed them: the average width of
// the 52 letters A-Z a-z, rounded, and the font's height.
struct BaseUnits
{
    int x;
    int y;
};
BaseUnits BaseUnitsOf(const QFont& font);

// x = du * baseX / 4 and y = du * baseY / 8.
QRect DialogUnitsToPixels(const BaseUnits& base, int x, int y, int w, int h);

} // namespace framework
