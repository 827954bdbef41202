// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BdayDoc.h"
#include "book/BookFiles.h"
#include "cli/ClosedPort.h"
#include "cli/IcsExpectations.h"
#include "cli/RadicaleServer.h"
#include "cli/RunProgram.h"
#include "cli/ScopedEnv.h"
#include "cli/UsageErrors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <netinet/in.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <vector>

namespace {

constexpr const char* kUser = "ann";
constexpr const char* kPassword = "Tr0ub4dor-and-3";

ProgramResult Cli(const std::vector<std::string>& args)
{
    return RunProgram(DATELARK_CLI, args);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// "added", the UID and the summary of each line of a publish.
struct Written
{
    std::string what;
    std::string uid;
    std::string summary;
    bool operator==(const Written&) const = default;
};

std::vector<Written> WrittenBy(const ProgramResult& result)
{
    std::vector<Written> written;
    for (const std::string& line : Lines(result.out)) {
        const size_t first = line.find('\t');
        const size_t second = line.find('\t', first + 1);
        written.push_back({line.substr(0, first), line.substr(first + 1, second - first - 1),
                           second == std::string::npos ? "" : line.substr(second + 1)});
    }
    return written;
}

class Publish : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(server.Port(), 0) << "Radicale did not start";
        BookSettings settings;
        settings.daysAhead = 3;
        settings.notifyHistorical = 0;
        book.SetSettings(settings);
        for (const Planned& item : planned) {
            book.StoreEntry(item.slot, item.entry);
        }
        book.StoreEntry(20, MakeEntry("Bad", "Date", {1999, 4, 31}, 'C'));
        SaveBook();
    }

    void SaveBook() { ASSERT_EQ(book.Save(BookPath()), 1); }
    std::string BookPath() const { return dir / "book.dlk"; }
    std::string CalendarUrl() const { return server.Origin() + "/ann/birthdays/"; }

    ProgramResult PublishBook(std::vector<std::string> extra = {})
    {
        std::vector<std::string> args = {"publish",     BookPath(), "--caldav",
                                         CalendarUrl(), "--user",   kUser};
        args.insert(args.end(), extra.begin(), extra.end());
        ProgramResult result = Cli(args);
        EXPECT_EQ(result.out.find(kPassword), std::string::npos);
        EXPECT_EQ(result.err.find(kPassword), std::string::npos);
        return result;
    }

    ProgramResult DavClient(const std::vector<std::string>& args)
    {
        std::vector<std::string> all = {DAV_CLIENT};
        all.insert(all.end(), args.begin(), args.end());
        return RunProgram(DATELARK_PYTHON, all);
    }

