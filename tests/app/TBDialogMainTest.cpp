// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"
#include "app/Globals.h"
#include "app/TMyApp.h"
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "framework/TFrameWindow.h"
#include "framework/TListBox.h"
#include "framework/UiSeam.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "support/MainDialogFixture.h"
#include "text/Cp1252.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>

#include "framework/qt/WindowImpl.h"

#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Line
{
    std::string text;
    uint32_t slot;
    bool operator==(const Line&) const = default;
};

// The list's lines, each with the slot it shows as its item data.
std::vector<Line> Lines(TListBox& list)
{
    std::vector<Line> lines;
    for (int i = 0; i < list.GetCount(); ++i) {
        lines.push_back({list.GetString(i), list.GetItemData(i)});
    }
    return lines;
}

TEST_F(MainDialogTest, ListsTheBookSortedByNameWithSlotsAsItemData)
{
    OpenWindow(SaveBook({{2, Person("Yvonne", "Young")},
                         {7, Person("Alan", "Adams")},
                         {40, MakeEntry("Bea", "Brown", 1970, 5, 17, 'H')},
                         {41, Person("amy", "adams")}}));

    const std::vector<Line> expected = {
        {"Adams, Alan  (Current)", 7},
        {"adams, amy  (Current)", 41},
        {"Brown, Bea  (Historical)", 40},
        {"Young, Yvonne  (Current)", 2},
    };
    EXPECT_EQ(Lines(List()), expected);
    EXPECT_EQ(List().GetSelIndex(), -1);
    EXPECT_TRUE(seam.Messages().empty());
}

TEST_F(MainDialogTest, TheWidgetShowsTheSameLinesAsTheList)
{
    OpenWindow(SaveBook(
        {{0, Person("Zo\xEB", "Zander")}, {1, MakeEntry("Ann", "Ames", 1970, 5, 17, 'A')}}));

    auto* widget = qobject_cast<QListWidget*>(framework::WidgetOf(&List()));
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->count(), 2);
    EXPECT_EQ(widget->item(0)->text(), QString::fromUtf8("Ames, Ann  (Anniversary)"));
    EXPECT_EQ(widget->item(1)->text(), QString::fromUtf8("Zander, Zoë  (Current)"));
    EXPECT_TRUE(widget->selectedItems().isEmpty());
}

TEST_F(MainDialogTest, EqualLinesStaySeparateAndAKindlessEntryReadsAsAnniversary)
{
    OpenWindow(SaveBook({{9, Person("Kim", "Lee")},
                         {3, Person("Kim", "Lee")},
                         {5, MakeEntry("No", "Kind", 1970, 5, 17, '-')}}));

    const std::vector<Line> expected = {
        {"Kind, No  (Anniversary)", 5},
        {"Lee, Kim  (Current)", 3},
        {"Lee, Kim  (Current)", 9},
    };
    EXPECT_EQ(Lines(List()), expected);
}

TEST_F(MainDialogTest, StatusLineShowsInitializingUntilTheFirstTick)
{
    OpenWindow("");

    EXPECT_EQ(main->ChildWithId(IDC_STATUSLINE)->GetWindowText(), "Initializing");
    EXPECT_EQ(List().GetCount(), 0);
}

TEST_F(MainDialogTest, AMissingDocumentIsReportedAndTheDefaultBookStays)
{
    const std::string name = dir / (std::string(150, 'n') + ".dlk");
    seam.AnswerMessage(IDOK);

    OpenWindow(name);

    const auto messages = seam.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Unable to open file\n" + name);
    EXPECT_EQ(messages[0].caption, "Datelark - Error");
    EXPECT_EQ(messages[0].style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_EQ(main->FileName(), name);
    EXPECT_EQ(main->Book().IsPristine(), 1);
}

TEST_F(MainDialogTest, AFileNameIsShownInTheCodePageOfTheMessages)
{
    const std::string name = dir / "Zo\xc3\xab \xe6\xbc\xa2.dlk";
    seam.AnswerMessage(IDOK);

    OpenWindow(name);

    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0].text, "Unable to open file\n" + dir.Path() + "/Zo\xeb ?.dlk");
    EXPECT_EQ(main->FileName(), name);
}

