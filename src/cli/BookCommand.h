// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayDoc.h"
#include "book/BookSettings.h"
#include "calendar/DateStamp.h"
#include "cli/CliOptions.h"
#include "cli/CommandMoment.h"

#include <cstdint>
#include <span>

// What the commands that read one book share: the operands, BOOK first; --json; --now for a
// command that declares it, which is then installed as the clock; and the book with its settings
// and the day they are read for.
class BookCommand
{
public:
    explicit BookCommand(std::span<const char* const> operandNames);

    // Takes the options the command declares and the operands, and installs the moment. False
    // after a usage error.
    bool TakeArguments(int argc, char* const argv[]);

    // Loads the book the first operand names; false after saying on stderr why it cannot.
    bool LoadBook();

    const char* Name() const { return m_name; }
    const char* Operand(size_t i) const { return m_operands[i]; }
    bool Json() const { return m_json; }
    // What was given of the command's options.
    const GivenOptions& Given() const { return m_given; }
    const BdayDoc& Book() const { return m_book; }
    const BookSettings& Settings() const { return m_settings; }
    // The moment the command answers for, read once so that every text agrees on it.
    const DateStamp& Now() const { return m_now; }
    int32_t Year() const { return m_year; }

private:
    static constexpr size_t kOperandsMost = 2;

    std::span<const char* const> m_operandNames;
    const char* m_name = "";
    const char* m_operands[kOperandsMost] = {};
    GivenOptions m_given;
    bool m_json = false;
    CommandMoment m_moment;
    BdayDoc m_book;
    BookSettings m_settings;
    DateStamp m_now;
    int32_t m_year = 0;
};
