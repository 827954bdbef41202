// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/TBDialogMain.h"
#include "book/BookFiles.h"
#include "framework/TListBox.h"
#include "resources/ResourceIds.h"
#include "support/SeamFixture.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <unistd.h>

// A main dialog's test: a folder of its own as the working directory, where the reminder keeps
// "timer.txt", and the local time UTC.
class MainDialogTest : public SeamTest
{
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        ASSERT_EQ(getcwd(m_previousDir, sizeof m_previousDir), m_previousDir);
        ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    }
    void TearDown() override
    {
        main.reset();
        ASSERT_EQ(chdir(m_previousDir), 0);
        SeamTest::TearDown();
    }

    void Start(const std::string& fileName)
    {
        main = std::make_unique<TBDialogMain>(nullptr, IDD_MAIN, fileName);
        main->Create();
    }

    void Run(int command) { main->Respond({WindowEvent::Kind::Command, command}); }

    TListBox& List() { return *dynamic_cast<TListBox*>(main->ChildWithId(IDC_ENTRYLIST)); }

    // The last names of the list's lines, top to bottom, blank-separated.
    std::string ListedNames()
    {
        std::string names;
        for (int i = 0; i < List().GetCount(); ++i) {
            const std::string line = List().GetString(i);
            names += (names.empty() ? "" : " ") + line.substr(0, line.find(','));
        }
        return names;
    }

    TempDir dir;
    std::unique_ptr<TBDialogMain> main;

private:
    char m_previousDir[4096] = {};
};
