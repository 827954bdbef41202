// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "cli/ScopedEnv.h"
#include "desktop/TUserSettings.h"
#include "framework/WinTypes.h"
#include "framework/qt/WindowImpl.h"
#include "resources/ResourceIds.h"
#include "support/MainDialogFixture.h"
#include "support/SessionLanguage.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The defaulted comparison lets a test check both states of the item in one EXPECT_EQ.
struct MenuItem
{
    bool enabled = false;
    bool checked = false;
    bool operator==(const MenuItem&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MenuItem. A failure then reads "enabled, off" instead of raw bytes.
void PrintTo(const MenuItem& item, std::ostream* out)
{
    *out << (item.enabled ? "enabled" : "greyed") << ", " << (item.checked ? "on" : "off");
}

// Gives what follows the first Exec= line, or an empty string when the file cannot be opened or
// has no such line.
std::string ExecLineOf(const std::string& entry)
{
    std::ifstream file(entry);
    for (std::string line; std::getline(file, line);) {
        // Searching backwards from position 0 can match only at the start of the line, so
        // "TryExec=" does not count.
        if (line.rfind("Exec=", 0) == 0) {
            return line.substr(5);
        }
    }
    return {};
}

class StartAtLoginTest : public MainDialogTest
{
protected:
    // The File menu's Start at Login as it shows when the menu opens.
    MenuItem Item()
    {
        for (QMenu* menu : framework::WidgetOf(frame.get())->findChildren<QMenu*>()) {
            if (menu->title() != QStringLiteral("&File")) {
                continue;
            }
            // Opening the menu emits aboutToShow, the moment at which a window can bring its items
            // up to date, so the states are read only after this.
            menu->popup(QPoint(0, 0));
            MenuItem item;
            for (QAction* action : menu->actions()) {
                // An action without data, such as a separator, gives 0 here.
                if (action->data().toInt() == CM_FILEAUTOSTART) {
                    EXPECT_EQ(action->text(), QStringLiteral("Start at &Login"));
                    item = {action->isEnabled(), action->isCheckable() && action->isChecked()};
                }
            }
            menu->hide();
            return item;
        }
        // ASSERT macros need a function returning void, so the failure is recorded and an empty
        // item goes back.
        ADD_FAILURE() << "no File menu";
        return {};
    }

    std::string Entry() const { return dir / "config/autostart/datelark.desktop"; }
    std::string Book() const
    {
        // The login entry holds the resolved path, so the expected one is resolved too. realpath
        // needs an existing file: before book.dlk is saved this yields an empty string.
        char resolved[PATH_MAX];
        return realpath((dir / "book.dlk").c_str(), resolved) != nullptr ? resolved : "";
    }

    // The base class has already built dir when this member is initialised, and the variable is
    // set before a test body opens its window.
    ScopedEnv configHome{"XDG_CONFIG_HOME", (dir / "config").c_str()};
};

} // namespace

TEST_F(StartAtLoginTest, IsGreyedWhileTheBookHasNoFile)
{
    OpenWindow("", true);
    EXPECT_EQ(Item(), (MenuItem{false, false}));
}

TEST_F(StartAtLoginTest, WritesTheLoginEntryForTheBookAndRemovesItAgain)
{
    OpenWindow(SaveBook({{0, Person("Ann", "Adams")}}), true);
    EXPECT_EQ(Item(), (MenuItem{true, false}));

    Run(CM_FILEAUTOSTART);

    const std::string exec = ExecLineOf(Entry());
    const std::string tail = " --from-desktop \"" + Book() + "\"";
    // Without this check a shorter line would make the unsigned subtraction below wrap round, and
    // substr would throw.
    ASSERT_GE(exec.size(), tail.size()) << exec;
    // Only the end is compared, because the program's path in front of it depends on where the
    // test runs.
    EXPECT_EQ(exec.substr(exec.size() - tail.size()), tail) << "a start of the desktop";
    EXPECT_EQ(Item(), (MenuItem{true, true}));

    // The same command switches back: with the entry present it deletes the file.
    Run(CM_FILEAUTOSTART);
    EXPECT_NE(access(Entry().c_str(), F_OK), 0) << "the entry is gone";
    EXPECT_EQ(Item(), (MenuItem{true, false}));
    EXPECT_TRUE(seam.Messages().empty());
}

TEST_F(StartAtLoginTest, AnEntryForAnotherBookIsReplacedAndShownOff)
{
    SaveBook({{0, Person("Bob", "Brown")}}, "other.dlk");
    std::filesystem::create_directories(dir / "config/autostart");
    char resolved[PATH_MAX];
    ASSERT_NE(realpath((dir / "other.dlk").c_str(), resolved), nullptr);
    const std::string other = std::string("[Desktop Entry]\nType=Application\nExec=\"/usr/bin/"
                                          "datelark\" --from-desktop \"") +
                              resolved + "\"\n";
    // The entry is in place before the window opens. It has the form the program writes but names
    // other.dlk, so the item shows enabled and off.
    WriteBytes(Entry(), {other.begin(), other.end()});
    OpenWindow(SaveBook({{0, Person("Ann", "Adams")}}), true);
    EXPECT_EQ(Item(), (MenuItem{true, false}));

    Run(CM_FILEAUTOSTART);

    EXPECT_NE(ExecLineOf(Entry()).find(Book()), std::string::npos) << "one login entry";
    // Both books share one entry file, so switching on for book.dlk must leave no trace of
    // other.dlk in the Exec line.
    EXPECT_EQ(ExecLineOf(Entry()).find(resolved), std::string::npos);
    EXPECT_EQ(Item(), (MenuItem{true, true}));
}

TEST_F(StartAtLoginTest, AnEntryThatCannotBeWrittenIsReported)
{
    // No folder can be made below a plain file, so this fails even for root, whom permission bits
    // would not stop.
    WriteBytes(dir / "config", {'x'}); // a file where the folder should be
    OpenWindow(SaveBook({{0, Person("Ann", "Adams")}}), true);
    seam.AnswerMessage(IDOK);

    Run(CM_FILEAUTOSTART);

    ASSERT_EQ(seam.Messages().size(), 1u);
    // Only the beginning is compared, which leaves room for a reason after the path.
    EXPECT_EQ(seam.Messages()[0].text.rfind("Could not start at login:\n" + dir / "config", 0), 0u)
        << seam.Messages()[0].text;
    EXPECT_EQ(seam.Messages()[0].caption, "Datelark - Error");
    EXPECT_EQ(Item(), (MenuItem{true, false}));
}

TEST_F(StartAtLoginTest, TheFirstSaveOfANewBookSaysOnceWhereStartAtLoginIs)
{
    // An empty list stands for a user who has not had the hint yet.
    desktop::TUserSettings::WriteList("startAtLoginOffered", {});
    const char* kOffer = "Saved. File > Start at Login reminds you at every login.";
    OpenWindow("", true);
    ASSERT_EQ(main->Book().StoreEntry(0, Person("Ann", "Adams")), 1);
    // The book has no name yet, so saving asks for one, and the answer has to be ready before the
    // command runs.
    seam.AnswerFile(IDOK, dir / "first.dlk");
    Run(CM_FILESAVE);
    EXPECT_EQ(main->ChildWithId(IDC_STATUSLINE)->GetWindowText(), kOffer);
    EXPECT_TRUE(seam.Messages().empty()) << "it asks nothing";

    Run(CM_FILENEW);
    ASSERT_EQ(main->Book().StoreEntry(0, Person("Bob", "Brown")), 1);
    seam.AnswerFile(IDOK, dir / "second.dlk");
    // Cleared so that the hint from the first save cannot be taken for a second one.
    main->ChildWithId(IDC_STATUSLINE)->SetWindowText("");
    Run(CM_FILESAVE);
    EXPECT_EQ(main->ChildWithId(IDC_STATUSLINE)->GetWindowText(), "") << "once per user";
    EXPECT_TRUE(seam.Problems().empty());
}

// The status line keeps 80 characters, and a German form that runs longer loses its end.
class GermanStartAtLoginTest : public StartAtLoginTest
{
protected:
    void SetUp() override
    {
        // The language is chosen before the base class sets up, so that what is built from there
        // on is already German.
        ASSERT_EQ(StartSessionIn("de_DE.UTF-8"), "de");
        StartAtLoginTest::SetUp();
    }
    void TearDown() override
    {
        StartAtLoginTest::TearDown();
        // The language lasts for the whole process, so later tests would otherwise meet German
        // texts.
        setenv("LANG", "C.UTF-8", 1);
        InstallTranslations();
    }
};

TEST_F(GermanStartAtLoginTest, TheFirstSaveOfANewBookSaysWhereStartAtLoginIsWhole)
{
    desktop::TUserSettings::WriteList("startAtLoginOffered", {});
    OpenWindow("", true);
    ASSERT_EQ(main->Book().StoreEntry(0, Person("Ann", "Adams")), 1);
    seam.AnswerFile(IDOK, dir / "first.dlk");
    Run(CM_FILESAVE);
    // The text is 76 characters in Windows-1252, where each quotation mark is one byte, so it
    // fits. The literal is split after \x84 because the D and a of "Datei" would be read as
    // further hex digits.
    EXPECT_EQ(main->ChildWithId(IDC_STATUSLINE)->GetWindowText(),
              "Gespeichert. \x84"
              "Datei > Bei der Anmeldung starten\x93 erinnert Sie beim Anmelden.");
}