TEST_F(MainDialogTest, HelpOverviewOpensContext256)
{
    OpenWindow("");

    main->Respond({WindowEvent::Kind::Command, CM_HELPOVERVIEW});

    ASSERT_EQ(seam.History().size(), 1u);
    const auto& shown = seam.History()[0];
    EXPECT_EQ(shown.kind, ScriptedSeam::Shown::Kind::Help);
    EXPECT_EQ(shown.caption, "datelark.hlp");
    EXPECT_EQ(shown.style, HELP_CONTEXT);
    EXPECT_EQ(shown.helpData, 256u);
}

// A first start explains itself in the empty list; the hint is read with the list and is none of
// its lines, and the book's first entry takes its place.
TEST_F(MainDialogTest, AnEmptyBookSaysInTheListHowToBegin)
{
    OpenWindow("");
    QWidget* widget = framework::WidgetOf(&List());

    EXPECT_EQ(widget->accessibleDescription().toStdString(),
              "No entries yet. Press Add to enter a birthday or an anniversary; from then on the "
              "daily check tells you when one comes near.");
    EXPECT_EQ(qobject_cast<QListWidget*>(widget)->count(), 0);
    main->Book().StoreEntry(0, Person("Ann", "Adams"));
    main->FillEntryList();
    EXPECT_EQ(widget->accessibleDescription(), QString());
}

// The window keeps one width whichever book it shows: a line too long for the list is cut there,
// not given room by a wider window, and stays whole in the list.
TEST_F(MainDialogTest, TheWindowKeepsOneWidthAcrossBooks)
{
    const std::string shortBook = SaveBook({{0, Person("Ann", "Adams")}}, "short.dlk");
    const std::string name(19, 'W');
    const std::string longBook = SaveBook({{0, MakeEntry(name, name, 'A')}}, "long.dlk");
    OpenWindow(shortBook, true);
    QWidget* window = framework::WidgetOf(frame.get());
    window->show();
    const int width = window->width();
    struct Step
    {
        const char* what;
        int command;
        std::string file;
    };
    const Step steps[] = {
        {"the longest line a book can hold", CM_FILEOPEN, longBook},
        {"a new book", CM_FILENEW, ""},
        {"a short line again", CM_FILEOPEN, shortBook},
    };
    for (const Step& step : steps) {
        if (!step.file.empty()) {
            seam.AnswerFile(IDOK, step.file);
        }
        Run(step.command);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->width(), width) << step.what;
        if (step.file == longBook) {
            EXPECT_EQ(List().GetString(0), name + ", " + name + "  (Anniversary)");
            EXPECT_EQ(qobject_cast<QListWidget*>(framework::WidgetOf(&List()))->item(0)->text(),
                      QString::fromStdString(name + ", " + name + "  (Anniversary)"));
        }
    }
}

class ApplicationTest : public MainDialogTest
{
protected:
    void TearDown() override
    {
        SetCustomMessageBoxes(false);
        bwccFlag = 0;
        startFileName.clear();
        MainDialogTest::TearDown();
    }

    std::unique_ptr<TMyApp> Start(char flag, const std::string& fileName)
    {
        bwccFlag = flag;
        startFileName = fileName;
        auto app = std::make_unique<TMyApp>();
        app->InitMainWindow();
        app->GetMainWindow()->Create();
        return app;
    }
};

