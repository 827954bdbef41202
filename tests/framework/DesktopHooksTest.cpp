// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/DesktopHooks.h"

#include "framework/TFrameWindow.h"
#include "framework/qt/IconPixmap.h"
#include "support/TestResources.h"
#include "support/WaitFor.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QImage Drawn(const QIcon& icon)
{
    // One size and one pixel format for both sides, so that comparing two images with == compares
    // their pixels.
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// What the frame handed the one tray icon the fake desktop made.
struct TrayRecord
{
    bool made = false;
    QString title;
    int aboutCommand = 0;
    QString toolTip;
    QString extraLabel;
    std::function<void()> extraChosen;
};
// Global because the maker gives the icon away in a unique_ptr; the test reads what happened from
// here and needs no pointer to the icon.
TrayRecord g_tray;

class RecordedTray : public framework::TrayIcon
{
public:
    void SetToolTip(const QString& text) override { g_tray.toolTip = text; }
    void SetExtraAction(const QString& label, std::function<void()> chosen) override
    {
        g_tray.extraLabel = label;
        g_tray.extraChosen = std::move(chosen);
    }
};

std::unique_ptr<framework::TrayIcon> MakeRecordedTray(TFrameWindow& frame, const QIcon& icon,
                                                      const QString& title, int aboutCommand)
{
    (void)frame;
    (void)icon;
    g_tray.made = true;
    g_tray.title = title;
    g_tray.aboutCommand = aboutCommand;
    return std::make_unique<RecordedTray>();
}

class DesktopHooksTest : public testing::Test
{
protected:
    // The record and the hooks outlive a test, so the record is cleared before each one and the
    // hooks are taken out after it. Otherwise a test that expects no desktop could find the fake
    // one.
    void SetUp() override { g_tray = {}; }
    void TearDown() override { framework::SetDesktopHooks({}); }
};

TEST_F(DesktopHooksTest, WithoutADesktopAWindowShowsItsBuiltInPictureAndNoTrayIcon)
{
    const QImage builtIn = Drawn(QIcon(framework::IconPixmap(kTestIcon)));
    // Two null images compare equal, so without this check the comparisons below could pass with
    // no picture at all.
    ASSERT_FALSE(builtIn.isNull());
    EXPECT_EQ(Drawn(framework::WindowIconFromDesktop(kTestIcon)), builtIn);
    QWidget window;
    framework::SetWindowIconFromDesktop(window, kTestIcon);
    EXPECT_EQ(Drawn(window.windowIcon()), builtIn);
    TFrameWindow frame(nullptr, "Frame", nullptr, true);
    EXPECT_EQ(framework::TrayIconFromDesktop(frame, QIcon(), "Frame", 7), nullptr);
}

TEST_F(DesktopHooksTest, WithoutADesktopEachNotificationStillGetsANumberOfItsOwn)
{
    const unsigned first = framework::SendNotificationFromDesktop(nullptr, "a", "b", {});
    const unsigned second = framework::SendNotificationFromDesktop(nullptr, "c", "d", {});
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    framework::WithdrawNotificationFromDesktop(first); // nothing to take away, and no harm
}

TEST_F(DesktopHooksTest, AFrameHandsTheDesktopsTrayIconItsTitleToolTipAndItem)
{
    framework::DesktopHooks hooks;
    hooks.makeTrayIcon = &MakeRecordedTray;
    framework::SetDesktopHooks(hooks);
    // Declared before the frame, so that it is destroyed after it: the action given to the frame
    // refers to this variable.
    int chosen = 0;
    auto frame = std::make_unique<TFrameWindow>(nullptr, "Frame", nullptr, true);
    // Title, tooltip and action are all set before there is an icon, so the frame has to keep them
    // and pass them on when the icon is made.
    frame->UseTrayIcon(7);
    frame->SetTrayToolTip("Next: Ann");
    frame->SetTrayAction("&Snooze", [&chosen] { ++chosen; });
    frame->Create();
    // The icon need not exist when Create returns, so the test waits for it before it looks at the
    // record.
    ASSERT_TRUE(WaitFor([] { return g_tray.made; }));
    EXPECT_EQ(g_tray.title, QStringLiteral("Frame"));
    EXPECT_EQ(g_tray.aboutCommand, 7);
    EXPECT_EQ(g_tray.toolTip, QStringLiteral("Next: Ann"));
    EXPECT_EQ(g_tray.extraLabel, QStringLiteral("&Snooze"));
    // Calling an empty std::function throws, so the test stops here if no action arrived.
    ASSERT_TRUE(g_tray.extraChosen);
    g_tray.extraChosen();
    EXPECT_EQ(chosen, 1);
    // A tooltip set later reaches the icon that is there.
    frame->SetTrayToolTip("Next: Bob");
    EXPECT_EQ(g_tray.toolTip, QStringLiteral("Next: Bob"));
}

} // namespace
