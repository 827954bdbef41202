// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BookCommand.h"

#include "calendar/Clock.h"
#include "cli/CliBook.h"

#include <vector>

BookCommand::BookCommand(std::span<const char* const> operandNames, bool dated)
    : m_operandNames(operandNames.first(std::min(operandNames.size(), kOperandsMost))),
      m_dated(dated)
{
}

bool BookCommand::TakeArguments(int argc, char* const argv[], std::span<const CliOption> own)
{
    m_name = argv[0];
    std::vector<CliOption> options(own.begin(), own.end());
    options.push_back({"--json", nullptr, nullptr, &m_json});
    if (m_dated) {
        options.push_back(
            {"--now", &m_nowText, "--now needs a local time \"YYYY-MM-DD HH:MM:SS\""});
    }
    return ::TakeArguments(argc, argv, options, m_operandNames, m_operands) &&
           (!m_dated || m_moment.Install(m_name, m_nowText));
}

bool BookCommand::LoadBook()
{
    if (!LoadBookAndSettings(m_operands[0], m_book, m_settings)) {
        return false;
    }
    m_now.SetNow();
    m_year = CurrentLocalYear();
    return true;
}
