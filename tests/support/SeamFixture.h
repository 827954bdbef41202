// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TestHooks.h"

#include <gtest/gtest.h>

#include <string>

// A scripted seam for one test; whatever was asked without an answer, or scripted and never
// asked, fails the test.
class SeamTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (const std::string& problem : seam.Problems()) {
            ADD_FAILURE() << problem;
        }
    }

    ScriptedSeam seam;
};
