// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TComboBox.h"

#include "framework/TDialog.h"
#include "framework/qt/WindowImpl.h"
#include "support/TestResources.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct MonthCombo
{
    MonthCombo()
    {
        combo = new TComboBox(&dialog, kMonthList, 19);
        combo->Bind(data);
        data.AddString("Jan");
        data.AddString("Feb", true);
        data.AddString("M\xE4r");
    }

    TDialog dialog{nullptr, kEditDialog};
    TComboBoxData data;
    TComboBox* combo;
};

} // namespace

TEST(TComboBoxData, SelectsNothingForAnIndexOutsideItsStrings)
{
    TComboBoxData data;
    data.AddString("one");
    data.Select(0);
    data.Select(1);
    EXPECT_EQ(data.GetSelIndex(), -1);
    data.AddString("two", true);
    EXPECT_EQ(data.GetSelIndex(), 1);
    data.Clear();
    EXPECT_TRUE(data.GetStrings().empty());
    EXPECT_EQ(data.GetSelIndex(), -1);
}

TEST(TComboBox, SettingTheDataFillsTheListAndSelects)
{
    MonthCombo month;
    month.dialog.Create();
    ASSERT_EQ(month.combo->GetCount(), 3);
    EXPECT_EQ(month.combo->GetString(2), "M\xE4r");
    EXPECT_EQ(month.combo->GetSelIndex(), 1);
    auto* widget = qobject_cast<QComboBox*>(framework::WidgetOf(month.combo));
    EXPECT_FALSE(widget->isEditable());
    EXPECT_EQ(widget->currentText(), QString::fromUtf8("Feb"));
}

TEST(TComboBox, GettingTheDataReadsTheSelectionAndLeavesTheStrings)
{
    MonthCombo month;
    month.dialog.Create();
    month.combo->SetSelIndex(2);
    month.data.Clear();
    month.data.AddString("only");
    month.dialog.TransferData(TransferDirection::GetData);
    EXPECT_EQ(month.data.GetStrings(), std::vector<std::string>{"only"});
    EXPECT_EQ(month.data.GetSelIndex(), -1); // index 2 is outside the record's one string
}

TEST(TComboBox, ShowsNoSelectionForIndexMinusOne)
{
    MonthCombo month;
    month.data.Select(-1);
    month.dialog.Create();
    EXPECT_EQ(month.combo->GetSelIndex(), -1);
    month.dialog.TransferData(TransferDirection::GetData);
    EXPECT_EQ(month.data.GetSelIndex(), -1);
}
