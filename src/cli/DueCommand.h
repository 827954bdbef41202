#pragma once

#include <cstddef>
#include <cstdint>

// datelark-cli due BOOK [--now TIME] [--last-check DAY]
int RunDueCommand(int argc, char* const argv[]);

// The arguments of the commands that ask the reminder's decision; nullptr for an option not
// given.
struct ReminderArguments
{
    const char* book = nullptr;
    const char* now = nullptr;       // --now "YYYY-MM-DD HH:MM:SS", local time
    const char* lastCheck = nullptr; // --last-check DAY
    const char* days = nullptr;      // --days N
};

// Takes BOOK and those of the options "--now", "--last-check" and "--days" that allowed names,
// each with its value as the next argument or after '='. "--" ends the options. Reports a
// usage error and gives false when the arguments do not fit.
bool TakeReminderArguments(int argc, char* const argv[], const char* const* allowed,
                           size_t allowedCount, ReminderArguments& out);

// A decimal number in [low, high], the whole text; reports a usage error naming the option
// otherwise.
bool ParseNumberOption(const char* command, const char* option, const char* text, int64_t low,
                       int64_t high, int64_t& value);

// The moment of --now as UTC seconds; reports a usage error when the text names none.
bool ParseNowOption(const char* command, const char* text, int64_t& utcSeconds);
