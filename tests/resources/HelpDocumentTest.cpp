// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/WinHelp.h"
#include "framework/WinTypes.h"
#include "framework/qt/HelpViewer.h"

#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

// With no scripted seam installed the program's help opens its own viewer on the document
// built into the program, which holds a topic for every context the windows ask for.
TEST(HelpDocument, HoldsATopicForEveryContextTheWindowsOpenItAt)
{
    ASSERT_TRUE(WinHelp(nullptr, "datelark.hlp", HELP_CONTEXT, 256));
    QTextBrowser* viewer = framework::HelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Datelark Help"));
    const QString html = viewer->document()->toHtml();
    for (const char* anchor : {"ctx256", "ctx258", "ctx259", "ctx260", "ctx261"}) {
        EXPECT_TRUE(html.contains(QString::fromLatin1(anchor))) << anchor;
    }

    ASSERT_TRUE(WinHelp(nullptr, "datelark.hlp", HELP_CONTEXT, 260));
    EXPECT_EQ(framework::HelpViewer(), viewer);
    viewer->close();
}
