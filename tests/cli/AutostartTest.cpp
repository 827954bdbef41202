// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BdayDoc.h"
#include "book/BookFiles.h"
#include "cli/RunProgram.h"
#include "cli/UsageErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An environment variable set or unset for one test; the programs it runs inherit it.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

std::string ReadText(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

// The keys of the entry's one group, as the file spells their values.
std::map<std::string, std::string> EntryKeys(const std::string& path)
{
    std::map<std::string, std::string> keys;
    std::istringstream lines(ReadText(path));
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos) {
            keys[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return keys;
}

// The first of the usual places holding the program; empty when none does.
std::string FindTool(const std::string& name)
{
    for (const char* folder : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
        const std::string path = folder + name;
        if (access(path.c_str(), X_OK) == 0) {
            return path;
        }
    }
    return {};
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        names.push_back(item.path().filename());
    }
    return names;
}

void MakeBook(const std::string& path)
{
    ASSERT_EQ(BdayDoc().Save(path), 1) << path;
}

// A home of its own for every test: the configuration folder and the books live in it.
class Autostart : public ::testing::Test
{
protected:
    ProgramResult Cli(const std::vector<std::string>& args, const std::string& directory = {})
    {
        std::vector<std::string> all = {"autostart"};
        all.insert(all.end(), args.begin(), args.end());
        return RunProgram(m_program, all, directory);
    }
    std::string Entry() const { return config / "autostart/datelark.desktop"; }

    TempDir home;
    TempDir config;
    ScopedVariable homeVariable{"HOME", home.Path().c_str()};
    ScopedVariable configVariable{"XDG_CONFIG_HOME", config.Path().c_str()};
    ScopedVariable stateVariable{"XDG_STATE_HOME", nullptr};
    std::string m_program = DATELARK_CLI;
};

TEST_F(Autostart, OnWritesAValidEntryStartingTheInstalledProgramInTheBooksFolder)
{
    const std::string desktopFileValidate = FindTool("desktop-file-validate");
    ASSERT_FALSE(desktopFileValidate.empty()) << "desktop-file-validate (desktop-file-utils)";
    MakeBook(home / "birthdays.dlk");

    const ProgramResult result = Cli({"on", "birthdays.dlk"}, home.Path());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find(Entry()), std::string::npos) << result.out;
    EXPECT_NE(
        result.out.find("keeping its timer.txt in " + home.Path() + "/.local/state/datelark."),
        std::string::npos)
        << result.out;

    std::map<std::string, std::string> keys = EntryKeys(Entry());
    EXPECT_EQ(keys["Exec"], "\"" DATELARK_INSTALLED_PROGRAM "\" --from-desktop \"" + home.Path() +
                                "/birthdays.dlk\"");
    EXPECT_EQ(keys["Path"], home.Path());
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(ModeOf(Entry()), 0644u);
    EXPECT_EQ(NamesIn(config / "autostart"), std::vector<std::string>{"datelark.desktop"})
        << "no temporary is left beside the entry";

    const ProgramResult validation = RunProgram(desktopFileValidate, {Entry()});
    EXPECT_EQ(validation.exitCode, 0);
    EXPECT_EQ(validation.out + validation.err, "");
}

TEST_F(Autostart, OnAgainReplacesTheEntryAndOffRemovesItOnce)
{
    MakeBook(home / "first.dlk");
    MakeBook(home / "second.dlk");
    ASSERT_EQ(Cli({"on", home / "first.dlk"}).exitCode, 0);
    ASSERT_EQ(Cli({"on", home / "second.dlk"}).exitCode, 0);
    EXPECT_NE(EntryKeys(Entry())["Exec"].find("/second.dlk\""), std::string::npos);

    const ProgramResult off = Cli({"off"});
    EXPECT_EQ(off.exitCode, 0);
    EXPECT_EQ(off.out, "Removed " + Entry() + ": Datelark no longer starts at login.\n");
    EXPECT_FALSE(std::filesystem::exists(Entry()));

    const ProgramResult again = Cli({"off"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "There is no autostart entry " + Entry() + ": nothing to remove.\n");
    EXPECT_EQ(again.err, "");
}

TEST_F(Autostart, ABookThatCannotBeReadWritesNothingAndKeepsTheOldEntry)
{
    struct Case
    {
        const char* name;
        const char* file;
        const char* reason;
    };
    const Case kCases[] = {
        // clang-format off
        {"missing",        "gone.dlk",  "No such file"},
        {"too short",      "short.dlk", "Not a whole Datelark document"},
        {"a folder",       "folder",    "Not a regular file"},
        // clang-format on
    };
    WriteBytes(home / "short.dlk", std::vector<uint8_t>(100, 0));
    std::filesystem::create_directory(home / "folder");
    MakeBook(home / "kept.dlk");
    ASSERT_EQ(Cli({"on", home / "kept.dlk"}).exitCode, 0);
    const std::string before = ReadText(Entry());

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const ProgramResult result = Cli({"on", home / c.file});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.find("datelark-cli: " + (home / c.file) + ": "), 0u) << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_EQ(ReadText(Entry()), before);
    }
}

