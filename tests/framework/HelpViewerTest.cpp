#include "framework/qt/HelpViewer.h"
#include "framework/UiSeam.h"
#include "framework/WinHelp.h"
#include "framework/WinTypes.h"

#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// With no scripted seam installed this is the program's own viewer.
TEST(HelpViewer, OpensTheBuiltInDocumentAtEachTopicInOneWindow)
{
    ASSERT_TRUE(WinHelp(nullptr, "datelark.hlp", HELP_CONTEXT, 256));
    QTextBrowser* viewer = framework::HelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    const QString html = viewer->document()->toHtml();
    for (const char* anchor : {"ctx256", "ctx258", "ctx259", "ctx260"}) {
        EXPECT_TRUE(html.contains(QString::fromLatin1(anchor))) << anchor;
    }

    ASSERT_TRUE(WinHelp(nullptr, "datelark.hlp", HELP_CONTEXT, 260));
    EXPECT_EQ(framework::HelpViewer(), viewer);
    viewer->close();
}

TEST(HelpViewer, RefusesAHelpFileThatIsNotTheProgramsOwn)
{
    EXPECT_FALSE(WinHelp(nullptr, "other.hlp", HELP_CONTEXT, 256));
}

} // namespace
