// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/IconPixmap.h"

#include "framework/ModuleResources.h"
#include "support/TestResources.h"

#include <QImage>

#include <gtest/gtest.h>

#include <set>

// At 1.5 and 2 times an icon keeps its logical size, has the screen's pixels, and shows only
// the picture's own colours: a blurred copy would mix neighbouring ones.
TEST(IconPixmap, AnIconIsSharpAtEveryDevicePixelRatio)
{
    const IconTemplate* icon = FindIconTemplate(kTestIcon);
    ASSERT_NE(icon, nullptr);
    std::set<QRgb> colours;
    for (const int index : {0, 1, 2, 15}) { // the quarters of the test icon
        colours.insert(0xFF000000u | icon->colours[index]);
    }
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        const QPixmap pixmap = framework::IconPixmap(kTestIcon, ratio);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), QSize(32, 32));
        EXPECT_EQ(pixmap.size(), QSize(qRound(32 * ratio), qRound(32 * ratio)));
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        int foreign = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                foreign += colours.count(image.pixel(x, y)) == 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(foreign, 0);
    }
}
