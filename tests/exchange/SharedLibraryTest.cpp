// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// Declared for its type only: no library defines it.
extern "C" int datelark_no_such_function(int);

namespace {

// The list names each function once, and DATELARK_FUNCTION_TABLE makes a type from it with a
// member per name, as in table.strlen below.
#define DATELARK_LIBC_FUNCTIONS(X) X(strlen) X(atoi)
DATELARK_FUNCTION_TABLE(Libc, DATELARK_LIBC_FUNCTIONS)

#define DATELARK_LACKING_FUNCTIONS(X) X(strlen) X(datelark_no_such_function) X(atoi)
DATELARK_FUNCTION_TABLE(Lacking, DATELARK_LACKING_FUNCTIONS)

#define DATELARK_STRLEN_FUNCTIONS(X) X(strlen)
DATELARK_FUNCTION_TABLE(Refused, DATELARK_STRLEN_FUNCTIONS)

int g_starts = 0;
// Refused is a table type of its own, because a table once loaded is kept: with Libc, already
// filled by another test, the refusing start might not be called at all.
int g_refusals = 0;

bool CountStart(const Libc& table, std::string& error)
{
    ++g_starts;
    // Start functions run after the table is filled, so they may already call through it.
    if (table.strlen == nullptr || table.atoi == nullptr) {
        error = "not filled";
        return false;
    }
    return true;
}

bool Refuse(const Refused&, std::string& error)
{
    ++g_refusals;
    error = "libc would not start";
    return false;
}

} // namespace

TEST(SharedLibrary, ATableIsFilledFromItsLibraryOnceAndKept)
{
    std::string error;
    const Libc* first = LoadFunctionTable<Libc>("libc", "libc.so.6", error, CountStart);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(first->strlen("123456789"), 9u);
    EXPECT_EQ(first->atoi("2024"), 2024);
    // The second call gives back the same address and does not run the start again, so callers may
    // keep the pointer.
    EXPECT_EQ(LoadFunctionTable<Libc>("libc", "libc.so.6", error, CountStart), first);
    EXPECT_EQ(g_starts, 1);
}

TEST(SharedLibrary, WhatCannotBeLoadedIsSaidAndNoTableGiven)
{
    std::string error;
    // The missing name stands between two that exist, so the message has to pick it out.
    EXPECT_EQ(LoadFunctionTable<Lacking>("libc", "libc.so.6", error), nullptr);
    EXPECT_EQ(error, "libc (libc.so.6) lacks datelark_no_such_function");

    error.clear();
    EXPECT_EQ(LoadFunctionTable<Lacking>("nothing", "libdatelark-none.so.9", error), nullptr);
    // The rest of the message is the system loader's own and may differ between systems.
    EXPECT_EQ(error.rfind("cannot load libdatelark-none.so.9: ", 0), 0u) << error;

    // A start that refuses is tried again at the next call.
    for (int call = 1; call <= 2; ++call) {
        error.clear();
        EXPECT_EQ(LoadFunctionTable<Refused>("libc", "libc.so.6", error, Refuse), nullptr);
        EXPECT_EQ(error, "libc would not start");
        EXPECT_EQ(g_refusals, call);
    }
}
