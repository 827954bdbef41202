// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/HelpViewer.h"
#include "framework/UiSeam.h"
#include "framework/WinHelp.h"
#include "framework/WinTypes.h"
#include "support/TestResources.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// With no scripted seam installed this is the program's own viewer, on the document its
// resources name.
TEST(HelpViewer, OpensTheBuiltInDocumentAtEachTopicInOneWindow)
{
    ASSERT_TRUE(WinHelp(nullptr, kTestHelpFile, HELP_CONTEXT, 1));
    QTextBrowser* viewer = framework::HelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Framework Test Help"));
    const QString html = viewer->document()->toHtml();
    for (const char* anchor : {"ctx1", "ctx2"}) {
        EXPECT_TRUE(html.contains(QString::fromLatin1(anchor))) << anchor;
    }

    ASSERT_TRUE(WinHelp(nullptr, kTestHelpFile, HELP_CONTEXT, 2));
    EXPECT_EQ(framework::HelpViewer(), viewer);
    viewer->close();
}

// A screen reader meets the viewer as a document of headings and paragraphs in reading order,
// not as one text, and can go from heading to heading.
TEST(HelpViewer, IsReadAsADocumentOfHeadingsAndParagraphs)
{
    ASSERT_TRUE(WinHelp(nullptr, kTestHelpFile, HELP_CONTEXT, 1));
    QTextBrowser* viewer = framework::HelpViewer();
    ASSERT_NE(viewer, nullptr);
    QAccessibleInterface* document = QAccessible::queryAccessibleInterface(viewer);
    ASSERT_NE(document, nullptr);

    EXPECT_EQ(document->role(), QAccessible::Document);
    EXPECT_EQ(document->text(QAccessible::Name), QStringLiteral("Framework Test Help"));
    struct Expected
    {
        QAccessible::Role role;
        QString name;
    };
    const Expected first[] = {
        {QAccessible::Heading, QStringLiteral("Test help")},
        {QAccessible::Paragraph, QStringLiteral("One, Two")},
        {QAccessible::Heading, QStringLiteral("One")},
        {QAccessible::Paragraph,
         QStringLiteral("Line 1 of the first topic, long enough for the viewer to scroll.")},
    };
    ASSERT_GT(document->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface* block = document->child(i);
        ASSERT_NE(block, nullptr) << i;
        EXPECT_EQ(block->role(), first[i].role) << i;
        EXPECT_EQ(block->text(QAccessible::Name), first[i].name) << i;
        EXPECT_EQ(block->parent(), document) << i;
        EXPECT_EQ(document->indexOfChild(block), i);
    }
    int headings = 0;
    for (int i = 0; i < document->childCount(); ++i) {
        headings += document->child(i)->role() == QAccessible::Heading ? 1 : 0;
    }
    EXPECT_EQ(headings, 3) << "Test help, One and Two";
    viewer->close();
}

// A key as the window system delivers it to a window: through Qt's check whether a modal
// dialog blocks that window.
void PressIn(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(widget.window()->windowHandle(), &press);
}

class BesideAModalDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // an earlier viewer
        owner.setGeometry(600, 40, 200, 150);
        owner.show();
        dialog.setGeometry(620, 60, 180, 120);
        dialog.setModal(true);
        dialog.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
        ASSERT_TRUE(framework::ShowHelpTopic(&dialog, QString::fromLatin1(kTestHelpFile), 2));
        viewer = framework::HelpViewer();
        ASSERT_NE(viewer, nullptr);
    }
    void TearDown() override
    {
        if (framework::HelpViewer() != nullptr) {
            framework::HelpViewer()->close();
        }
    }

    QWidget owner;
    QDialog dialog{&owner};
    QPointer<QTextBrowser> viewer;
};

TEST_F(BesideAModalDialogTest, TakesKeysWhileTheDialogStaysOpen)
{
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_FALSE(viewer->frameGeometry().intersects(dialog.frameGeometry()))
        << "the dialog must not cover it";

    QScrollBar* scroll = viewer->verticalScrollBar();
    scroll->setValue(0);
    PressIn(*viewer, Qt::Key_End);
    EXPECT_GT(scroll->value(), 0) << "the viewer did not scroll";

    PressIn(*viewer, Qt::Key_Escape);
    EXPECT_TRUE(viewer.isNull() || !viewer->isVisible());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(BesideAModalDialogTest, CtrlWClosesIt)
{
    PressIn(*viewer, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(viewer.isNull() || !viewer->isVisible());
}

TEST_F(BesideAModalDialogTest, OutlivesTheDialogAsAWindowOfItsOwn)
{
    dialog.hide();
    ASSERT_FALSE(viewer.isNull());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->parentWidget(), nullptr);
    EXPECT_TRUE(viewer->isWindow());
}

TEST(HelpViewer, OpenBeforeAModalDialogItStaysUsableWhileTheDialogRuns)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // an earlier viewer
    ASSERT_TRUE(framework::ShowHelpTopic(nullptr, QString::fromLatin1(kTestHelpFile), 1));
    QPointer<QTextBrowser> viewer = framework::HelpViewer();
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    QCoreApplication::processEvents();

    ASSERT_FALSE(viewer.isNull());
    PressIn(*viewer, Qt::Key_Escape);
    EXPECT_TRUE(viewer.isNull() || !viewer->isVisible());
    EXPECT_TRUE(dialog.isVisible());
}

TEST(HelpViewer, RefusesAHelpFileThatIsNotTheProgramsOwn)
{
    EXPECT_FALSE(WinHelp(nullptr, "other.hlp", HELP_CONTEXT, 256));
}

} // namespace
