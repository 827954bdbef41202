#include "cli/StatsCommand.h"

#include "book/BdayDoc.h"
#include "book/Cp1252.h"
#include "book/StatisticsTexts.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "cli/CliBook.h"
#include "cli/CliOptions.h"
#include "cli/CommandMoment.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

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

// The texts with every control character of the book shown as '?', as the other commands show
// names: the texts' own line breaks stay, but nothing the book holds can break a line or send
// an escape sequence to the terminal.
StatisticsTexts ShownTexts(BdayEntry entry, BookSettings settings, const DateStamp& now)
{
    SetFieldText(entry.firstName, MaskControls(FieldText(entry.firstName)));
    SetFieldText(entry.lastName, MaskControls(FieldText(entry.lastName)));
    SetFieldText(settings.lifeSource, MaskControls(FieldText(settings.lifeSource)));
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
    static constexpr const char* kNames[] = {"BOOK", "SLOT"};
    const char* operands[2] = {};
    const char* nowText = nullptr;
    const CliOption options[] = {
        {"--now", &nowText, "--now needs a moment \"YYYY-MM-DD HH:MM:SS\""}};
    if (!TakeArguments(argc, argv, options, kNames, operands)) {
        return kExitUsage;
    }
    CommandMoment moment;
    if (!moment.Install(argv[0], nowText, "moment")) {
        return kExitUsage;
    }
    const char* path = operands[0];
    BdayDoc book;
    BookSettings settings;
    if (!LoadBookAndSettings(path, book, settings)) {
        return kExitFailed;
    }
    int16_t slot = 0;
    BdayEntry entry;
    if (!TakeEntry(book, path, operands[1], slot, entry)) {
        return kExitFailed;
    }
    DateStamp now;
    now.SetNow();
    const StatisticsTexts texts = ShownTexts(entry, settings, now);
    if (texts.impossible) {
        std::fprintf(stderr, "%s: %s: slot %d: Impossible Entry Type\n", kProgramName, path,
                     int{slot});
        return kExitFailed;
    }
    PrintTexts(texts);
    return FinishOutput() ? kExitOk : kExitFailed;
}
