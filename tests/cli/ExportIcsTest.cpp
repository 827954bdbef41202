#include "book/BdayDoc.h"
#include "book/BookFiles.h"
#include "book/Cp1252.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "calendar/Occurrence.h"
#include "cli/RunProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

ProgramResult Cli(const std::vector<std::string>& args)
{
    return RunProgram(DATELARK_CLI, args);
}

// Text in the test is UTF-8; the book holds Windows-1252.
std::string Cp1252(std::string_view utf8)
{
    std::string out;
    EXPECT_TRUE(Utf8ToCp1252(utf8, out)) << utf8;
    return out;
}

BdayEntry MakeEntry(std::string_view first, std::string_view last, DateFields date, char kind,
                    std::string_view notes = {})
{
    BdayEntry entry;
    SetFieldText(entry.firstName, Cp1252(first));
    SetFieldText(entry.lastName, Cp1252(last));
    SetFieldText(entry.notes, Cp1252(notes));
    entry.date = date;
    entry.stamp.SetFromFields(date);
    entry.isCurrent = kind == 'C';
    entry.isHistorical = kind == 'H';
    entry.isAnniversary = kind == 'A';
    return entry;
}

// 255 characters that are two or three bytes each in UTF-8, so that folding meets them.
std::string LongNotes()
{
    std::string notes;
    while (notes.size() < 255) {
        notes += Cp1252("Größe € Ærø, café; ");
    }
    notes.resize(255);
    return notes;
}

struct Planned
{
    int16_t slot;
    BdayEntry entry;
    const char* summary;
    std::string description; // UTF-8
    const char* start;       // the first day of the series
    const char* alarm;       // nullptr: none
};

// Three days' notice; historical persons are not announced.
std::vector<Planned> PlannedEvents()
{
    const std::string longNotes = LongNotes();
    return {
        // clang-format off
        {0, MakeEntry("Ann", "Adams", {1985, 4, 12}, 'C', "Tea, not coffee; no nuts\r\nCall at 9\\10"),
         "Ann Adams's birthday", "Born 12 April 1985\n\nTea, not coffee; no nuts\nCall at 9\\10",
         "1985-04-12", "-P3D"},
        {3, MakeEntry("Leap", "Day", {1996, 2, 29}, 'C'),
         "Leap Day's birthday", "Born 29 February 1996", "1996-02-29", "-P3D"},
        {4, MakeEntry("Julia", "Caesaris", {-44, 3, 15}, 'H'),
         "Julia Caesaris's birthday", "Born 15 March -44 (45 BC)", "0001-03-15", nullptr},
        {5, MakeEntry("Zero", "Leap", {0, 2, 29}, 'C', "Year unknown"),
         "Zero Leap's birthday", "Born 29 February 0 (1 BC)\n\nYear unknown", "0004-02-29", "-P3D"},
        {7, MakeEntry("Wedding", "Brown & Lee", {1990, 5, 5}, 'A', "Hall; 5 p.m., garden"),
         "Wedding Brown & Lee anniversary", "Since 5 May 1990\n\nHall; 5 p.m., garden",
         "1990-05-05", "-P3D"},
        {9, MakeEntry("ÀÉÎÕÜàéîõüÇçÑñÅåØøß", "Ünterschütz-Ødegård", {1970, 1, 1}, 'C', Cp1252ToUtf8(longNotes)),
         "ÀÉÎÕÜàéîõüÇçÑñÅåØøß Ünterschütz-Ødegård's birthday",
         "Born 1 January 1970\n\n" + Cp1252ToUtf8(longNotes), "1970-01-01", "-P3D"},
        {30, MakeEntry("Leap", "Common", {1999, 2, 29}, 'C'),
         "Leap Common's birthday", "Born 29 February 1999", "2000-02-29", "-P3D"},
        {40, MakeEntry("No", "Kind", {2000, 6, 1}, '-'),
         "No Kind anniversary", "Since 1 June 2000", "2000-06-01", nullptr},
        // clang-format on
    };
}

constexpr int16_t kUndatedSlot = 20;

