// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/ResponseTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorder
{
    std::vector<std::string> calls;
    void CmOpen() { calls.push_back("open"); }
    void CmOther() { calls.push_back("other"); }
    void ListDoubleClick() { calls.push_back("dblclk"); }
    void CeOpen(TCommandEnabler& enabler) { enabler.Enable(false); }
    void EvTimer(unsigned id) { calls.push_back("timer " + std::to_string(id)); }
};

const ResponseTable<Recorder>& Table()
{
    static const ResponseTable<Recorder> table{
        OnCommand(107, &Recorder::CmOpen),
        OnCommand(122, &Recorder::CmOther),
        OnNotify(121, 2, &Recorder::ListDoubleClick),
        OnCommandEnable(107, &Recorder::CeOpen),
        OnTimer(&Recorder::EvTimer),
    };
    return table;
}

TEST(ResponseTable, RoutesEachKindOfEventToItsEntry)
{
    Recorder recorder;
    TCommandEnabler enabler(107);

    EXPECT_TRUE(Table().Dispatch(recorder, {WindowEvent::Kind::Command, 107}));
    EXPECT_TRUE(Table().Dispatch(recorder, {WindowEvent::Kind::Notify, 121, 2}));
    EXPECT_TRUE(Table().Dispatch(recorder, {WindowEvent::Kind::Timer, 1234}));
    EXPECT_TRUE(Table().Dispatch(recorder, {WindowEvent::Kind::CommandEnable, 107, 0, &enabler}));

    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"open", "dblclk", "timer 1234"}));
    EXPECT_TRUE(enabler.WasHandled());
    EXPECT_FALSE(enabler.IsEnabled());
}

TEST(ResponseTable, LeavesEventsWithoutAnEntryToTheCaller)
{
    Recorder recorder;
    TCommandEnabler enabler(106);

    EXPECT_FALSE(Table().Dispatch(recorder, {WindowEvent::Kind::Command, 108}));
    EXPECT_FALSE(Table().Dispatch(recorder, {WindowEvent::Kind::Notify, 121, 1}));
    EXPECT_FALSE(Table().Dispatch(recorder, {WindowEvent::Kind::Notify, 122, 0}));
    EXPECT_FALSE(Table().Dispatch(recorder, {WindowEvent::Kind::CommandEnable, 106, 0, &enabler}));

    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_FALSE(enabler.WasHandled());
}

} // namespace
