// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "book/EntryDate.h"
#include "cli/JsonOutput.h"
#include "cli/RunProgram.h"
#include "cli/UsageErrors.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

ProgramResult Cli(const std::vector<std::string>& args)
{
    return RunProgram(DATELARK_CLI, args);
}

const std::vector<std::string> kCommandNames = {
    "list",           "due",     "upcoming", "missed",   "stats", "export-ics", "import-vcard",
    "import-carddav", "publish", "accounts", "autostart"};

// The commands --help lists, made from the companion's one table of them: each name with its
// operands as the usage text shows them.
std::map<std::string, std::string> HelpCommands()
{
    std::map<std::string, std::string> commands;
    const std::string help = Cli({"--help"}).out;
    const std::regex row("^  ([a-z-]+) (.+)$");
    std::istringstream lines(help.substr(help.find("\nCommands ") + 1));
    std::string line;
    std::getline(lines, line); // the heading
    while (std::getline(lines, line) && !line.empty()) {
        std::smatch match;
        if (std::regex_match(line, match, row)) {
            commands[match[1]] = match[2];
        }
    }
    return commands;
}

std::string ReadSourceFile(const std::string& path)
{
    std::ifstream in(std::string(DATELARK_SOURCE_DIR) + "/" + path);
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text of a man page's font line (.B, .BI, .IB ...), its italic parts, the operands, in
// capitals as the usage text writes them. .B parts are words; the alternating macros join
// theirs without a space.
std::string ManLineText(const std::string& line)
{
    const std::string macro = line.substr(1, line.find(' ') - 1);
    std::vector<std::string> parts;
    for (size_t at = line.find(' '); at < line.size();) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string::npos) {
            break;
        }
        const bool quoted = line[at] == '"';
        const size_t end = quoted ? line.find('"', at + 1) : line.find(' ', at);
        parts.push_back(line.substr(at + (quoted ? 1 : 0), end - at - (quoted ? 1 : 0)));
        at = end == std::string::npos ? end : end + 1;
    }
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        char font = macro[i % macro.size()];
        const std::string& part = parts[i];
        for (size_t j = 0; j < part.size(); ++j) {
            if (part.compare(j, 2, "\\f") == 0 && j + 2 < part.size()) {
                font = part[j + 2];
                j += 2;
            } else if (part.compare(j, 2, "\\-") == 0) {
                text += '-';
                ++j;
            } else {
                text += font == 'I' ? static_cast<char>(std::toupper(part[j])) : part[j];
            }
        }
        text += macro.size() == 1 && i + 1 < parts.size() ? " " : "";
    }
    return text;
}

// The man page's entries under COMMANDS as the usage text would write them, the entries of one
// command joined by " | ".
std::map<std::string, std::string> ManPageCommands()
{
    const std::string page = ReadSourceFile("data/man/datelark-cli.1");
    const size_t start = page.find("\n.SH COMMANDS\n");
    std::istringstream lines(page.substr(start, page.find("\n.SH ", start + 1) - start));
    std::map<std::string, std::string> commands;
    for (std::string line; std::getline(lines, line);) {
        if (line != ".TP" || !std::getline(lines, line)) {
            continue;
        }
        const std::string text = ManLineText(line);
        const size_t space = text.find(' ');
        std::string& operands = commands[text.substr(0, space)];
        operands += (operands.empty() ? "" : " | ") +
                    (space == std::string::npos ? "" : text.substr(space + 1));
    }
    return commands;
}

} // namespace

