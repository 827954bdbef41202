// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/TBDialogMain.h"
#include "book/BdayDoc.h"
#include "book/BookFiles.h"
#include "framework/TFrameWindow.h"
#include "framework/TListBox.h"
#include "resources/ResourceIds.h"
#include "support/SeamFixture.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// A main dialog's test: a folder of its own as the working directory, where the reminder keeps
// "timer.txt", and the local time UTC. Fixture is the scripted seam's: SeamTest, or one that
// also records who owned each message.
template <class Fixture> class MainDialogFixture : public Fixture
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
        Close();
        ASSERT_EQ(chdir(m_previousDir), 0);
        Fixture::TearDown();
    }

    // The main dialog on fileName ("" for none), as the program starts it; inside the program's
    // frame with its menu when inFrame.
    void OpenWindow(const std::string& fileName, bool inFrame = false)
    {
        auto created = std::make_unique<TBDialogMain>(nullptr, IDD_MAIN, fileName);
        main = created.get();
        if (inFrame) {
            frame = std::make_unique<TFrameWindow>(nullptr, "Datelark", created.release(), true);
            frame->AssignMenu(IDM_MAIN);
            frame->Create();
        } else {
            m_dialog = std::move(created);
            m_dialog->Create();
        }
    }

    // Ends the window as closing the program does, without asking.
    void Close()
    {
        frame.reset();
        m_dialog.reset();
        main = nullptr;
    }

    // Saves a book of these entries in the folder; returns its name.
    std::string SaveBook(const std::vector<std::pair<int16_t, BdayEntry>>& entries,
                         const std::string& name = "book.dlk")
    {
        BdayDoc book;
        for (const auto& [slot, entry] : entries) {
            book.StoreEntry(slot, entry);
        }
        const std::string path = dir / name;
        EXPECT_EQ(book.Save(path), 1);
        return path;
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
    TBDialogMain* main = nullptr;
    std::unique_ptr<TFrameWindow> frame; // owns the dialog when it has one

private:
    std::unique_ptr<TBDialogMain> m_dialog;
    char m_previousDir[4096] = {};
};

using MainDialogTest = MainDialogFixture<SeamTest>;
