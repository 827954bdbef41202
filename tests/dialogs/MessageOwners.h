// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TestHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The scripted seam, also remembering the window that owned each message box: a message owned
// by the wrong window would show behind the dialog that asked it.
class OwnerRecordingSeam : public ScriptedSeam
{
public:
    int MessageBox(const TWindow* owner, const std::string& text, const std::string& caption,
                   unsigned style) override
    {
        m_owners.push_back(owner);
        return ScriptedSeam::MessageBox(owner, text, caption, style);
    }

    // In the order of Messages().
    const std::vector<const TWindow*>& Owners() const { return m_owners; }

private:
    std::vector<const TWindow*> m_owners;
};

// As SeamTest: a question without an answer, or an answer never asked for, fails the test.
class OwnerSeamTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (const std::string& problem : seam.Problems()) {
            ADD_FAILURE() << problem;
        }
    }

    OwnerRecordingSeam seam;
};