    // UID to ETag of every event the calendar holds, as an independent client reads them;
    // the events themselves go to readback.ics.
    std::map<std::string, std::string> ReadBack()
    {
        const ProgramResult result = DavClient({"read", CalendarUrl(), dir / "readback.ics"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::map<std::string, std::string> etags;
        for (const std::string& line : Lines(result.out)) {
            etags[line.substr(0, line.find('\t'))] = line.substr(line.find('\t') + 1);
        }
        return etags;
    }

    // What check_ics.py finds in the calendar read back against the events planned.
    std::string CheckReadBack()
    {
        ReadBack();
        WriteText(dir / "expected.json", ExpectedJson(planned));
        const ProgramResult check =
            RunProgram(DATELARK_PYTHON, {CHECK_ICS, dir / "readback.ics", dir / "expected.json"});
        return check.out + check.err;
    }

    void PutForeignEvent(const std::string& uid)
    {
        WriteText(dir / "foreign.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n"
                                       "BEGIN:VEVENT\r\nUID:" +
                                           uid +
                                           "\r\nDTSTAMP:20240101T000000Z\r\n"
                                           "DTSTART;VALUE=DATE:20240601\r\nSUMMARY:Party\r\n"
                                           "END:VEVENT\r\nEND:VCALENDAR\r\n");
        const ProgramResult put = DavClient({"put-event", CalendarUrl(), dir / "foreign.ics"});
        ASSERT_EQ(put.exitCode, 0) << put.err;
    }

    TempDir dir;
    RadicaleServer server{MakeFolder(dir, "server"), kUser, kPassword};
    ScopedEnv password{"DATELARK_PASSWORD", kPassword};
    ScopedEnv clientUser{"DAV_USER", kUser};
    ScopedEnv clientPassword{"DAV_PASSWORD", kPassword};
    // The book ids a publish keeps, away from the user's own configuration.
    TempDir configDir;
    ScopedEnv config{"XDG_CONFIG_HOME", configDir.Path().c_str()};
    std::vector<Planned> planned = PlannedEvents();
    BdayDoc book;
};

} // namespace

TEST_F(Publish, AFirstPublishPutsEveryEventOnTheRemindersDays)
{
    const ProgramResult result = PublishBook({"--create"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<Written> written = WrittenBy(result);
    ASSERT_EQ(written.size(), planned.size()) << result.out;
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].what, "added");
        EXPECT_EQ(written[i].summary, planned[i].summary);
    }
    EXPECT_EQ(result.err, "datelark-cli: " + CalendarUrl() +
                              ": a new calendar was made\n"
                              "datelark-cli: slot 20 left out: its month and day make no date\n");
    EXPECT_EQ(CheckReadBack(), "8 events read, 0 problems\n");
}

TEST_F(Publish, ASecondPublishOfTheSameBookWritesNothing)
{
    ASSERT_EQ(PublishBook({"--create"}).exitCode, 0);
    const std::map<std::string, std::string> before = ReadBack();
    ASSERT_EQ(before.size(), planned.size());

    const ProgramResult again = PublishBook();
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(ReadBack(), before);
}