TEST_F(ApplicationTest, OnlyAnUpperCaseYChoosesTheCustomMessageBoxes)
{
    struct Case
    {
        char flag;
        bool custom;
    };
    for (const Case& c : {Case{'Y', true}, Case{'y', false}, Case{'N', false}, Case{0, false}}) {
        SetCustomMessageBoxes(false);
        seam.AnswerMessage(IDOK);
        auto app = Start(c.flag, dir / "missing.dlk");
        ASSERT_EQ(seam.Messages().size(), 1u);
        EXPECT_EQ(seam.Messages()[0].customLook, c.custom) << "flag " << int(c.flag);
        seam.ClearHistory();
    }
}

TEST_F(ApplicationTest, TheFrameIsFixedSizeTitledWithTheMenuAndNoMaximizeBox)
{
    auto app = Start(0, "");
    auto* window = qobject_cast<QMainWindow*>(framework::WidgetOf(app->GetMainWindow()));
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Datelark"));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowIcon().isNull());
    QMenuBar* bar = window->menuBar();
    QStringList titles;
    for (QAction* action : bar->actions()) {
        titles << (action->isSeparator() ? QStringLiteral("|") : action->text());
    }
    // One bar, so that the keyboard and a screen reader reach Help; it stands at the right end.
    EXPECT_EQ(titles, QStringList({"&File", "&Configuration", "&Edit", "|", "&Help"}));
    const QRect help = bar->actionGeometry(bar->actions().constLast());
    const QRect edit = bar->actionGeometry(bar->actions().at(2));
    EXPECT_GT(help.left(), edit.right() + edit.width());
    EXPECT_GE(help.right(), bar->width() - help.width() / 2);
}

TEST_F(ApplicationTest, TheMenuShowsTheKeysOfItsItemsBesideThem)
{
    auto app = Start(0, "");
    auto* window = qobject_cast<QMainWindow*>(framework::WidgetOf(app->GetMainWindow()));
    ASSERT_NE(window, nullptr);
    // Save As has keys only where the desktop binds some (Ctrl+Shift+S on GNOME and KDE).
    const QString saveAs = QKeySequence::keyBindings(QKeySequence::SaveAs).value(0).toString();
    struct Case
    {
        int command;
        QString keys;
    };
    const Case cases[] = {
        // clang-format off
        {CM_FILENEW,    QStringLiteral("Ctrl+N")},
        {CM_FILEOPEN,   QStringLiteral("Ctrl+O")},
        {CM_FILESAVE,   QStringLiteral("Ctrl+S")},
        {CM_FILESAVEAS, saveAs},
        {CM_EXIT,       QStringLiteral("Ctrl+Q")},
        {CM_DELETE,     QStringLiteral("Del")},
        {CM_EDIT,       QString()},
        {CM_ADD,        QString()},
        // clang-format on
    };
    for (const Case& c : cases) {
        QAction* item = nullptr;
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->data().toInt() == c.command) {
                item = action;
            }
        }
        ASSERT_NE(item, nullptr) << c.command;
        EXPECT_EQ(item->shortcut().toString(), c.keys) << c.command;
        EXPECT_EQ(item->shortcutContext(), Qt::WindowShortcut) << c.command;
    }
}

TEST_F(ApplicationTest, F1InTheMainWindowOpensItsHelp)
{
    auto app = Start(0, "");
    QWidget* window = framework::WidgetOf(app->GetMainWindow());
    seam.ClearHistory();

    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &f1);

    ASSERT_EQ(seam.History().size(), 1u);
    EXPECT_EQ(seam.History()[0].kind, ScriptedSeam::Shown::Kind::Help);
    EXPECT_EQ(seam.History()[0].helpData, 256u);
}

TEST_F(ApplicationTest, QuitClosesTheClientAndThenTheFrame)
{
    auto app = Start(0, "");
    TDialog* client = app->GetMainWindow()->GetClientWindow();

    client->Respond({WindowEvent::Kind::Command, CM_QUIT});

    EXPECT_FALSE(client->IsWindow());
    QCoreApplication::processEvents();
    EXPECT_FALSE(framework::WidgetOf(app->GetMainWindow())->isVisible());
}

} // namespace
