// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TRadioButton.h"

#include "framework/TDialog.h"
#include "framework/TestHooks.h"
#include "support/TestResources.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The editor template holds two groups of radio buttons: kFemale, kMale and kCurrent to
// kAnniversary.
struct EditorRadios
{
    EditorRadios()
    {
        for (int i = 0; i < 5; ++i) {
            buttons[i] = new TRadioButton(&dialog, kFemale + i);
            buttons[i]->Bind(words[i]);
        }
    }

    TDialog dialog{nullptr, kEditDialog};
    uint16_t words[5] = {1, 0, 0, 1, 0};
    TRadioButton* buttons[5];
};

} // namespace

TEST(TRadioButton, ClickingOneClearsOnlyTheOthersOfItsGroup)
{
    EditorRadios radios;
    radios.dialog.Create();
    ClickControl(radios.dialog, kMale);
    ClickControl(radios.dialog, kAnniversary);
    radios.dialog.TransferData(TransferDirection::GetData);
    const uint16_t expected[5] = {0, 1, 0, 0, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(radios.words[i], expected[i]) << "button " << kFemale + i;
    }
}

TEST(TRadioButton, ARecordCanClearEveryButtonOfAGroup)
{
    EditorRadios radios;
    radios.dialog.Create();
    for (uint16_t& word : radios.words) {
        word = 0;
    }
    radios.dialog.TransferData(TransferDirection::SetData);
    for (const TRadioButton* button : radios.buttons) {
        EXPECT_EQ(button->GetCheck(), BF_UNCHECKED) << "button " << button->GetId();
    }
}

TEST(TRadioButton, ADisabledButtonKeepsItsMarkAndTransfersIt)
{
    EditorRadios radios;
    radios.dialog.Create();
    radios.buttons[0]->EnableWindow(false);
    radios.buttons[1]->EnableWindow(false);
    EXPECT_EQ(radios.buttons[0]->GetCheck(), BF_CHECKED);
    radios.words[0] = 0;
    radios.dialog.TransferData(TransferDirection::GetData);
    EXPECT_EQ(radios.words[0], 1);
    EXPECT_EQ(radios.words[1], 0);
}
