// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"
#include "book/BookEntries.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "cli/ClosedPort.h"
#include "framework/ModuleResources.h"
#include "framework/TDialog.h"
#include "framework/TFrameWindow.h"
#include "framework/TListBox.h"
#include "framework/TOpenSaveDialog.h"
#include "framework/TestHooks.h"
#include "framework/Translations.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "support/MainDialogFixture.h"
#include "support/SessionLanguage.h"
#include "text/Catalogue.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include "framework/qt/Text.h"
#include "framework/qt/WindowImpl.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const int32_t kToday = DayOf(2024, 6, 12);

// 2024-06-12 at the given UTC time of day; the tests run in UTC.
int64_t Moment(int hour, int minute, int second)
{
    return (int64_t{kToday} - kUnixEpochDay) * 86'400 + hour * 3'600 + minute * 60 + second;
}

// A made-up language whose catalogue holds each English text with every word between « and »
// (support/PseudoCatalogue.py): a word the window shows outside those marks never passed through
// the catalogue, and a German window would show it in English.
class MarkedWindowTest : public MainDialogTest
{
protected:
    void SetUp() override
    {
        m_resources = GetModuleResources();
        ModuleResources marked = m_resources;
        marked.catalogue = DATELARK_MARKED_CATALOGUE;
        SetModuleResources(marked);
        ASSERT_EQ(StartSessionIn("qps_PLOC.UTF-8"), "qps");
        MainDialogTest::SetUp();
    }
    void TearDown() override
    {
        MainDialogTest::TearDown();
        SetModuleResources(m_resources);
        setenv("LANG", "C.UTF-8", 1);
        InstallTranslations();
    }

    // Each dialog that runs next: every text it shows goes into texts, then Cancel.
    void ReadNextDialog()
    {
        seam.OnDialog([this](TDialog& dialog) {
            Read(framework::WidgetOf(&dialog));
            return IDCANCEL;
        });
    }

    // A message box shows its text and caption as the framework looks them up.
    void ReadMessages()
    {
        for (const auto& shown : seam.Messages()) {
            texts << framework::Translated(shown.text) << framework::Translated(shown.caption);
        }
        seam.ClearHistory();
    }

    void Read(const QWidget* root)
    {
        const QList<const QWidget*> widgets = [root] {
            QList<const QWidget*> all{root};
            for (const QWidget* child : root->findChildren<QWidget*>()) {
                all << child;
            }
            return all;
        }();
        for (const QWidget* widget : widgets) {
            if (widget->isWindow()) {
                texts << widget->windowTitle();
            }
            texts << widget->toolTip() << widget->accessibleName();
            if (const auto* label = qobject_cast<const QLabel*>(widget)) {
                texts << label->text();
            } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
                texts << button->text();
            } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
                texts << group->title();
            } else if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
                for (int row = 0; row < list->count(); ++row) {
                    texts << list->item(row)->text();
                }
            } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
                for (int row = 0; row < combo->count(); ++row) {
                    texts << combo->itemText(row);
                }
            }
            ReadActions(widget->actions());
        }
    }

    void ReadActions(const QList<QAction*>& actions)
    {
        for (const QAction* action : actions) {
            texts << action->text() << action->toolTip();
            if (action->menu() != nullptr) {
                ReadActions(action->menu()->actions());
            }
        }
    }

    // The texts read with a word outside the marks, each once. The words that are no text of the
    // program's stay as they are: its name, the book's file, folder and names, the life tables'
    // source the book keeps, what a card says, and the maker's address.
    std::vector<std::string> Unmarked() const
    {
        static const QRegularExpression span(QStringLiteral("\u00ab[^\u00ab\u00bb]*\u00bb"));
        static const QRegularExpression theirs(
            QStringLiteral("\\b(Datelark|book\\.dlk|Ann|Adams|spring|"
                           "Statistics Canada|datelark@example\\.org)\\b"));
        static const QRegularExpression word(QStringLiteral("[^\\W\\d_]{2,}"));
        std::vector<std::string> unmarked;
        for (const QString& text : texts) {
            QString rest = text;
            rest.remove(span).remove(QString::fromStdString(dir.Path())).remove(theirs);
            if (rest.contains(word) &&
                std::find(unmarked.begin(), unmarked.end(), text.toStdString()) == unmarked.end()) {
                unmarked.push_back(text.toStdString());
            }
        }
        return unmarked;
    }

    QStringList texts;
    FixedClock clock{Moment(9, 0, 0)};
    ScopedClock installed{clock};

private:
    ModuleResources m_resources;
};

using Texts = std::vector<std::string>;

TEST_F(MarkedWindowTest, TheMainWindowItsMenusAndItsDialogsShowOnlyTheCataloguesTexts)
{
    OpenWindow(SaveBook({{0, MakeEntry("Ann", "Adams", 1970, 5, 17, 'H')}}), true);
    List().SetSelIndex(0);
    for (int command : {CM_EDIT, CM_ADD, CM_STATISTICS, CM_CONFIGURE, CM_ABOUT, CM_FILEACCOUNTS}) {
        ReadNextDialog();
        Run(command);
    }
    seam.AnswerMessage(IDNO);
    Run(CM_DELETE);
    ReadMessages();
    Read(framework::WidgetOf(frame.get()));
    EXPECT_GT(texts.size(), 200);
    EXPECT_EQ(Unmarked(), Texts{});
}

