// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/Placement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A 1920x1080 screen at scale 2 has this much room; the help viewer asks for 560x520.
const QRect kRoom(0, 0, 960, 540);
const QSize kViewer(560, 520);

TEST(Placement, BesideTheAnchorWhollyOnTheScreenNeverOverTheAnchorWhileThereIsRoom)
{
    struct Case
    {
        const char* name;
        QSize size;
        QRect anchor;
        QRect placed;
    };
    const Case cases[] = {
        // clang-format off
        {"right, narrowed, raised to fit",  kViewer,          {100, 100, 300, 200}, {408,  20, 552, 520}},
        {"left where the right is full",    kViewer,          {600, 100, 300, 200}, { 32,  20, 560, 520}},
        {"below when no side is readable",  kViewer,          {200,   0, 560, 200}, {200, 208, 560, 332}},
        {"above when below is no room",     kViewer,          {200, 300, 560, 200}, {200,   0, 560, 292}},
        {"no room beside: on the screen",   kViewer,          {100,  50, 760, 440}, {400,  20, 560, 520}},
        {"larger than the screen",          QSize(1200, 700), {  0,   0, 100, 100}, {108,   0, 852, 540}},
        {"whole on the right of a corner",  QSize(300, 200),  {  0,   0, 100, 100}, {108,   0, 300, 200}},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = framework::PlaceBeside(c.size, c.anchor, kRoom);
        EXPECT_EQ(placed, c.placed);
        EXPECT_TRUE(kRoom.contains(placed)) << "off the screen";
    }
}

TEST(Placement, AWindowGoesBesideItsAnchorOnTheAnchorsScreen)
{
    QWidget anchor;
    anchor.setGeometry(40, 40, 200, 150);
    anchor.show();
    QDialog window(&anchor);
    window.resize(180, 120);

    framework::PlaceWindowBeside(window, anchor);

    EXPECT_FALSE(window.frameGeometry().intersects(anchor.frameGeometry()));
    EXPECT_TRUE(anchor.screen()->availableGeometry().contains(window.frameGeometry()));
    EXPECT_EQ(window.frameGeometry().top(), anchor.frameGeometry().top());
}

} // namespace
