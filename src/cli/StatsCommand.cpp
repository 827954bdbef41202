// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StatsCommand.h"

#include "book/BdayDoc.h"
#include "book/StatisticsTexts.h"
#include "cli/BookCommand.h"
#include "cli/CliJson.h"
#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "text/Cp1252.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// The slot the text names, as the main list numbers them; false after a usage error.
bool TakeSlot(const char* command, const char* text, int16_t& slot)
{
    const std::string_view digits(text);
    int slotNumber = -1;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), slotNumber);
    if (error != std::errc() || end != digits.data() + digits.size() || slotNumber < 0 ||
        slotNumber >= kSlotCount) {
        ReportUsageError("%s: no slot '%s': slots are 0 to %d", command, text, kSlotCount - 1);
        return false;
    }
    slot = static_cast<int16_t>(slotNumber);
    return true;
}

// Masks in place, so that a field filled to its width without a terminator keeps every letter.
template <size_t N> void MaskFieldControls(char (&field)[N])
{
    for (size_t i = 0; i < N && field[i] != '\0'; ++i) {
        if (IsCp1252Control(field[i])) {
            field[i] = '?';
        }
    }
}

// The texts with every control character of the book shown as '?', as the other commands show
// names: the texts' own line breaks stay, but nothing the book holds can break a line or send
// an escape sequence to the terminal.
StatisticsTexts ShownTexts(BdayEntry entry, BookSettings settings, const DateStamp& now,
                           int32_t year)
{
    MaskFieldControls(entry.firstName);
    MaskFieldControls(entry.lastName);
    MaskFieldControls(settings.lifeSource);
    return ComputeStatisticsTexts(entry, settings, now, year);
}

// The texts as the book holds them: JSON escapes what needs it.
JsonValue TextsJson(int16_t slot, const StatisticsTexts& texts)
{
    JsonValue json = {{"slot", slot}, {"caption", kStatisticsCaption}};
    for (const StatisticsText& row : kStatisticsTextOrder) {
        json[row.name] = BookString(texts.*row.text);
    }
    return json;
}

// The texts one after another, each ended by a line break and parted by a line "--".
void PrintTexts(const StatisticsTexts& texts)
{
    std::string shown;
    for (const StatisticsText& row : kStatisticsTextOrder) {
        shown += (shown.empty() ? "" : "\n--\n") + texts.*row.text;
    }
    const std::string utf8 = Cp1252ToUtf8(shown) + "\n";
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

} // namespace

int RunStatsCommand(int argc, char* const argv[])
{
    static constexpr const char* kNames[] = {"BOOK", "SLOT"};
    BookCommand command(kNames);
    int16_t slot = 0;
    if (!command.TakeArguments(argc, argv) || !TakeSlot(command.Name(), command.Operand(1), slot)) {
        return kExitUsage;
    }
    if (!command.LoadBook()) {
        return kExitFailed;
    }
    const char* path = command.Operand(0);
    BdayEntry entry;
    if (command.Book().GetEntry(EntryQuery::At, slot, entry) == 0) {
        std::fprintf(stderr, "%s: %s: slot %d is free\n", kProgramName, path, int{slot});
        return kExitFailed;
    }
    const StatisticsTexts texts =
        command.Json()
            ? ComputeStatisticsTexts(entry, command.Settings(), command.Now(), command.Year())
            : ShownTexts(entry, command.Settings(), command.Now(), command.Year());
    if (texts.impossible) {
        std::fprintf(stderr, "%s: %s: slot %d: Impossible Entry Type\n", kProgramName, path,
                     int{slot});
        return kExitFailed;
    }
    if (command.Json()) {
        PrintJson(TextsJson(slot, texts));
    } else {
        PrintTexts(texts);
    }
    return FinishOutput() ? kExitOk : kExitFailed;
}