std::string IsoDate(int32_t dayNumber)
{
    using namespace std::chrono;
    const year_month_day date{sys_days{days{int64_t{dayNumber} - kUnixEpochDay}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string Json(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The day the reminder gives each event in the next ten years and in 2100, a common year that
// a rule counting every fourth year a leap year would get wrong.
std::string ExpectedJson(const std::vector<Planned>& planned)
{
    std::vector<int32_t> years;
    for (int32_t year = CurrentLocalYear(); year < CurrentLocalYear() + 10; ++year) {
        years.push_back(year);
    }
    years.push_back(2100);
    std::string json = "[";
    for (const Planned& item : planned) {
        json += json.size() > 1 ? ",\n" : "\n";
        json +=
            "{\"summary\": " + Json(item.summary) + ", \"description\": " + Json(item.description) +
            ", \"start\": " + Json(item.start) +
            ", \"alarm\": " + (item.alarm != nullptr ? Json(item.alarm) : "null") + ", \"days\": {";
        for (const int32_t year : years) {
            int32_t day = 0;
            EXPECT_TRUE(OccurrenceDay(year, item.entry.date.month, item.entry.date.day, day));
            json += (year == years.front() ? "\"" : ", \"") + std::to_string(year) +
                    "\": " + Json(IsoDate(day));
        }
        json += "}}";
    }
    return json + "\n]\n";
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

// The UID lines of a calendar in the order of its events.
std::vector<std::string> UidsOf(const std::string& calendar)
{
    std::vector<std::string> uids;
    for (size_t at = calendar.find("\nUID:"); at != std::string::npos;
         at = calendar.find("\nUID:", at + 1)) {
        uids.push_back(calendar.substr(at + 5, calendar.find('\r', at) - at - 5));
    }
    return uids;
}

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class ExportIcs : public testing::Test
{
protected:
    void SetUp() override
    {
        BookSettings settings;
        settings.daysAhead = 3;
        settings.notifyHistorical = 0;
        book.SetSettings(settings);
        for (const Planned& item : PlannedEvents()) {
            book.StoreEntry(item.slot, item.entry);
        }
        book.StoreEntry(kUndatedSlot, MakeEntry("Bad", "Date", {1999, 4, 31}, 'C'));
        ASSERT_EQ(book.Save(BookPath()), 1);
    }

    std::string BookPath() const { return dir / "book.dlk"; }

    std::string Export()
    {
        const ProgramResult result = Cli({"export-ics", BookPath()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }

    TempDir dir;
    BdayDoc book;
};

} // namespace

TEST_F(ExportIcs, IndependentReadersFindTheDaysTheReminderUses)
{
    const std::string calendar = dir / "book.ics";
    const ProgramResult result = Cli({"export-ics", BookPath(), "-o", calendar});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "datelark-cli: slot 20 left out: its month and day make no date\n");

    WriteText(dir / "expected.json", ExpectedJson(PlannedEvents()));
    const ProgramResult check =
        RunProgram(DATELARK_PYTHON, {CHECK_ICS, calendar, dir / "expected.json"});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    EXPECT_EQ(check.out, "8 events read, 0 problems\n") << check.err;
}

TEST_F(ExportIcs, LongLinesAreFoldedWithoutSplittingACharacter)
{
    const std::string calendar = Export();
    EXPECT_NE(calendar.find("\r\n "), std::string::npos);
    // A fold inside a UTF-8 sequence would leave a continuation byte at the start of a line.
    for (size_t at = calendar.find("\r\n "); at != std::string::npos;
         at = calendar.find("\r\n ", at + 1)) {
        EXPECT_NE(static_cast<unsigned char>(calendar[at + 3]) & 0xC0, 0x80) << at;
    }
}

TEST_F(ExportIcs, WithoutAFileTheCalendarGoesToStdout)
{
    const std::string calendar = Export();
    EXPECT_EQ(calendar.rfind("BEGIN:VCALENDAR\r\nPRODID:-//Datelark//datelark-cli 1.0//EN\r\n"
                             "VERSION:2.0\r\n",
                             0),
              0u);
    EXPECT_EQ(calendar.substr(calendar.size() - 15), "END:VCALENDAR\r\n");
    EXPECT_EQ(UidsOf(calendar).size(), 8u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"book.dlk"});
}

TEST_F(ExportIcs, UidsStayWhenNotesOrSettingsChangeAndFollowTheNames)
{
    const std::vector<std::string> before = UidsOf(Export());
    ASSERT_EQ(before.size(), 8u);
    EXPECT_EQ(UidsOf(Export()), before);

    BdayEntry entry;
    int16_t slot = 0;
    ASSERT_EQ(book.GetEntry(EntryQuery::At, slot, entry), 1);
    SetFieldText(entry.notes, "Other notes");
    book.StoreEntry(slot, entry);
    BookSettings settings;
    book.GetSettings(settings);
    settings.daysAhead = 9;
    book.SetSettings(settings);
    ASSERT_EQ(book.Save(BookPath()), 1);
    EXPECT_EQ(UidsOf(Export()), before);

    SetFieldText(entry.firstName, "Anne");
    book.StoreEntry(slot, entry);
    ASSERT_EQ(book.Save(BookPath()), 1);
    const std::vector<std::string> renamed = UidsOf(Export());
    ASSERT_EQ(renamed.size(), 8u);
    EXPECT_NE(renamed[0], before[0]);
    EXPECT_EQ(std::vector<std::string>(renamed.begin() + 1, renamed.end()),
              std::vector<std::string>(before.begin() + 1, before.end()));
}

TEST_F(ExportIcs, ReplacesAnOldCalendarWholeKeepingItsModeAndLink)
{
    WriteText(dir / "old.ics", "old");
    chmod((dir / "old.ics").c_str(), 0640);
    ASSERT_EQ(symlink("old.ics", (dir / "link.ics").c_str()), 0);
    const ProgramResult result = Cli({"export-ics", BookPath(), "-o", dir / "link.ics"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadText(dir / "old.ics").rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    EXPECT_EQ(ModeOf(dir / "old.ics"), 0640u);
    struct stat info = {};
    ASSERT_EQ(lstat((dir / "link.ics").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"book.dlk", "link.ics", "old.ics"}));
}

TEST_F(ExportIcs, ABadTargetIsOneLineOnStderrAndLeavesNothingBehind)
{
    ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
    struct Case
    {
        const char* name;
        std::string target;
        const char* reason;
    };
    const Case cases[] = {
        // clang-format off
        {"a directory",          dir / "folder",            "Is a directory"},
        {"a missing directory",  dir / "missing/book.ics",  "No such file or directory"},
        {"below a plain file",   dir / "book.dlk/book.ics", "Not a directory"},
        {"the book itself",      BookPath(),                "is the book itself"},
        // clang-format on
    };
    const std::vector<uint8_t> bookBytes = ReadBytes(BookPath());
    for (const Case& c : cases) {
        const ProgramResult result = Cli({"export-ics", BookPath(), "-o", c.target});
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
        EXPECT_EQ(result.err.rfind("datelark-cli: " + c.target + ": ", 0), 0u)
            << c.name << ": " << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << c.name << ": " << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << c.name;
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"book.dlk", "folder"})) << c.name;
        EXPECT_TRUE(std::filesystem::is_empty(dir / "folder")) << c.name;
        EXPECT_EQ(ReadBytes(BookPath()), bookBytes) << c.name;
    }
}

TEST_F(ExportIcs, EveryNoticeTheBookCanHoldAlarmsBeforeTheEvent)
{
    for (const uint16_t daysAhead : {0, 7, 24'855, 24'856, 65'535}) {
        BookSettings settings;
        book.GetSettings(settings);
        settings.daysAhead = daysAhead;
        book.SetSettings(settings);
        ASSERT_EQ(book.Save(BookPath()), 1);
        const std::string calendar = Export();
        const std::string trigger = daysAhead == 0
                                        ? "TRIGGER:PT0S\r\n"
                                        : "TRIGGER:-P" + std::to_string(daysAhead) + "D\r\n";
        EXPECT_EQ(Count(calendar, trigger), 6) << daysAhead;
        EXPECT_EQ(Count(calendar, "TRIGGER:"), 6) << daysAhead;
    }
}

TEST(ExportIcsArguments, MistakesAreUsageErrors)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        // clang-format off
        {"no book",        {"export-ics"},                       "export-ics: missing BOOK"},
        {"-o at the end",  {"export-ics", "b.dlk", "-o"},        "option '-o' needs a file name"},
        {"unknown option", {"export-ics", "b.dlk", "--utc"},     "unknown option '--utc'"},
        {"two books",      {"export-ics", "a.dlk", "b.dlk"},     "unexpected argument 'b.dlk'"},
        // clang-format on
    };
    for (const Case& c : cases) {
        const ProgramResult result = Cli(c.args);
        EXPECT_EQ(result.exitCode, 2) << c.name;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.name << ": " << result.err;
    }
}
