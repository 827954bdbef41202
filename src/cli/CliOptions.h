// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kProgramName = "datelark-cli";

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // a book could not be read, or the output not written
inline constexpr int kExitUsage = 2;

// One line naming the mistake, one pointing to --help, both on stderr.
void ReportUsageError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// An option of a command, declared once: the arguments are taken by it and COMMAND --help shows
// it. The value is the next argument, whatever it is; a long option ("--now") also takes it after
// '=' ("--now=VALUE"). Given twice, the last one counts.
struct CliOption
{
    const char* name;  // "--days", "-o"
    const char* value; // what the help calls the value ("N"); nullptr for an option that takes
                       // none ("--json") and is only given or not
    const char* help;  // what --help says of it after the option, its lines parted by '\n'
    const char* noValue = nullptr; // the usage error, after "COMMAND: ", when no value follows;
                                   // nullptr for "option 'NAME' needs a value"
};

// The lines a help shows for option, each ending in '\n', their texts from textColumn on.
std::string OptionHelp(const CliOption& option, size_t textColumn = 20);

// What a command was given of the options it declares.
class GivenOptions
{
public:
    // The value given to the option of that name, "" for one that takes none; nullptr when it
    // was not given. A name the command does not declare is a fault of the program and ends it.
    const char* Value(std::string_view name) const;
    bool Has(std::string_view name) const { return Value(name) != nullptr; }
    bool Declares(std::string_view name) const;

private:
    friend bool TakeArguments(int argc, char* const argv[], std::span<const CliOption> options,
                              std::span<const char* const> operandNames, const char** operands,
                              GivenOptions& given, size_t required);

    std::span<const CliOption> m_declared;
    std::vector<const char*> m_values; // for each declared option
};

// Takes the options and exactly operandNames.size() operands of a command from
// argv[1..argc-1], the options into given, the operands in order into operands. An argument
// "--" ends the options, so a book named "-x.dlk" can still be given; any other argument
// starting with '-' that is none of the options is refused. Reports a usage error naming the
// first mistake and gives false when the arguments do not fit. Only the first required
// operands must be there; those after stay nullptr when left out.
bool TakeArguments(int argc, char* const argv[], std::span<const CliOption> options,
                   std::span<const char* const> operandNames, const char** operands,
                   GivenOptions& given, size_t required = SIZE_MAX);

// TakeArguments for a command that has no options.
bool TakeOperands(int argc, char* const argv[], const char* const* names, size_t count,
                  const char** operands);

// A decimal number in [low, high], the whole text; reports a usage error naming the option
// otherwise.
bool ParseNumberOption(const char* command, const char* option, const char* text, int64_t low,
                       int64_t high, int64_t& value);

// A day as a date "YYYY-MM-DD" that exists, or as its day number from 0 up (the form timer.txt
// holds); reports a usage error naming the option otherwise.
bool ParseDayOption(const char* command, const char* option, const char* text, int32_t& day);
