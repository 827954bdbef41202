// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BookEntries.h"
#include "calendar/Clock.h"
#include "cli/RadicaleServer.h"
#include "cli/RunProgram.h"
#include "cli/ScopedEnv.h"
#include "framework/TDialog.h"
#include "framework/Translations.h"
#include "framework/WinTypes.h"
#include "support/KeyringDaemon.h"
#include "support/MainDialogFixture.h"
#include "support/SessionLanguage.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kUser = "ann";
constexpr const char* kPassword = "Tr0ub4dor-and-3";
// 12 June 2024, a second past the daily check at noon, UTC.
constexpr int64_t kAfterNoonCheck = int64_t{19'886} * 86'400 + 12 * 3'600 + 1;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The window with a real Radicale and a real keyring: what a save, a daily check and the
// Accounts window do, read back by the companion, python3-caldav and secret-tool.
class BookAccountsTest : public MainDialogTest
{
protected:
    void SetUp() override
    {
        MainDialogTest::SetUp();
        ASSERT_TRUE(keyring.Ready()) << "gnome-keyring-daemon did not start";
        ASSERT_NE(server.Port(), 0) << "Radicale did not start";
        bookPath = SaveBook({{3, MakeEntry("Ann", "Adams", 1985, 4, 12)}});
    }

    std::string CalendarUrl() const { return server.Origin() + "/ann/birthdays/"; }
    std::string ContactsUrl() const { return server.Origin() + "/ann/contacts/"; }

    ProgramResult Cli(const std::vector<std::string>& args)
    {
        return RunProgram(DATELARK_CLI, args);
    }
    ProgramResult DavClient(const std::vector<std::string>& args)
    {
        std::vector<std::string> all = {DAV_CLIENT};
        all.insert(all.end(), args.begin(), args.end());
        return RunProgram(DATELARK_PYTHON, all);
    }

    void KeepPassword(const std::string& password)
    {
        ASSERT_EQ(
            KeyringDaemon::Run({"secret-tool", "store", "--label=Datelark", "xdg:schema",
                                "org.datelark.Password", "server", server.Origin(), "user", kUser},
                               password),
            0);
    }

    // The UIDs the calendar holds, as python3-caldav reads them.
    std::vector<std::string> CalendarUids()
    {
        const ProgramResult read = DavClient({"read", CalendarUrl(), dir / "readback.ics"});
        std::vector<std::string> uids;
        std::istringstream lines(read.out);
        for (std::string line; std::getline(lines, line);) {
            uids.push_back(line.substr(0, line.find('\t')));
        }
        return uids;
    }

    // What finished in the background is told at the next tick.
    void NextTickAfterTheServer()
    {
        main->Accounts().WaitIdle();
        seam.FireTimers();
    }

    // The servers answer a test in their own time, on a thread the test cannot see; the
    // dialog's timer brings the answer in at one of its ticks.
    std::string AnswerOfTest(TDialog& dialog, const char* asking = "Asking the servers...")
    {
        TWindow* info = dialog.ChildWithId(IDC_ACCINFO);
        while (info->GetWindowText() == asking) {
            std::this_thread::yield();
            seam.FireTimers();
        }
        return info->GetWindowText();
    }

    size_t DialogsShown() const
    {
        size_t count = 0;
        for (const auto& shown : seam.History()) {
            count += shown.kind == ScriptedSeam::Shown::Kind::Dialog ? 1 : 0;
        }
        return count;
    }

    std::string StatusText() const { return main->ChildWithId(IDC_STATUSLINE)->GetWindowText(); }

    std::vector<std::string> NotificationTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : seam.Notifications()) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    void SaveWithEntry(int16_t slot, const BdayEntry& entry)
    {
        main->Book().StoreEntry(slot, entry);
        Run(CM_FILESAVE);
    }

    TempDir configDir;
    ScopedEnv config{"XDG_CONFIG_HOME", configDir.Path().c_str()};
    ScopedEnv clientUser{"DAV_USER", kUser};
    ScopedEnv clientPassword{"DAV_PASSWORD", kPassword};
    KeyringDaemon keyring;
    TempDir serverDir;
    RadicaleServer server{MakeFolder(serverDir, "server"), kUser, kPassword};
    FixedClock clock{kAfterNoonCheck - 3'600};
    ScopedClock installed{clock};
    std::string bookPath;
};

TEST_F(BookAccountsTest, TheAccountsWindowKeepsWhatTheCompanionReadsAndThePasswordInTheKeyring)
{
    OpenWindow(bookPath);
    seam.OnDialog([this](TDialog& dialog) {
        EXPECT_EQ(dialog.ResourceId(), IDD_ACCOUNTS);
        dialog.ChildWithId(IDC_ACCCALDAV)->SetWindowText(CalendarUrl().c_str());
        dialog.ChildWithId(IDC_ACCCARDDAV)->SetWindowText(ContactsUrl().c_str());
        dialog.ChildWithId(IDC_ACCUSER)->SetWindowText(kUser);
        dialog.ChildWithId(IDC_ACCPASSWORD)->SetWindowText(kPassword);
        return IDOK;
    });
    Run(CM_FILEACCOUNTS);

    const ProgramResult shown = Cli({"accounts", bookPath});
    EXPECT_NE(shown.out.find("caldav\t" + CalendarUrl() + "\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("carddav\t" + ContactsUrl() + "\n"), std::string::npos);
    EXPECT_NE(shown.out.find("user\tann\n"), std::string::npos);
    const ProgramResult kept =
        RunProgram("/usr/bin/secret-tool", {"lookup", "xdg:schema", "org.datelark.Password",
                                            "server", server.Origin(), "user", kUser});
    EXPECT_EQ(kept.out, kPassword);
    EXPECT_EQ(ReadAll(configDir / "datelark/accounts.conf").find(kPassword), std::string::npos);
    // The book had no changes, so it went to its calendar at once.
    NextTickAfterTheServer();
    EXPECT_EQ(CalendarUids().size(), 0u) << "no calendar was made";
    EXPECT_EQ(StatusText(), "Calendar not updated: no calendar there");
}

// Forget Password removes the keyring's entry of the fields' server and user, and the
// password typed for this run, so that the next publish asks again.
TEST_F(BookAccountsTest, ForgetPasswordRemovesTheKeptPasswordAndTheNextPublishAsks)
{
    ASSERT_EQ(DavClient({"make-calendar", CalendarUrl()}).exitCode, 0);
    ASSERT_EQ(Cli({"accounts", bookPath, "--caldav", CalendarUrl(), "--user", kUser}).exitCode, 0);
    KeepPassword(kPassword);
    OpenWindow(bookPath);
    std::vector<std::string> said;
    seam.OnDialog([&](TDialog& dialog) {
        dialog.ChildWithId(IDC_ACCUSER)->SetWindowText("");
        ClickControl(dialog, IDC_ACCFORGET);
        said.push_back(dialog.ChildWithId(IDC_ACCINFO)->GetWindowText());
        dialog.ChildWithId(IDC_ACCUSER)->SetWindowText(kUser);
        ClickControl(dialog, IDC_ACCFORGET);
        said.push_back(dialog.ChildWithId(IDC_ACCINFO)->GetWindowText());
        return IDCANCEL;
    });
    Run(CM_FILEACCOUNTS);

    EXPECT_EQ(said, (std::vector<std::string>{
                        "Forget Password needs the user and the URL of its server.",
                        "No password of ann is kept for " + server.Origin() + " any more."}));
    const ProgramResult kept =
        RunProgram("/usr/bin/secret-tool", {"lookup", "xdg:schema", "org.datelark.Password",
                                            "server", server.Origin(), "user", kUser});
    EXPECT_EQ(kept.out, "");
    std::string asked;
    seam.OnDialog([&](TDialog& dialog) {
        asked = dialog.ChildWithId(IDC_ACCINFO)->GetWindowText();
        return IDCANCEL;
    });
    SaveWithEntry(10, MakeEntry("Bea", "Berg", 1990, 2, 3));
    NextTickAfterTheServer();
    EXPECT_NE(asked.find("keyring holds none"), std::string::npos) << asked;
    EXPECT_TRUE(CalendarUids().empty());
}

// The test asks the servers with what the fields hold now, the password typed included; OK
// refuses what publish would refuse and keeps the dialog open.
TEST_F(BookAccountsTest, TestConnectionSaysWhatEachUrlIsAndOkRefusesWhatPublishWould)
{
    ASSERT_EQ(DavClient({"make-calendar", CalendarUrl()}).exitCode, 0);
    OpenWindow(bookPath);
    std::string about;
    std::string tested;
    seam.OnDialog([&](TDialog& dialog) {
        about = dialog.ChildWithId(IDC_ACCINFO)->GetWindowText();
        dialog.ChildWithId(IDC_ACCCALDAV)->SetWindowText(CalendarUrl().c_str());
        dialog.ChildWithId(IDC_ACCCARDDAV)->SetWindowText(CalendarUrl().c_str());
        dialog.ChildWithId(IDC_ACCUSER)->SetWindowText(kUser);
        dialog.ChildWithId(IDC_ACCPASSWORD)->SetWindowText(kPassword);
        ClickControl(dialog, IDC_ACCTEST);
        EXPECT_EQ(dialog.ChildWithId(IDC_ACCINFO)->GetWindowText(), "Asking the servers...");
        EXPECT_FALSE(dialog.ChildWithId(IDC_ACCTEST)->IsWindowEnabled());
        tested = AnswerOfTest(dialog);
        EXPECT_TRUE(dialog.ChildWithId(IDC_ACCTEST)->IsWindowEnabled());
        dialog.ChildWithId(IDC_ACCCARDDAV)->SetWindowText("http://dav.example.org/card/");
        ClickControl(dialog, IDOK);
        EXPECT_FALSE(dialog.HasEnded()) << "OK was refused";
        return IDCANCEL;
    });
    seam.AnswerMessage(IDOK);
    Run(CM_FILEACCOUNTS);

    EXPECT_NE(about.find("After each save"), std::string::npos) << about;
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0].text,
              "Address book: plain http:// would send the password unprotected; use https:// "
              "(http:// is only for a server on this machine)");
    EXPECT_EQ(tested, "Calendar: reached.\nAddress book: is a calendar, not an address book");
    EXPECT_EQ(Cli({"accounts", bookPath}).out.find(CalendarUrl()), std::string::npos)
        << "nothing is kept without OK";
}

TEST_F(BookAccountsTest, SaveAsTakesTheAccountsToTheNewFileAndPublishesFromThere)
{
    ASSERT_EQ(DavClient({"make-calendar", CalendarUrl()}).exitCode, 0);
    ASSERT_EQ(Cli({"accounts", bookPath, "--caldav", CalendarUrl(), "--user", kUser}).exitCode, 0);
    OpenWindow(bookPath);
    seam.AnswerFile(IDOK, dir / "moved.dlk");
    Run(CM_FILESAVEAS);
    // No password is kept for the server yet: the person is asked, and declines.
    seam.OnDialog([](TDialog&) { return IDCANCEL; });
    NextTickAfterTheServer();

    EXPECT_NE(Cli({"accounts", dir / "moved.dlk"}).out.find("caldav\t" + CalendarUrl()),
              std::string::npos);
    EXPECT_EQ(Cli({"accounts", bookPath}).out.find(CalendarUrl()), std::string::npos);
    EXPECT_EQ(StatusText(),
              "Calendar not updated: the server asks for a password (File > Accounts)");
    EXPECT_EQ(NotificationTexts().size(), 1u);
}

// In a German session the window says what the settings do and what came of a publish in
// German; the server's own words would stay as the server gave them.
TEST_F(BookAccountsTest, AGermanSessionHearsTheAccountsInGerman)
{
    ASSERT_EQ(StartSessionIn("de_DE.UTF-8"), "de");
    ASSERT_EQ(DavClient({"make-calendar", CalendarUrl()}).exitCode, 0);
    OpenWindow(bookPath);
    std::string about;
    seam.OnDialog([&](TDialog& dialog) {
        about = dialog.ChildWithId(IDC_ACCINFO)->GetWindowText();
        dialog.ChildWithId(IDC_ACCCALDAV)->SetWindowText(CalendarUrl().c_str());
        dialog.ChildWithId(IDC_ACCUSER)->SetWindowText(kUser);
        return IDOK;
    });
    Run(CM_FILEACCOUNTS);
    std::string asked;
    seam.OnDialog([&](TDialog& dialog) {
        asked = dialog.ChildWithId(IDC_ACCINFO)->GetWindowText();
        return IDCANCEL;
    });
    NextTickAfterTheServer();

    EXPECT_EQ(about.rfind("Nach jedem Speichern werden die Ereignisse des Buchs", 0), 0u) << about;
    EXPECT_EQ(Cp1252ToUtf8(asked), server.Origin() +
                                       " verlangt ein Passwort, und der Schlüsselbund der "
                                       "Arbeitsumgebung enthält keines für diesen Benutzer. "
                                       "Geben Sie Benutzer und Passwort ein: Das Passwort wird "
                                       "im Schlüsselbund gespeichert.");
    EXPECT_EQ(StatusText(), "Kalender nicht aktualisiert: der Server verlangt ein Passwort "
                            "(Datei > Konten)");
}

// What the servers answered, and why a publish failed, are German sentences too; only the
// words of the network library stay its own.
TEST_F(BookAccountsTest, AGermanSessionHearsWhyAServerFailedInGerman)
{
    ASSERT_EQ(StartSessionIn("de_DE.UTF-8"), "de");
    ASSERT_EQ(DavClient({"make-calendar", CalendarUrl()}).exitCode, 0);
    OpenWindow(bookPath);
    const auto accounts = [this](const std::string& caldav, bool test) {
        std::string tested;
        seam.OnDialog([&](TDialog& dialog) {
            dialog.ChildWithId(IDC_ACCCALDAV)->SetWindowText(caldav.c_str());
            dialog.ChildWithId(IDC_ACCCARDDAV)->SetWindowText(test ? caldav.c_str() : "");
            dialog.ChildWithId(IDC_ACCUSER)->SetWindowText(kUser);
            dialog.ChildWithId(IDC_ACCPASSWORD)->SetWindowText(kPassword);
            if (test) {
                ClickControl(dialog, IDC_ACCTEST);
                // The window's texts are Windows-1252, where "…" is 0x85.
                tested = AnswerOfTest(dialog, "Die Server werden gefragt \x85");
            }
            return IDOK;
        });
        Run(CM_FILEACCOUNTS);
        NextTickAfterTheServer();
        return tested;
    };

    EXPECT_EQ(Cp1252ToUtf8(accounts(CalendarUrl(), true)),
              "Kalender: erreicht.\nAdressbuch: ist ein Kalender, kein Adressbuch");
    accounts(server.Origin() + "/ann/nothing/", false);
    EXPECT_EQ(Cp1252ToUtf8(StatusText()), "Kalender nicht aktualisiert: dort ist kein Kalender");
    // Port 1 of this machine answers no one.
    accounts("http://127.0.0.1:1/ann/birthdays/", false);
    const std::string unreachable = "Kalender nicht aktualisiert: http://127.0.0.1:1 ist nicht "
                                    "erreichbar: ";
    EXPECT_EQ(Cp1252ToUtf8(StatusText()).rfind(unreachable, 0), 0u) << StatusText();
    // The status line holds what fits of it; the notification, all of it, with the cause in
    // German rather than in libcurl's English.
    ASSERT_FALSE(NotificationTexts().empty());
    EXPECT_EQ(NotificationTexts().back().rfind(StatusText(), 0), 0u) << NotificationTexts().back();
    EXPECT_EQ(NotificationTexts().back(), unreachable + "keine Verbindung zum Server");
}

// No keyring answers on this bus: the window says so and keeps the password for the run, and
// a save is published with it.
TEST_F(BookAccountsTest, WithoutAKeyringThePasswordIsKeptForTheRunAndSaid)
{
    ScopedEnv noBus{"DBUS_SESSION_BUS_ADDRESS", kNoBusAddress};
    ASSERT_EQ(DavClient({"make-calendar", CalendarUrl()}).exitCode, 0);
    OpenWindow(bookPath);
    seam.OnDialog([this](TDialog& dialog) {
        dialog.ChildWithId(IDC_ACCCALDAV)->SetWindowText(CalendarUrl().c_str());
        dialog.ChildWithId(IDC_ACCUSER)->SetWindowText(kUser);
        dialog.ChildWithId(IDC_ACCPASSWORD)->SetWindowText(kPassword);
        return IDOK;
    });
    seam.AnswerMessage(IDOK);
    Run(CM_FILEACCOUNTS);

    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(
        seam.Messages()[0].text.rfind("The password could not go to the desktop's keyring", 0), 0u)
        << seam.Messages()[0].text;
    NextTickAfterTheServer();
    EXPECT_EQ(StatusText(), "Calendar updated: 1 added, 0 changed, 0 deleted.");
    EXPECT_EQ(CalendarUids().size(), 1u);
}

// A save meets a server that asks for a password the keyring lacks: the window asks at the
// first tick no other dialog runs, publishes with the answer and keeps it in the keyring.
TEST_F(BookAccountsTest, APasswordWantedIsAskedForOutsideOtherDialogsAndThePublishMadeAgain)
{
    ASSERT_EQ(DavClient({"make-calendar", CalendarUrl()}).exitCode, 0);
    ASSERT_EQ(Cli({"accounts", bookPath, "--caldav", CalendarUrl(), "--user", kUser}).exitCode, 0);
    OpenWindow(bookPath);
    SaveWithEntry(10, MakeEntry("Bea", "Berg", 1990, 2, 3));
    main->Accounts().WaitIdle();

    // The person has the Configuration dialog open when the news comes: no ask inside it.
    seam.OnDialog([this](TDialog&) {
        seam.FireTimers();
        return IDCANCEL;
    });
    Run(CM_CONFIGURE);
    ASSERT_EQ(DialogsShown(), 1u) << "no dialog opens inside another";

    std::string asked;
    seam.OnDialog([&](TDialog& dialog) {
        EXPECT_EQ(dialog.ResourceId(), IDD_ACCOUNTS);
        asked = dialog.ChildWithId(IDC_ACCINFO)->GetWindowText();
        dialog.ChildWithId(IDC_ACCPASSWORD)->SetWindowText(kPassword);
        return IDOK;
    });
    seam.FireTimers();
    NextTickAfterTheServer();

    EXPECT_EQ(asked.rfind(server.Origin() + " asks for a password, and the desktop's keyring "
                                            "holds none for this user.",
                          0),
              0u)
        << asked;
    EXPECT_EQ(StatusText(), "Calendar updated: 2 added, 0 changed, 0 deleted.");
    EXPECT_EQ(CalendarUids().size(), 2u);
    const ProgramResult kept =
        RunProgram("/usr/bin/secret-tool", {"lookup", "xdg:schema", "org.datelark.Password",
                                            "server", server.Origin(), "user", kUser});
    EXPECT_EQ(kept.out, kPassword);
    EXPECT_TRUE(seam.Notifications().empty());
}

// A publish and a read of the address book on one server both wait for the password: one
// question, and both are made again with the answer.
TEST_F(BookAccountsTest, APublishAndAReadThatBothWantThePasswordAreAskedOnce)
{
    ASSERT_EQ(DavClient({"make-calendar", CalendarUrl()}).exitCode, 0);
    ASSERT_EQ(DavClient({"make-addressbook", ContactsUrl()}).exitCode, 0);
    std::ofstream(dir / "cy.vcf") << "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Cy Cole\r\nN:Cole;Cy;;;\r\n"
                                     "BDAY:1970-01-02\r\nUID:cy\r\nEND:VCARD\r\n";
    ASSERT_EQ(DavClient({"put", ContactsUrl() + "cy.vcf", dir / "cy.vcf"}).exitCode, 0);
    ASSERT_EQ(Cli({"accounts", bookPath, "--caldav", CalendarUrl(), "--carddav", ContactsUrl(),
                   "--user", kUser})
                  .exitCode,
              0);
    OpenWindow(bookPath);
    SaveWithEntry(10, MakeEntry("Bea", "Berg", 1990, 2, 3));
    main->Accounts().WaitIdle();
    main->Accounts().ReadCards(bookPath);
    seam.OnDialog([](TDialog& dialog) {
        dialog.ChildWithId(IDC_ACCPASSWORD)->SetWindowText(kPassword);
        return IDOK;
    });
    NextTickAfterTheServer(); // asked
    NextTickAfterTheServer(); // both made again

    EXPECT_EQ(DialogsShown(), 1u);
    EXPECT_EQ(CalendarUids().size(), 2u);
    EXPECT_EQ(List().GetCount(), 3);
    EXPECT_EQ(NotificationTexts(), (std::vector<std::string>{"1 birthday added from Contacts"}));
}

// Without a keyring: the ask says so, the answer serves this run and goes to no file, and a
// cancelled ask is not repeated at the next save, which only tells of it.
TEST_F(BookAccountsTest, WithoutAKeyringThePasswordIsAskedForAndKeptOnlyForTheRun)
{
    ScopedEnv noBus{"DBUS_SESSION_BUS_ADDRESS", kNoBusAddress};
    ASSERT_EQ(DavClient({"make-calendar", CalendarUrl()}).exitCode, 0);
    ASSERT_EQ(DavClient({"make-addressbook", ContactsUrl()}).exitCode, 0);
    ASSERT_EQ(Cli({"accounts", bookPath, "--caldav", CalendarUrl(), "--carddav", ContactsUrl(),
                   "--user", kUser})
                  .exitCode,
              0);
    OpenWindow(bookPath);

    SaveWithEntry(10, MakeEntry("Bea", "Berg", 1990, 2, 3));
    seam.OnDialog([](TDialog&) { return IDCANCEL; });
    NextTickAfterTheServer();
    SaveWithEntry(11, MakeEntry("Cy", "Cole", 1970, 1, 2));
    NextTickAfterTheServer();
    EXPECT_EQ(DialogsShown(), 1u) << "a cancelled ask is not asked again";
    EXPECT_EQ(NotificationTexts(),
              (std::vector<std::string>{
                  "Calendar not updated: the server asks for a password (File > Accounts)"}));

    // Accounts opened again: the asks start afresh. The daily check meets the address book.
    seam.OnDialog([](TDialog&) { return IDOK; });
    Run(CM_FILEACCOUNTS);
    std::string asked;
    seam.OnDialog([&](TDialog& dialog) {
        asked = dialog.ChildWithId(IDC_ACCINFO)->GetWindowText();
        dialog.ChildWithId(IDC_ACCPASSWORD)->SetWindowText(kPassword);
        return IDOK;
    });
    NextTickAfterTheServer(); // asked
    NextTickAfterTheServer(); // published with the answer
    EXPECT_NE(asked.find("no keyring answers"), std::string::npos) << asked;
    EXPECT_NE(asked.find("only while it runs"), std::string::npos) << asked;
    EXPECT_EQ(StatusText(), "Calendar updated: 3 added, 0 changed, 0 deleted.");
    EXPECT_EQ(CalendarUids().size(), 3u);

    // The same server's address book takes the password kept for the run without a question.
    std::ofstream(dir / "dee.vcf") << "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Dee Dunn\r\n"
                                      "N:Dunn;Dee;;;\r\nBDAY:1971-01-02\r\nUID:dee\r\n"
                                      "END:VCARD\r\n";
    ASSERT_EQ(DavClient({"put", ContactsUrl() + "dee.vcf", dir / "dee.vcf"}).exitCode, 0);
    main->Accounts().ReadCards(bookPath);
    NextTickAfterTheServer();
    EXPECT_EQ(List().GetCount(), 4);
    EXPECT_EQ(DialogsShown(), 3u) << "asked once in all since Accounts";
    std::vector<std::string> files = {bookPath};
    for (const auto& found : std::filesystem::recursive_directory_iterator(configDir.Path())) {
        files.push_back(found.path());
    }
    ASSERT_GE(files.size(), 2u);
    for (const std::string& file : files) {
        EXPECT_EQ(ReadAll(file).find(kPassword), std::string::npos) << file;
    }
}

TEST_F(BookAccountsTest, ASaveIsPublishedInTheBackgroundAndTheLastSaveIsWhatTheCalendarHolds)
{
    ASSERT_EQ(DavClient({"make-calendar", CalendarUrl()}).exitCode, 0);
    ASSERT_EQ(Cli({"accounts", bookPath, "--caldav", CalendarUrl(), "--user", kUser}).exitCode, 0);
    KeepPassword(kPassword);
    OpenWindow(bookPath);

    SaveWithEntry(10, MakeEntry("Bea", "Berg", 1990, 2, 3));
    NextTickAfterTheServer();
    EXPECT_EQ(StatusText(), "Calendar updated: 2 added, 0 changed, 0 deleted.");
    EXPECT_EQ(CalendarUids().size(), 2u);

    // Three saves in a row: at most the first runs before the last, and the calendar ends
    // holding what the last one saved.
    SaveWithEntry(11, MakeEntry("Cy", "Cole", 1970, 1, 2));
    SaveWithEntry(12, MakeEntry("Dee", "Dunn", 1971, 1, 2));
    main->Book().ClearSlot(3);
    Run(CM_FILESAVE);
    NextTickAfterTheServer();
    EXPECT_EQ(CalendarUids().size(), 3u);
    EXPECT_TRUE(seam.Notifications().empty()) << "a publish that succeeds is told in the status";
}

// The second save's publish waits behind the first's when the window closes: both still go.
TEST_F(BookAccountsTest, TheSaveMadeAsTheWindowClosesIsStillPublished)
{
    ASSERT_EQ(DavClient({"make-calendar", CalendarUrl()}).exitCode, 0);
    ASSERT_EQ(Cli({"accounts", bookPath, "--caldav", CalendarUrl(), "--user", kUser}).exitCode, 0);
    KeepPassword(kPassword);
    OpenWindow(bookPath);
    SaveWithEntry(10, MakeEntry("Bea", "Berg", 1990, 2, 3));
    SaveWithEntry(11, MakeEntry("Cy", "Cole", 1970, 1, 2));
    Close();
    EXPECT_EQ(CalendarUids().size(), 3u);
}

TEST_F(BookAccountsTest, AWrongPasswordIsToldOnceAndTriedOnlyAtTheNextSave)
{
    ASSERT_EQ(DavClient({"make-calendar", CalendarUrl()}).exitCode, 0);
    ASSERT_EQ(Cli({"accounts", bookPath, "--caldav", CalendarUrl(), "--user", kUser}).exitCode, 0);
    KeepPassword("not it");
    OpenWindow(bookPath);

    SaveWithEntry(10, MakeEntry("Bea", "Berg", 1990, 2, 3));
    NextTickAfterTheServer();
    SaveWithEntry(11, MakeEntry("Cy", "Cole", 1970, 1, 2));
    NextTickAfterTheServer();
    for (int tick = 0; tick < 5; ++tick) {
        seam.FireTimers();
    }
    main->Accounts().WaitIdle();

    EXPECT_EQ(NotificationTexts(), (std::vector<std::string>{"Calendar not updated: the server "
                                                             "refused the password"}));
    // Two failed logins for each save (curl's empty password, then the keyring's), no more.
    EXPECT_EQ(Count(ReadAll(serverDir / "server/radicale.log"), "Failed login attempt"), 4u);
    EXPECT_TRUE(CalendarUids().empty());
}

TEST_F(BookAccountsTest, ACardAddedOnTheServerArrivesAtTheNextDailyCheck)
{
    ASSERT_EQ(DavClient({"make-addressbook", ContactsUrl()}).exitCode, 0);
    std::ofstream(dir / "cy.vcf") << "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Cy Cole\r\nN:Cole;Cy;;;\r\n"
                                     "BDAY:1970-01-02\r\nUID:cy\r\nEND:VCARD\r\n";
    ASSERT_EQ(DavClient({"put", ContactsUrl() + "cy.vcf", dir / "cy.vcf"}).exitCode, 0);
    ASSERT_EQ(Cli({"accounts", bookPath, "--carddav", ContactsUrl(), "--user", kUser}).exitCode, 0);
    KeepPassword(kPassword);
    std::ofstream(dir / "timer.txt") << "0\n";
    OpenWindow(bookPath);

    seam.FireTimers();
    main->Accounts().WaitIdle();
    EXPECT_EQ(List().GetCount(), 1) << "nothing is read before the check";

    clock.Set(kAfterNoonCheck);
    seam.FireTimers();
    NextTickAfterTheServer();
    EXPECT_EQ(List().GetCount(), 2);
    EXPECT_EQ(NotificationTexts(), (std::vector<std::string>{"1 birthday added from Contacts"}));
    EXPECT_EQ(main->Book().IsModified(), 0) << "a book without changes is saved at once";
    const ProgramResult listed = Cli({"list", bookPath});
    EXPECT_NE(listed.out.find("Cole, Cy"), std::string::npos) << listed.out;
}

} // namespace
