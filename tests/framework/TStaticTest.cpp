// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TStatic.h"
#include "framework/TDialog.h"
#include "framework/qt/WindowImpl.h"
#include "support/SeamFixture.h"
#include "support/TestResources.h"

#include <QAccessible>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

class StatusDialog : public TDialog
{
public:
    StatusDialog() : TDialog(nullptr, kListDialog)
    {
        status = new TStatic(this, kStatusLine, 81);
        status->SpeakNotices();
    }
    TStatic* status;
};

using TStaticTest = SeamTest;

// A place of notices reads as a notification with the text it shows. (That an announced text is
// spoken and a text merely set is not, ScreenReaderTest hears over AT-SPI: the offscreen
// platform has no accessibility to tell.)
TEST_F(TStaticTest, APlaceOfNoticesReadsAsANotificationWithItsText)
{
    StatusDialog dialog;
    dialog.Create();
    auto* label = qobject_cast<QLabel*>(framework::WidgetOf(dialog.status));
    ASSERT_NE(label, nullptr);
    framework::WidgetOf(&dialog)->show();
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::Notification);

    dialog.status->SetText("Next check in 00:00:05.");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name),
              QStringLiteral("Next check in 00:00:05."));
    dialog.status->Announce("Reloaded: another program changed the book.");
    EXPECT_EQ(label->text(), QStringLiteral("Reloaded: another program changed the book."));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name),
              QStringLiteral("Reloaded: another program changed the book."));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->role(), QAccessible::Notification);
}

} // namespace
