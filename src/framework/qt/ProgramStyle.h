// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace framework {

// The program's style: the one Qt would choose, with two differences. A separator in a menu
// bar sends the popups after it to the right end, where the old menus put a popup whose title
// began with a backspace. And the button that shows the popups a narrow bar has no room for
// gets an icon drawn here: the style's own is a picture whose lookup loads every image plugin
// Qt has, as much as a tenth of what the main window costs to come up.
class ProgramStyle : public QProxyStyle
{
public:
    ProgramStyle();

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

} // namespace framework