TEST_F(Publish, AnEditADeletionAndAnAdditionAreWhatIsWritten)
{
    const ProgramResult first = PublishBook({"--create"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::vector<Written> added = WrittenBy(first);
    const std::map<std::string, std::string> before = ReadBack();

    // Slot 0 gets other notes (same UID), slot 3 goes, slot 50 comes.
    planned[0].entry = MakeEntry("Ann", "Adams", {1985, 4, 12}, 'C', "Now tea and cake");
    planned[0].description = "Born 12 April 1985\n\nNow tea and cake";
    book.StoreEntry(0, planned[0].entry);
    book.ClearSlot(3);
    planned.erase(planned.begin() + 1);
    const Planned newcomer = {50,
                              MakeEntry("Bea", "Berg", {2000, 2, 29}, 'C'),
                              "Bea Berg's birthday",
                              "Born 29 February 2000",
                              "2000-02-29",
                              "-P2DT12H"};
    book.StoreEntry(newcomer.slot, newcomer.entry);
    planned.push_back(newcomer);
    SaveBook();

    const ProgramResult second = PublishBook();
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::vector<Written> written = WrittenBy(second);
    ASSERT_EQ(written.size(), 3u) << second.out;
    EXPECT_EQ(written[0], (Written{"changed", added[0].uid, "Ann Adams's birthday"}));
    EXPECT_EQ(written[1].what, "added");
    EXPECT_EQ(written[1].summary, "Bea Berg's birthday");
    EXPECT_EQ(written[2], (Written{"deleted", added[1].uid, "Leap Day's birthday"}));

    std::map<std::string, std::string> after = ReadBack();
    EXPECT_NE(after[added[0].uid], before.at(added[0].uid));
    EXPECT_EQ(after.count(added[1].uid), 0u);
    EXPECT_EQ(after.count(written[1].uid), 1u);
    for (size_t i = 2; i < added.size(); ++i) {
        EXPECT_EQ(after[added[i].uid], before.at(added[i].uid)) << added[i].summary;
    }
    EXPECT_EQ(CheckReadBack(), "8 events read, 0 problems\n");
}

TEST_F(Publish, EventsOfOtherProgramsAreLeftAlone)
{
    ASSERT_EQ(PublishBook({"--create"}).exitCode, 0);
    PutForeignEvent("party-2024@example.org");
    PutForeignEvent("look-alike@datelark.example.org");
    const std::map<std::string, std::string> before = ReadBack();
    ASSERT_EQ(before.size(), planned.size() + 2);

    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        book.ClearSlot(slot);
    }
    SaveBook();
    const ProgramResult emptied = PublishBook();
    ASSERT_EQ(emptied.exitCode, 0) << emptied.err;
    const std::vector<Written> written = WrittenBy(emptied);
    EXPECT_EQ(written.size(), planned.size());
    for (const Written& one : written) {
        EXPECT_EQ(one.what, "deleted") << one.uid;
    }
    const std::map<std::string, std::string> after = ReadBack();
    EXPECT_EQ(after,
              (std::map<std::string, std::string>{
                  {"look-alike@datelark.example.org", before.at("look-alike@datelark.example.org")},
                  {"party-2024@example.org", before.at("party-2024@example.org")}}));
}

// The same entry in both books makes two events, each book's own.
TEST_F(Publish, TwoBooksInOneCalendarKeepEachOthersEvents)
{
    ASSERT_EQ(PublishBook({"--create"}).exitCode, 0);
    const std::map<std::string, std::string> first = ReadBack();
    BdayDoc other;
    other.StoreEntry(planned[0].slot, planned[0].entry);
    other.StoreEntry(40, MakeEntry("Cy", "Cole", {1990, 7, 1}, 'C'));
    const std::string otherPath = dir / "other.dlk";
    ASSERT_EQ(other.Save(otherPath), 1);
    auto publishOther = [&] {
        return Cli({"publish", otherPath, "--caldav", CalendarUrl(), "--user", kUser});
    };

    const ProgramResult added = publishOther();
    ASSERT_EQ(added.exitCode, 0) << added.err;
    ASSERT_EQ(WrittenBy(added).size(), 2u) << added.out;
    for (const Written& one : WrittenBy(added)) {
        EXPECT_EQ(one.what, "added");
        EXPECT_EQ(first.count(one.uid), 0u) << one.summary;
    }
    EXPECT_EQ(ReadBack().size(), first.size() + 2);

    other.ClearSlot(planned[0].slot);
    other.ClearSlot(40);
    ASSERT_EQ(other.Save(otherPath), 1);
    const ProgramResult emptied = publishOther();
    ASSERT_EQ(emptied.exitCode, 0) << emptied.err;
    EXPECT_EQ(WrittenBy(emptied).size(), 2u) << emptied.out;
    EXPECT_EQ(ReadBack(), first);
    EXPECT_EQ(PublishBook().out, "") << "the first book still finds all its own";
}

TEST_F(Publish, EachEventNamesTheBookItWasPublishedFor)
{
    const ProgramResult published = PublishBook({"--create"});
    ASSERT_EQ(published.exitCode, 0);
    const ProgramResult exported = Cli({"export-ics", BookPath()});
    for (const Written& one : WrittenBy(published)) {
        EXPECT_NE(exported.out.find("UID:" + one.uid + "\r\n"), std::string::npos)
            << "an export of a published book keeps the UIDs: " << one.uid;
    }
    const ProgramResult shown = Cli({"accounts", BookPath()});
    const std::string id = shown.out.substr(3, shown.out.find('\n') - 3);
    ASSERT_EQ(id.size(), 32u) << shown.out;
    ReadBack();
    const std::string events = ReadText(dir / "readback.ics");
    size_t named = 0;
    for (size_t at = events.find("X-DATELARK-BOOK:" + id); at != std::string::npos;
         at = events.find("X-DATELARK-BOOK:" + id, at + 1)) {
        ++named;
    }
    EXPECT_EQ(named, planned.size()) << events;
}

TEST_F(Publish, ADryRunListsWhatItWouldWriteAndWritesNothing)
{
    const ProgramResult none = PublishBook({"--create", "--dry-run"});
    ASSERT_EQ(none.exitCode, 0) << none.err;
    EXPECT_EQ(WrittenBy(none).size(), planned.size());
    EXPECT_NE(none.err.find(": a new calendar would be made\n"), std::string::npos) << none.err;
    EXPECT_EQ(DavClient({"read", CalendarUrl(), dir / "readback.ics"}).exitCode, 1)
        << "no calendar was made";
    EXPECT_FALSE(std::filesystem::exists(configDir / "datelark/accounts.conf"))
        << "a dry run keeps no book id either";

    const ProgramResult first = PublishBook({"--create"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::vector<Written> added = WrittenBy(first);
    const std::map<std::string, std::string> before = ReadBack();
    book.StoreEntry(0, MakeEntry("Ann", "Adams", {1985, 4, 12}, 'C', "Now tea and cake"));
    book.ClearSlot(3);
    book.StoreEntry(50, MakeEntry("Bea", "Berg", {2000, 2, 29}, 'C'));
    SaveBook();

    const ProgramResult dry = PublishBook({"--dry-run"});
    ASSERT_EQ(dry.exitCode, 0) << dry.err;
    const std::vector<Written> listed = WrittenBy(dry);
    ASSERT_EQ(listed.size(), 3u) << dry.out;
    EXPECT_EQ(listed[0], (Written{"change", added[0].uid, "Ann Adams's birthday"}));
    EXPECT_EQ(listed[1].what, "add");
    EXPECT_EQ(listed[1].summary, "Bea Berg's birthday");
    EXPECT_EQ(listed[2], (Written{"delete", added[1].uid, "Leap Day's birthday"}));
    EXPECT_EQ(ReadBack(), before);

    const ProgramResult real = PublishBook();
    ASSERT_EQ(real.exitCode, 0) << real.err;
    ASSERT_EQ(WrittenBy(real).size(), 3u);
    EXPECT_EQ(WrittenBy(real)[1].uid, listed[1].uid) << "the dry run named the UID it adds";
}

// What an older version published, before books had ids: export-ics still writes the events so.
TEST_F(Publish, AnOlderVersionsEventOfTheBookIsReplacedAndAnyOtherKept)
{
    ASSERT_EQ(PublishBook({"--create"}).exitCode, 0);
    BdayDoc one;
    one.StoreEntry(planned[2].slot, planned[2].entry);
    BdayDoc stranger;
    stranger.StoreEntry(7, MakeEntry("Dee", "Dunn", {1970, 1, 2}, 'C'));
    for (const auto& [name, source] : {std::pair{"one", &one}, std::pair{"stranger", &stranger}}) {
        ASSERT_EQ(source->Save(dir / (std::string(name) + ".dlk")), 1);
        ASSERT_EQ(Cli({"export-ics", dir / (std::string(name) + ".dlk"), "-o",
                       dir / (std::string(name) + ".ics")})
                      .exitCode,
                  0);
        const ProgramResult put =
            DavClient({"put-event", CalendarUrl(), dir / (std::string(name) + ".ics")});
        ASSERT_EQ(put.exitCode, 0) << put.err;
    }
    const std::map<std::string, std::string> before = ReadBack();
    ASSERT_EQ(before.size(), planned.size() + 2);

    const ProgramResult result = PublishBook();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<Written> written = WrittenBy(result);
    ASSERT_EQ(written.size(), 1u) << result.out;
    EXPECT_EQ(written[0].what, "deleted");
    EXPECT_EQ(written[0].summary, planned[2].summary);
    const std::map<std::string, std::string> after = ReadBack();
    EXPECT_EQ(after.size(), planned.size() + 1) << "the stranger's event stays";
    EXPECT_EQ(after.count(written[0].uid), 0u);
}

TEST_F(Publish, ARefusedWriteIsReportedAndALaterRunFinishesTheWork)
{
    const ProgramResult first = PublishBook({"--create"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::vector<Written> added = WrittenBy(first);

    // Another program puts an event of its own where the book's first one lived: the book's
    // event is then missing, and its new object would overwrite the other program's.
    const std::string taken = CalendarUrl() + added[0].uid.substr(0, 16) + "%40datelark.ics";
    ASSERT_EQ(DavClient({"delete", taken}).exitCode, 0);
    WriteText(dir / "squatter.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n"
                                    "BEGIN:VEVENT\r\nUID:squatter@example.org\r\n"
                                    "DTSTAMP:20240101T000000Z\r\nDTSTART;VALUE=DATE:20240601\r\n"
                                    "SUMMARY:Mine\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    ASSERT_EQ(DavClient({"put", taken, dir / "squatter.ics", "text/calendar"}).exitCode, 0);
    planned[1].entry = MakeEntry("Leap", "Day", {1996, 2, 29}, 'C', "Cake on the 28th");
    planned[1].description = "Born 29 February 1996\n\nCake on the 28th";
    book.StoreEntry(planned[1].slot, planned[1].entry);
    SaveBook();

    const ProgramResult refused = PublishBook();
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(WrittenBy(refused),
              (std::vector<Written>{{"changed", added[1].uid, "Leap Day's birthday"}}));
    const std::vector<std::string> errors = Lines(refused.err);
    ASSERT_EQ(errors.size(), 3u) << refused.err;
    EXPECT_EQ(errors[0], "datelark-cli: not added: " + added[0].uid +
                             "\tAnn Adams's birthday: changed on the server since it was read "
                             "(412 Precondition Failed)");
    EXPECT_EQ(errors[1], "datelark-cli: " + CalendarUrl() +
                             ": 1 of 2 changes written; the calendar does not hold the book yet: "
                             "run publish again");

    ASSERT_EQ(DavClient({"delete", taken}).exitCode, 0);
    const ProgramResult finished = PublishBook();
    EXPECT_EQ(finished.exitCode, 0) << finished.err;
    EXPECT_EQ(WrittenBy(finished),
              (std::vector<Written>{{"added", added[0].uid, "Ann Adams's birthday"}}));
    EXPECT_EQ(CheckReadBack(), "8 events read, 0 problems\n");
}

TEST_F(Publish, FailuresEndWithOneLineThatSaysWhy)
{
    ASSERT_EQ(PublishBook({"--create"}).exitCode, 0);
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ann/b/";
    struct Case
    {
        const char* name;
        const char* password;
        std::string url;
        std::string message;
    };
    const Case cases[] = {
        // clang-format off
        {"a wrong password",      "wrong", CalendarUrl(),
         CalendarUrl() + ": the server refused the user name or password (401 Unauthorized)"},
        {"a missing collection",  kPassword, server.Origin() + "/ann/missing/",
         server.Origin() + "/ann/missing/: no calendar there; --create makes one"},
        {"no server",             kPassword, closed,
         closed + ": cannot reach http://127.0.0.1:"},
        // clang-format on
    };
    for (const Case& c : cases) {
        ScopedEnv thisPassword("DATELARK_PASSWORD", c.password);
        const ProgramResult result =
            Cli({"publish", BookPath(), "--caldav", c.url, "--user", kUser});
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
        EXPECT_EQ(result.err.rfind("datelark-cli: " + c.message, 0), 0u)
            << c.name << ": " << result.err;
        EXPECT_EQ(Lines(result.err).size(), 1u) << c.name << ": " << result.err;
        EXPECT_EQ(result.err.find(c.password), std::string::npos) << c.name;
    }
    EXPECT_EQ(ReadBack().size(), planned.size());
}

TEST_F(Publish, TheNetrcFileCanGiveTheUserAndPassword)
{
    const std::string home = MakeFolder(dir, "home");
    WriteText(home + "/.netrc",
              "machine 127.0.0.1 login ann password " + std::string(kPassword) + "\n");
    chmod((home + "/.netrc").c_str(), 0600);
    ScopedEnv noPassword("DATELARK_PASSWORD", nullptr);
    ScopedEnv homeFolder("HOME", home.c_str());
    const ProgramResult result =
        Cli({"publish", BookPath(), "--caldav", CalendarUrl(), "--create"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadBack().size(), planned.size());
}

TEST_F(Publish, OnlyTheCommandsThatTalkToAServerLoadLibcurlAndLibxml2)
{
    // The dynamic loader names every library it loads.
    ScopedEnv trace("LD_DEBUG", "libs");
    const ProgramResult list = Cli({"list", BookPath()});
    ASSERT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.err.find("libcurl"), std::string::npos);
    EXPECT_EQ(list.err.find("libxml2"), std::string::npos);
    EXPECT_EQ(list.err.find("libsecret"), std::string::npos);
    const ProgramResult published = PublishBook({"--create"});
    EXPECT_EQ(published.exitCode, 0);
    EXPECT_NE(published.err.find("libcurl.so.4"), std::string::npos);
    EXPECT_NE(published.err.find("libxml2.so.2"), std::string::npos);
    EXPECT_EQ(published.err.find("libsecret"), std::string::npos) << "a password given is not "
                                                                     "looked for";
}

TEST(PublishSecurity, AServerWhoseCertificateIsNotTrustedIsNotTalkedTo)
{
    TempDir dir;
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").c_str());
    const std::string certificate = dir / "server.pem";
    const std::string key = dir / "server.key";
    const ProgramResult made = RunProgram(
        "/usr/bin/openssl",
        {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
         "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    RadicaleServer server(MakeFolder(dir, "server"), kUser, kPassword, {certificate, key});
    ASSERT_NE(server.Port(), 0);
    ScopedEnv password("DATELARK_PASSWORD", kPassword);
    const std::string url = server.Origin("https") + "/ann/birthdays/";
    const ProgramResult result =
        Cli({"publish", DATELARK_SAMPLE_BOOK, "--caldav", url, "--user", kUser, "--create"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.rfind("datelark-cli: " + url + ": cannot reach", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("certificate"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find(kPassword), std::string::npos);
}

TEST(PublishArguments, MistakesAreUsageErrorsThatRepeatNoPassword)
{
    TempDir dir;
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").c_str());
    const std::vector<UsageError> mistakes = {
        // clang-format off
        {"no URL",            {"publish", "b.dlk"},
         "publish: missing --caldav URL, and the book's accounts name no calendar"},
        {"no book",           {"publish", "--caldav", "https://h/c/"}, "publish: missing BOOK"},
        {"a password in it",  {"publish", "b.dlk", "--caldav", "https://ann:hunter2@h/c/"},
         "publish: the URL holds a user name or password, which a URL shows to anyone who sees it; "
         "give the user with --user and the password in DATELARK_PASSWORD or ~/.netrc"},
        {"plain http afar",   {"publish", "b.dlk", "--caldav", "http://dav.example.org/c/"},
         "publish: http://dav.example.org/c/: plain http:// would send the password and the book "
         "unprotected; use https:// (http:// is only for a server on this machine)"},
        {"another scheme",    {"publish", "b.dlk", "--caldav", "ftp://h/c/"},
         "publish: the URL is not an http:// or https:// URL"},
        {"a flag with value", {"publish", "b.dlk", "--caldav", "https://h/c/", "--create=yes"},
         "publish: option '--create' takes no value"},
        // clang-format on
    };
    ExpectUsageErrors(mistakes, Cli);
    for (const UsageError& mistake : mistakes) {
        EXPECT_EQ(Cli(mistake.args).err.find("hunter2"), std::string::npos) << mistake.name;
    }
}
