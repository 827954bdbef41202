// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliOptions.h"

#include "calendar/DateStamp.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// The option argument names; joined is its value when it came after '=', else nullptr.
const CliOption* FindOption(std::span<const CliOption> options, const char* argument,
                            const char*& joined)
{
    for (const CliOption& option : options) {
        const size_t length = std::strlen(option.name);
        if (std::strncmp(argument, option.name, length) != 0) {
            continue;
        }
        if (argument[length] == '\0') {
            joined = nullptr;
            return &option;
        }
        // Only a long option takes "=VALUE": "-o=x" is not -o.
        if (argument[length] == '=' && option.name[1] == '-') {
            joined = argument + length + 1;
            return &option;
        }
    }
    return nullptr;
}

// Takes the option at argv[i] and its value into values (one for each of options), leaving i
// at the last argument it used.
bool TakeOption(std::span<const CliOption> options, int argc, char* const argv[], int& i,
                std::vector<const char*>& values)
{
    const char* command = argv[0];
    const char* argument = argv[i];
    const char* value = nullptr;
    const CliOption* option = FindOption(options, argument, value);
    if (option == nullptr) {
        ReportUsageError("%s: unknown option '%s'", command, argument);
        return false;
    }
    const char*& taken = values[static_cast<size_t>(option - options.data())];
    if (option->value == nullptr) {
        if (value != nullptr) {
            ReportUsageError("%s: option '%s' takes no value", command, option->name);
            return false;
        }
        taken = "";
        return true;
    }
    if (value == nullptr && i + 1 == argc) {
        if (option->noValue != nullptr) {
            ReportUsageError("%s: %s", command, option->noValue);
        } else {
            ReportUsageError("%s: option '%s' needs a value", command, option->name);
        }
        return false;
    }
    taken = value != nullptr ? value : argv[++i];
    return true;
}

// "YYYY-MM-DD" with digits where the letters are; whether it names a day is for the calendar.
bool IsDateForm(std::string_view text)
{
    constexpr std::string_view kForm = "0000-00-00";
    if (text.size() != kForm.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kForm[i] == '0' ? !digit : text[i] != '-') {
            return false;
        }
    }
    return true;
}

} // namespace

void ReportUsageError(const char* format, ...)
{
    std::fprintf(stderr, "%s: ", kProgramName);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fprintf(stderr, "\nTry '%s --help' for more information.\n", kProgramName);
}

std::string OptionHelp(const CliOption& option, size_t textColumn)
{
    std::string line = std::string("  ") + option.name;
    if (option.value != nullptr) {
        line += std::string(" ") + option.value;
    }
    line.resize(std::max(line.size() + 2, textColumn), ' ');
    for (const char* c = option.help; *c != '\0'; ++c) {
        line += *c;
        if (*c == '\n') {
            line.append(textColumn, ' ');
        }
    }
    return line + '\n';
}

bool GivenOptions::Declares(std::string_view name) const
{
    return std::any_of(m_declared.begin(), m_declared.end(),
                       [name](const CliOption& option) { return name == option.name; });
}

const char* GivenOptions::Value(std::string_view name) const
{
    for (size_t i = 0; i < m_declared.size(); ++i) {
        if (name == m_declared[i].name) {
            return m_values[i];
        }
    }
    std::fprintf(stderr, "%s: the command declares no option '%.*s'\n", kProgramName,
                 static_cast<int>(name.size()), name.data());
    std::abort();
}

bool TakeArguments(int argc, char* const argv[], std::span<const CliOption> options,
                   std::span<const char* const> operandNames, const char** operands,
                   GivenOptions& given, size_t required)
{
    given.m_declared = options;
    given.m_values.assign(options.size(), nullptr);
    const char* command = argv[0];
    size_t taken = 0;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (!optionsEnded && std::strcmp(argument, "--") == 0) {
            optionsEnded = true;
        } else if (!optionsEnded && argument[0] == '-' && argument[1] != '\0') {
            if (!TakeOption(options, argc, argv, i, given.m_values)) {
                return false;
            }
        } else if (taken == operandNames.size()) {
            ReportUsageError("%s: unexpected argument '%s'", command, argument);
            return false;
        } else {
            operands[taken++] = argument;
        }
    }
    if (taken < std::min(required, operandNames.size())) {
        ReportUsageError("%s: missing %s", command, operandNames[taken]);
        return false;
    }
    return true;
}

bool TakeOperands(int argc, char* const argv[], const char* const* names, size_t count,
                  const char** operands)
{
    GivenOptions none;
    return TakeArguments(argc, argv, {}, {names, count}, operands, none);
}

bool ParseNumberOption(const char* command, const char* option, const char* text, int64_t low,
                       int64_t high, int64_t& value)
{
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(text, &end, 10);
    // strtoll would skip any white space before the number, a tab or a line break too.
    const bool whole = *text != '\0' && std::isspace(static_cast<unsigned char>(*text)) == 0 &&
                       *end == '\0' && errno == 0;
    if (!whole || number < low || number > high) {
        ReportUsageError("%s: %s wants a whole number from %lld to %lld, not '%s'", command, option,
                         static_cast<long long>(low), static_cast<long long>(high), text);
        return false;
    }
    value = number;
    return true;
}

bool ParseDayOption(const char* command, const char* option, const char* text, int32_t& day)
{
    const std::string_view given(text);
    int32_t date[3] = {}; // year, month, day
    if (IsDateForm(given)) {
        std::from_chars(given.data(), given.data() + 4, date[0]);
        std::from_chars(given.data() + 5, given.data() + 7, date[1]);
        std::from_chars(given.data() + 8, given.data() + 10, date[2]);
        DateStamp stamp;
        if (stamp.SetFromFields({date[0], date[1], date[2], 0, 0, 0, 0}) == 0) {
            day = stamp.day;
            return true;
        }
    } else {
        const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), day);
        if (!given.empty() && given[0] != '-' && error == std::errc() &&
            end == given.data() + given.size()) {
            return true;
        }
    }
    ReportUsageError("%s: %s wants a date YYYY-MM-DD or a day number from 0 to %d, not '%s'",
                     command, option, INT32_MAX, text);
    return false;
}