TEST_F(Autostart, AMissingBookLeavesNoConfigurationFolderBehind)
{
    const ProgramResult result = Cli({"on", home / "gone.dlk"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(config / "autostart"));
}

// Every other test gives an absolute XDG_CONFIG_HOME; without a usable one the entry goes to
// ~/.config, and a relative one is not taken to mean a folder below the working directory.
TEST_F(Autostart, WithoutAnAbsoluteConfigurationHomeTheEntryGoesBelowHome)
{
    struct Case
    {
        const char* name;
        const char* configHome; // nullptr: unset
    };
    const Case kCases[] = {
        // clang-format off
        {"unset",     nullptr},
        {"empty",     ""},
        {"relative",  "config"},
        // clang-format on
    };
    MakeBook(home / "book.dlk");
    const std::string expected = home / ".config/autostart/datelark.desktop";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ScopedVariable variable("XDG_CONFIG_HOME", c.configHome);
        const ProgramResult result = Cli({"on", "book.dlk"}, home.Path());
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(std::filesystem::exists(expected));
        EXPECT_EQ(ModeOf(home / ".config"), 0700u);
        EXPECT_FALSE(std::filesystem::exists(home / "config"));
        EXPECT_EQ(Cli({"off"}, home.Path()).exitCode, 0);
        EXPECT_FALSE(std::filesystem::exists(expected));
    }
    EXPECT_FALSE(std::filesystem::exists(Entry()));
}

TEST_F(Autostart, UsageErrorsExitTwoAndWriteNothing)
{
    ExpectUsageErrors(
        {
            // clang-format off
            {"nothing",        {},                         "autostart: missing on or off"},
            {"neither",        {"yes", "book.dlk"},        "autostart: expected on or off, not 'yes'"},
            {"on alone",       {"on"},                     "autostart: missing BOOK"},
            {"off with book",  {"off", "book.dlk"},        "autostart: unexpected argument 'book.dlk'"},
            {"an option",      {"on", "-x", "book.dlk"},   "autostart: unknown option '-x'"},
            // clang-format on
        },
        [this](const std::vector<std::string>& args) { return Cli(args); });
    EXPECT_FALSE(std::filesystem::exists(config / "autostart"));
}

// A stand-in for datelark beside a copy of datelark-cli, so the entry names it; started, it
// tells through a FIFO where it runs and what it was given, one line each.
class AutostartLaunch : public Autostart
{
protected:
    void SetUp() override
    {
        const std::string bin = programs / "bin";
        std::filesystem::create_directory(bin);
        m_program = bin + "/datelark-cli";
        std::filesystem::copy_file(DATELARK_CLI, m_program);
        m_report = programs / "report";
        ASSERT_EQ(mkfifo(m_report.c_str(), 0600), 0);
        const std::string stand = bin + "/datelark";
        // It lets go of the output it inherited first: the launcher's caller waits for that to
        // close, and writing the report waits until the test reads it.
        const std::string script = "#!/bin/sh\nexec </dev/null >/dev/null 2>&1\n"
                                   "{ pwd -P; printf '%s\\n' \"$@\"; } > '" +
                                   m_report + "'\n";
        WriteBytes(stand, {script.begin(), script.end()});
        std::filesystem::permissions(stand, std::filesystem::perms::owner_all);
        m_gio = FindTool("gio");
        ASSERT_FALSE(m_gio.empty()) << "gio (libglib2.0-bin) starts the entry as a desktop would";
    }

    // What the stand-in said; empty if it did not run within half a minute.
    std::string Report() const
    {
        const int fd = open(m_report.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        std::string said;
        pollfd wait = {fd, POLLIN, 0};
        while (fd >= 0 && poll(&wait, 1, 30'000) > 0) {
            char buffer[4096];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            said.append(buffer, static_cast<size_t>(n));
        }
        if (fd >= 0) {
            close(fd);
        }
        return said;
    }

    TempDir programs;
    std::string m_report;
    std::string m_gio;
};

TEST_F(AutostartLaunch, ADesktopStartsTheBookInItsFolderWhateverTheNamesHold)
{
    struct Case
    {
        const char* name;
        const char* folder;
        const char* book;
    };
    const Case kCases[] = {
        // clang-format off
        {"plain",              "books",             "birthdays.dlk"},
        {"spaces",             "my books",          "family birthdays.dlk"},
        {"double quotes",      "\"quoted\"",        "say \"hi\".dlk"},
        {"single quotes",      "it's",              "o'brien.dlk"},
        {"backslashes",        "back\\slash",       "a\\\\b\\.dlk"},
        {"dollar and tick",    "$HOME",             "`id` $(id) ${x}.dlk"},
        {"percent codes",      "100%",              "%f %u %% %.dlk"},
        {"shell characters",   "a;b&c|d",           "<~#*?()>.dlk"},
        {"trailing space",     "ends in space ",    " starts with space.dlk"},
        {"UTF-8",              "Geburtstage \u00E9", "\u00C5sa \u2603.dlk"},
        // clang-format on
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string folder = home / c.folder;
        std::filesystem::create_directory(folder);
        const std::string book = folder + "/" + c.book;
        MakeBook(book);
        const ProgramResult on = Cli({"on", c.book}, folder);
        ASSERT_EQ(on.exitCode, 0) << on.err;
        EXPECT_EQ(on.err, "") << "the program beside datelark-cli exists";

        const ProgramResult launch = RunProgram(m_gio, {"launch", Entry()});
        ASSERT_EQ(launch.exitCode, 0) << launch.err;
        EXPECT_EQ(Report(), folder + "\n--from-desktop\n" + book + "\n");
    }
}

TEST_F(AutostartLaunch, NamesThatADesktopEntryCannotHoldAreRefused)
{
    struct Case
    {
        const char* name;
        const char* book;
    };
    const Case kCases[] = {
        // clang-format off
        {"line break",   "two\nlines.dlk"},
        {"tab",          "tab\there.dlk"},
        {"Latin-1",      "caf\xE9.dlk"},
        // clang-format on
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MakeBook(home / c.book);
        const ProgramResult result = Cli({"on", c.book}, home.Path());
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find("cannot be written into a desktop entry"), std::string::npos)
            << result.err;
        EXPECT_FALSE(std::filesystem::exists(Entry()));
    }
}

} // namespace
