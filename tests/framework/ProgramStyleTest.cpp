// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/ProgramStyle.h"

#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The extension button of a bar too narrow for its popups shows a double chevron in the bar's
// ink, pointing where the hidden popups are, at whatever size and pixel ratio it is shown.
TEST(ProgramStyleTest, TheBarsExtensionIconPointsToTheHiddenPopupsInTheBarsInk)
{
    framework::ProgramStyle style;
    QWidget bar;
    QPalette palette = bar.palette();
    const QColor ink(200, 30, 40);
    palette.setColor(QPalette::ButtonText, ink);
    bar.setPalette(palette);
    const struct
    {
        const char* what;
        QStyle::StandardPixmap icon;
        QPoint tip;  // the outer chevron's point, in a 16-pixel square
        QPoint side; // beside it, outside the chevron
    } cases[] = {
        {"across", QStyle::SP_ToolBarHorizontalExtensionButton, {11, 8}, {12, 4}},
        {"down", QStyle::SP_ToolBarVerticalExtensionButton, {8, 11}, {4, 12}},
    };
    for (const auto& c : cases) {
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << ratio);
            const QImage drawn = style.standardIcon(c.icon, nullptr, &bar)
                                     .pixmap(QSize(16, 16), ratio)
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(drawn.size(), QSize(16, 16) * ratio);
            const QColor tip = drawn.pixelColor(c.tip * ratio);
            EXPECT_EQ(tip.alpha(), 255);
            EXPECT_EQ(tip.rgb() & 0xFFFFFF, ink.rgb() & 0xFFFFFF);
            EXPECT_EQ(drawn.pixelColor(c.side * ratio).alpha(), 0);
            EXPECT_EQ(drawn.pixelColor(0, 0).alpha(), 0);
        }
    }
}

} // namespace