TEST(CliList, PrintsSlotAndLineInTheMainListsOrder)
{
    TempDir dir;
    BdayDoc book;
    book.StoreEntry(2, MakeEntry("Yves", "Young"));
    book.StoreEntry(7, MakeEntry("Ann", "adams"));
    book.StoreEntry(40, MakeEntry("Ren\xE9", "Brown"));
    book.StoreEntry(41, MakeEntry("Ann", "adams"));
    book.StoreEntry(63, MakeEntry("Wedding", "Brown & Lee", 'A'));
    ASSERT_EQ(book.Save(dir / "book.dlk"), 1);

    const ProgramResult result = Cli({"list", dir / "book.dlk"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "7\tadams, Ann  (Current)\n"
                          "41\tadams, Ann  (Current)\n"
                          "63\tBrown & Lee, Wedding  (Anniversary)\n"
                          "40\tBrown, Ren\u00E9  (Current)\n"
                          "2\tYoung, Yves  (Current)\n");
}

TEST(CliList, EmptyBookPrintsNothing)
{
    TempDir dir;
    ASSERT_EQ(BdayDoc().Save(dir / "empty.dlk"), 1);
    const ProgramResult result = Cli({"list", dir / "empty.dlk"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
}

TEST(CliList, ControlCharactersInNamesCannotBreakTheLine)
{
    TempDir dir;
    BdayDoc book;
    book.StoreEntry(0, MakeEntry("A\tB\r\nC", "\x1B]0;x\x07\x9D"));
    ASSERT_EQ(book.Save(dir / "book.dlk"), 1);
    const ProgramResult result = Cli({"list", dir / "book.dlk"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "0\t?]0;x??, A?B??C  (Current)\n");
}

TEST(CliList, JsonGivesEveryFieldAsTheBookHoldsIt)
{
    TempDir dir;
    BdayDoc book;
    BdayEntry young = MakeEntry("Yves", "Young");
    young.female = 0;
    young.male = 1;
    young.date = {1985, 4, 12, 0, 0, 0, 0};
    SetFieldText(young.notes, "Line one\r\nline two\r\n");
    book.StoreEntry(2, young);
    BdayEntry caesar = MakeEntry("Gaius\t\x1B[2J", "Caesar\x9D\x7F");
    caesar.isCurrent = 0;
    caesar.isHistorical = 1;
    caesar.date = {-44, 3, 15, 0, 0, 0, 0};
    book.StoreEntry(7, caesar);
    BdayEntry far = MakeEntry("Far", "Future", 'A');
    far.date = {10000, 1, 2, 0, 0, 0, 0};
    book.StoreEntry(40, far);
    BdayEntry odd = MakeEntry("No", "Kind");
    odd.isCurrent = 0;
    odd.date = {0, 2, 29, 0, 0, 0, 0};
    book.StoreEntry(63, odd);
    BdayEntry yearless = MakeEntry("Mia", "May");
    ASSERT_TRUE(SetYearlessDate(yearless, 5, 17));
    book.StoreEntry(11, yearless);
    ASSERT_EQ(book.Save(dir / "book.dlk"), 1);

    const ProgramResult result = Cli({"list", "--json", dir / "book.dlk"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(FindRawControl(result.out), std::string::npos) << result.out;
    EXPECT_EQ(ParseJson(result.out), nlohmann::ordered_json::parse(R"([
        {"slot": 7, "firstName": "Gaius\t\u001b[2J", "lastName": "Caesar\u009d\u007f",
         "kind": "historical", "female": true, "male": false, "date": "-0044-03-15",
         "yearKnown": true, "notes": ""},
        {"slot": 40, "firstName": "Far", "lastName": "Future", "kind": "anniversary",
         "female": true, "male": false, "date": null, "yearKnown": false, "notes": ""},
        {"slot": 63, "firstName": "No", "lastName": "Kind", "kind": "anniversary",
         "female": true, "male": false, "date": "0000-02-29", "yearKnown": true, "notes": ""},
        {"slot": 11, "firstName": "Mia", "lastName": "May", "kind": "current",
         "female": true, "male": false, "date": "--05-17", "yearKnown": false, "notes": ""},
        {"slot": 2, "firstName": "Yves", "lastName": "Young", "kind": "current",
         "female": false, "male": true, "date": "1985-04-12", "yearKnown": true,
         "notes": "Line one\nline two\n"}])"));
    EXPECT_EQ(Cli({"list", dir / "book.dlk", "--json"}).out, result.out);

    ASSERT_EQ(BdayDoc().Save(dir / "empty.dlk"), 1);
    EXPECT_EQ(Cli({"list", dir / "empty.dlk", "--json"}).out, "[]\n");
}

TEST(CliList, DoubleDashLetsABookNameStartWithADash)
{
    TempDir dir;
    BdayDoc book;
    book.StoreEntry(3, MakeEntry("Ann", "Lee"));
    ASSERT_EQ(book.Save(dir / "-odd.dlk"), 1);
    const ProgramResult result = RunProgram(DATELARK_CLI, {"list", "--", "-odd.dlk"}, dir.Path());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "3\tLee, Ann  (Current)\n");
}

TEST(CliList, UnreadableBookGivesOneLineNamingTheFileAndWhy)
{
    struct Case
    {
        const char* name;
        std::string (*make)(const TempDir&);
        const char* reason;
    };
    const Case kCases[] = {
        // clang-format off
        {"missing file", [](const TempDir& d) { return d / "none.dlk"; }, "No such file"},
        {"directory",    [](const TempDir& d) { return d.Path(); },       "Not a regular file"},
        {"short file",   [](const TempDir& d) {
                             WriteBytes(d / "s.dlk", std::vector<uint8_t>(100, 0));
                             return d / "s.dlk"; },
                         "Not a whole Datelark document (100 bytes)"},
        {"fifo",         [](const TempDir& d) { mkfifo((d / "f").c_str(), 0600); return d / "f"; },
                         "Not a regular file"},
        // clang-format on
    };
    for (const Case& c : kCases) {
        TempDir dir;
        const std::string path = c.make(dir);
        const ProgramResult result = Cli({"list", path});
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
        EXPECT_EQ(result.err, "datelark-cli: " + path + ": " + c.reason + "\n") << c.name;
    }
}

TEST(Cli, UsageErrorsExitTwoWithTheMistakeAndAHint)
{
    ExpectUsageErrors(
        {
            // clang-format off
            {"no command",       {},                        "missing command"},
            {"unknown command",  {"frob"},                  "unknown command 'frob'"},
            {"unknown option",   {"--frob"},                "unknown option '--frob'"},
            {"missing book",     {"list"},                  "list: missing BOOK"},
            {"two books",        {"list", "a.dlk", "b.dlk"}, "list: unexpected argument 'b.dlk'"},
            {"option of list",   {"list", "-x", "a.dlk"},   "list: unknown option '-x'"},
            // clang-format on
        },
        Cli);
}

TEST(Cli, HelpListsEveryCommand)
{
    const ProgramResult result = Cli({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out.rfind("Usage: datelark-cli COMMAND", 0), 0u) << result.out;
    EXPECT_NE(result.out.find("\n  list BOOK "), std::string::npos) << result.out;
    EXPECT_EQ(Cli({"-h"}).out, result.out);
    std::vector<std::string> listed;
    for (const auto& [name, operands] : HelpCommands()) {
        listed.push_back(name);
    }
    std::vector<std::string> expected = kCommandNames;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

// The man page, the README and the guide are written by hand: each must tell of every command
// the help lists, and the man page with the operands the help gives.
TEST(Cli, TheManPageReadmeAndGuideTellOfEveryCommandTheHelpLists)
{
    const std::map<std::string, std::string> commands = HelpCommands();
    ASSERT_EQ(commands.size(), kCommandNames.size());
    EXPECT_EQ(ManPageCommands(), commands);
    const std::string readme = ReadSourceFile("README.md");
    const std::string guide = ReadSourceFile("docs/cli.md");
    for (const auto& [name, operands] : commands) {
        const std::regex named("`" + name + "[ `]");
        EXPECT_TRUE(std::regex_search(readme, named)) << "README.md never names " << name;
        EXPECT_TRUE(std::regex_search(guide, named)) << "docs/cli.md never names " << name;
    }
}

TEST(Cli, EveryCommandHasAHelpOfItsOwn)
{
    const std::string overview = Cli({"--help"}).out;
    for (const std::string& name : kCommandNames) {
        SCOPED_TRACE(name);
        const ProgramResult help = Cli({name, "--help"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.err, "");
        EXPECT_EQ(help.out.rfind(std::string("Usage: datelark-cli ") + name + " ", 0), 0u)
            << help.out;
        EXPECT_NE(help.out.find("\nExit status: 0 "), std::string::npos) << help.out;
        EXPECT_NE(overview.find(std::string("\n  ") + name + " "), std::string::npos);
    }
    // Asked for among other arguments, even wrong ones, it is still the help.
    EXPECT_EQ(Cli({"due", "none.dlk", "--now", "never", "-h"}).out, Cli({"due", "--help"}).out);
    // After "--" it is a book's name.
    const ProgramResult named = Cli({"list", "--", "--help"});
    EXPECT_EQ(named.exitCode, 1);
    EXPECT_EQ(named.err, "datelark-cli: --help: No such file\n");
}

// A command's options as its --help lists them: each name with what the help calls its value
// ("" for an option that takes none), --help itself left out.
std::vector<std::pair<std::string, std::string>> HelpOptions(const std::string& command)
{
    const std::string help = Cli({command, "--help"}).out;
    const std::regex row("^  (-[-a-z]*)(?: ([A-Z]+))?  +.*$");
    std::istringstream lines(help.substr(help.find("\nOptions:\n") + 1));
    std::vector<std::pair<std::string, std::string>> options;
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        std::smatch match;
        if (std::regex_match(line, match, row) && match[1] != "--help") {
            options.emplace_back(match[1], match[2]);
        }
    }
    return options;
}

// The options are declared once, with their help: each option the help lists is one the command
// takes, as its usage line shows it, with or without a value as the help says.
TEST(Cli, EveryCommandTakesTheOptionsItsHelpListsAsItsUsageShowsThem)
{
    const std::map<std::string, std::string> usage = HelpCommands();
    for (const std::string& name : kCommandNames) {
        for (const auto& [option, value] : HelpOptions(name)) {
            SCOPED_TRACE(name + " " + option);
            const std::string shown = value.empty() ? option : option + " " + value;
            EXPECT_NE(usage.at(name).find(shown), std::string::npos) << usage.at(name);
            // Without its value, or with one it does not take, the option is known all the same.
            const ProgramResult result = Cli({name, value.empty() ? option + "=x" : option});
            EXPECT_EQ(result.exitCode, 2);
            EXPECT_EQ(result.err.find("unknown option"), std::string::npos) << result.err;
            EXPECT_NE(result.err.find(value.empty() ? "takes no value" : option), std::string::npos)
                << result.err;
        }
    }
    EXPECT_EQ(HelpOptions("publish"),
              (std::vector<std::pair<std::string, std::string>>{
                  {"--caldav", "URL"}, {"--create", ""}, {"--dry-run", ""}, {"--user", "NAME"}}));
}

TEST(Cli, VersionIsOneLine)
{
    const ProgramResult result = Cli({"--version"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "datelark-cli 1.0\n");
    EXPECT_EQ(result.err, "");
}
