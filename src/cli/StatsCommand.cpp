#include "cli/StatsCommand.h"

#include "book/BdayDoc.h"
#include "book/Cp1252.h"
#include "book/StatisticsTexts.h"
#include "calendar/Clock.h"
#include "cli/CliBook.h"
#include "cli/CliOptions.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kNowOption = "--now";

struct StatsArguments
{
    const char* book = nullptr;
    const char* slot = nullptr;
    std::optional<int64_t> nowUtcSeconds;
};

// Reads the moment of --now; a usage error when it names none.
bool TakeMoment(const char* text, StatsArguments& arguments)
{
    int64_t utcSeconds = 0;
    if (!ParseLocalMoment(text, utcSeconds)) {
        ReportUsageError("stats: --now wants a local moment \"YYYY-MM-DD HH:MM:SS\", not '%s'",
                         text);
        return false;
    }
    arguments.nowUtcSeconds = utcSeconds;
    return true;
}

// Takes --now (as "--now TEXT" or "--now=TEXT") out of the arguments and leaves the rest, "--"
// included, to the common operand reader.
bool TakeStatsArguments(int argc, char* const argv[], StatsArguments& arguments)
{
    std::vector<char*> rest = {argv[0]};
    const size_t optionLength = std::strlen(kNowOption);
    int i = 1;
    for (; i < argc; ++i) {
        char* argument = argv[i];
        if (std::strcmp(argument, "--") == 0) {
            break;
        }
        if (std::strcmp(argument, kNowOption) == 0) {
            if (i + 1 == argc) {
                ReportUsageError("stats: --now needs a moment \"YYYY-MM-DD HH:MM:SS\"");
                return false;
            }
            if (!TakeMoment(argv[++i], arguments)) {
                return false;
            }
        } else if (std::strncmp(argument, kNowOption, optionLength) == 0 &&
                   argument[optionLength] == '=') {
            if (!TakeMoment(argument + optionLength + 1, arguments)) {
                return false;
            }
        } else {
            rest.push_back(argument);
        }
    }
    rest.insert(rest.end(), argv + i, argv + argc);
    static constexpr const char* kNames[] = {"BOOK", "SLOT"};
    const char* operands[2] = {};
    if (!TakeOperands(static_cast<int>(rest.size()), rest.data(), kNames, 2, operands)) {
        return false;
    }
    arguments.book = operands[0];
    arguments.slot = operands[1];
    return true;
}

// The used slot the text names, as the main list numbers them; false, said on stderr, for
// anything else.
bool TakeEntry(const BdayDoc& book, const char* path, const char* text, int16_t& slot,
               BdayEntry& entry)
{
    const std::string_view digits(text);
    int slotNumber = -1;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), slotNumber);
    if (error != std::errc() || end != digits.data() + digits.size() || slotNumber < 0 ||
        slotNumber >= kSlotCount) {
        std::fprintf(stderr, "%s: %s: no slot '%s': slots are 0 to %d\n", kProgramName, path, text,
                     kSlotCount - 1);
        return false;
    }
    slot = static_cast<int16_t>(slotNumber);
    if (book.GetEntry(EntryQuery::At, slot, entry) == 0) {
        std::fprintf(stderr, "%s: %s: slot %d is free\n", kProgramName, path, slotNumber);
        return false;
    }
    return true;
}

// One reading of the clock serves both the day and the year, so that a run across midnight
// of New Year's Eve cannot mix two years.
StatisticsTexts TextsAt(int64_t utcSeconds, const BdayEntry& entry, const BookSettings& settings)
{
    const FixedClock moment(utcSeconds);
    const ScopedClock installed(moment);
    DateStamp now;
    now.SetNow();
    return ComputeStatisticsTexts(entry, settings, now, CurrentLocalYear());
}

void PrintTexts(const StatisticsTexts& texts)
{
    const std::string shown =
        texts.info + "\n--\n" + texts.today + "\n--\n" + texts.nextCaption + "\n--\n" + texts.next;
    const std::string utf8 = Cp1252ToUtf8(shown) + "\n";
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

} // namespace

int RunStatsCommand(int argc, char* const argv[])
{
    StatsArguments arguments;
    if (!TakeStatsArguments(argc, argv, arguments)) {
        return kExitUsage;
    }
    BdayDoc book;
    if (!LoadBookOrReport(arguments.book, book)) {
        return kExitFailed;
    }
    int16_t slot = 0;
    BdayEntry entry;
    if (!TakeEntry(book, arguments.book, arguments.slot, slot, entry)) {
        return kExitFailed;
    }
    BookSettings settings;
    book.GetSettings(settings);
    const int64_t utcSeconds =
        arguments.nowUtcSeconds ? *arguments.nowUtcSeconds : Clock::Current().UtcSeconds();
    const StatisticsTexts texts = TextsAt(utcSeconds, entry, settings);
    if (texts.impossible) {
        std::fprintf(stderr, "%s: %s: slot %d: Impossible Entry Type\n", kProgramName,
                     arguments.book, int{slot});
        return kExitFailed;
    }
    PrintTexts(texts);
    return FinishOutput() ? kExitOk : kExitFailed;
}