// The daily check after ten days without one: its status lines, the announcement of tomorrow's
// birthday, the window of the events missed meanwhile, and what the desktop hears of each.
TEST_F(MarkedWindowTest, TheDailyCheckItsAnnouncementAndTheMissedEventsShowOnlyTheCataloguesTexts)
{
    std::FILE* lastCheck = std::fopen((dir / "timer.txt").c_str(), "w");
    ASSERT_NE(lastCheck, nullptr);
    std::fprintf(lastCheck, "%d\n", kToday - 10);
    std::fclose(lastCheck);
    OpenWindow(SaveBook({{6, MakeEntry("Ann", "Adams", 1980, 6, 13)},
                         {7, MakeEntry("Ann", "Adams", 1990, 6, 5, 'A')}}),
               true);
    clock.Set(Moment(12, 0, 1));
    int actions = 0;
    seam.OnDialog([&](TDialog& announcement) {
        Read(framework::WidgetOf(&announcement));
        Read(framework::WidgetOf(frame.get())); // the status line while it runs
        // The notification's actions, as the desktop shows them while the announcement waits.
        for (const std::string& action : seam.NotificationActions(1)) {
            texts << framework::Translated(action);
            ++actions;
        }
        return IDCANCEL;
    });
    seam.FireTimers();
    ASSERT_EQ(seam.Notifications().size(), 2u);
    EXPECT_GT(actions, 0);
    for (const auto& shown : seam.Notifications()) {
        texts << framework::FromAnsi(shown.text) << framework::FromAnsi(shown.caption);
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    ASSERT_GE(windows.size(), 2); // the frame and the missed events
    for (const QWidget* window : windows) {
        Read(window);
    }
    seam.FireTimers();
    Read(framework::WidgetOf(frame.get()));
    EXPECT_GT(texts.size(), 100);
    EXPECT_EQ(Unmarked(), Texts{});
}

// An import of contacts and an export of the calendar: the file dialogs' filters, the import's
// report with its reasons for each card, and what the export says.
TEST_F(MarkedWindowTest, AnImportAndAnExportShowOnlyTheCataloguesTexts)
{
    OpenWindow(SaveBook({{0, MakeEntry("Ann", "Adams", 1970, 5, 17, 'C')}}), true);
    const std::string cards = dir / "cards.vcf";
    std::FILE* file = std::fopen(cards.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Adams\r\nN:Adams;Ann;;;\r\n"
               "BDAY:1980-01-02\r\nEND:VCARD\r\n"
               "BEGIN:VCARD\r\nVERSION:3.0\r\nBDAY:1981-02-03\r\nEND:VCARD\r\n"
               "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Adams\r\nN:Adams;;;;\r\n"
               "BDAY;VALUE=text:spring\r\nEND:VCARD\r\n",
               file);
    std::fclose(file);
    seam.AnswerFile(IDOK, cards);
    ReadNextDialog();
    Run(CM_FILEIMPORT);
    seam.AnswerFile(IDOK, dir / "book.ics");
    Run(CM_FILEEXPORT);
    for (const auto& shown : seam.History()) {
        for (const TOpenSaveDialog::TData::NameFilter& filter : shown.file.NameFilters()) {
            const QString description = framework::FromAnsi(filter.description).trimmed();
            texts << framework::Translated(framework::ToAnsi(description));
        }
        texts << framework::Translated(shown.file.Title);
    }
    ReadMessages();
    Read(framework::WidgetOf(frame.get()));
    EXPECT_GT(texts.size(), 100);
    EXPECT_EQ(Unmarked(), Texts{});
}

// Test Connection against a server that cannot be reached: libcurl words why in English only,
// and the reason has to come from the catalogue. The address is the person's own.
TEST_F(MarkedWindowTest, TheAccountsAnswerFromAServerOutOfReachShowsOnlyTheCataloguesTexts)
{
    OpenWindow(SaveBook({{0, MakeEntry("Ann", "Adams", 1970, 5, 17, 'C')}}), true);
    const std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort());
    seam.OnDialog([&](TDialog& dialog) {
        dialog.ChildWithId(IDC_ACCCALDAV)->SetWindowText((url + "/ann/birthdays/").c_str());
        ClickControl(dialog, IDC_ACCTEST);
        TWindow* info = dialog.ChildWithId(IDC_ACCINFO);
        const std::string asking = Catalogue::Tr("Asking the servers...");
        while (info->GetWindowText() == asking) {
            std::this_thread::yield();
            seam.FireTimers();
        }
        texts << framework::FromAnsi(info->GetWindowText()).remove(QString::fromStdString(url));
        return IDCANCEL;
    });
    Run(CM_FILEACCOUNTS);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.front().contains(QStringLiteral("\u00ab"))) << texts.front().toStdString();
    EXPECT_EQ(Unmarked(), Texts{});
}

// The window's messages: a book that cannot be opened, and each command that wants an entry
// chosen first.
TEST_F(MarkedWindowTest, TheWindowsMessagesShowOnlyTheCataloguesTexts)
{
    seam.AnswerMessage(IDOK);
    OpenWindow(dir / "book.dlk", true); // never saved
    for (int command : {CM_EDIT, CM_DELETE, CM_STATISTICS}) {
        seam.AnswerMessage(IDOK);
        Run(command);
    }
    ASSERT_EQ(seam.Messages().size(), 4u);
    ReadMessages();
    Read(framework::WidgetOf(frame.get()));
    EXPECT_EQ(Unmarked(), Texts{});
}

} // namespace
