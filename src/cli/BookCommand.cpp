// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BookCommand.h"

#include "calendar/Clock.h"
#include "cli/CliBook.h"
#include "cli/CliCommand.h"

#include <algorithm>

BookCommand::BookCommand(std::span<const char* const> operandNames)
    : m_operandNames(operandNames.first(std::min(operandNames.size(), kOperandsMost)))
{
}

bool BookCommand::TakeArguments(int argc, char* const argv[])
{
    m_name = argv[0];
    if (!::TakeArguments(argc, argv, OptionsOf(m_name), m_operandNames, m_operands, m_given)) {
        return false;
    }
    m_json = m_given.Declares("--json") && m_given.Has("--json");
    return !m_given.Declares("--now") || m_moment.Install(m_name, m_given.Value("--now"));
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
