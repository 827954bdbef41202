// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TBDialogAbout.h"
#include "app/TBDialogMain.h"
#include "book/BookFiles.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "support/MainDialogFixture.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "framework/qt/WindowImpl.h"

#include <string>
#include <unistd.h>

namespace {

std::string LabelText(TDialog& dialog, int id)
{
    auto* label = dialog.Impl().controls.count(id) != 0
                      ? qobject_cast<QLabel*>(dialog.Impl().controls.at(id).data())
                      : nullptr;
    return label == nullptr ? "<none>" : label->text().toStdString();
}

using AboutDialogTest = SeamTest;

TEST_F(AboutDialogTest, ShowsTheCallersCaptionTheVersionTheContactAndTheIcon)
{
    TBDialogAbout dialog(nullptr, "About Datelark", IDD_ABOUT);
    seam.OnDialog([](TDialog& running) {
        EXPECT_EQ(running.GetWindowText(), "About Datelark");
        EXPECT_EQ(LabelText(running, IDC_VERSIONTEXT),
                  "Datelark - Version 1.0 - for Windows/16\n\nMade by the Datelark developers");
        const std::string contact = LabelText(running, IDC_CONTACTTEXT);
        EXPECT_NE(contact.find("comments and suggestions"), std::string::npos) << contact;
        EXPECT_NE(contact.find("datelark@example.org"), std::string::npos) << contact;
        EXPECT_LE(contact.size(), 255u);
        auto* icon = qobject_cast<QLabel*>(running.Impl().controls.at(IDI_PROGRAM).data());
        EXPECT_TRUE(icon != nullptr && !icon->pixmap().isNull());
        if (icon != nullptr) {
            EXPECT_EQ(icon->size(), QSize(32, 32)) << "the whole icon shows";
        }
        return IDOK;
    });

    EXPECT_EQ(dialog.Execute(), IDOK);
}

// The About item of the Help menu reaches the main dialog as command 110.
using AboutCommandTest = MainDialogTest;

TEST_F(AboutCommandTest, TheAboutCommandRunsTheDialogOverTheMainWindow)
{
    OpenWindow("");
    seam.OnDialog([this](TDialog& about) {
        EXPECT_EQ(about.Parent(), main);
        return IDOK;
    });

    Run(CM_ABOUT);

    ASSERT_EQ(seam.History().size(), 1u);
    EXPECT_EQ(seam.History()[0].kind, ScriptedSeam::Shown::Kind::Dialog);
    EXPECT_EQ(seam.History()[0].resourceId, IDD_ABOUT);
    EXPECT_EQ(seam.History()[0].text, "About Datelark");
    EXPECT_EQ(main->Book().IsModified(), 0);
}

} // namespace
