// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/AccessibleTree.h"

#include "framework/DialogTemplate.h"
#include "framework/ModuleResources.h"
#include "framework/TDialog.h"
#include "framework/TStatic.h"
#include "framework/WinTypes.h"
#include "framework/qt/DialogUnits.h"
#include "framework/qt/WindowImpl.h"
#include "support/SeamFixture.h"
#include "support/TemplatePlaces.h"
#include "support/TestResources.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

class TemplateDialog : public TDialog
{
public:
    explicit TemplateDialog(int resourceId) : TDialog(nullptr, resourceId) {}
};

using AccessibleTreeTest = SeamTest;

// Moving a control into the group that holds it must not move it on the screen.
TEST_F(AccessibleTreeTest, ControlsStayWhereTheTemplatePutsThemInsideTheirGroups)
{
    for (int id : {kListDialog, kFormDialog, kEditDialog}) {
        ExpectControlsWhereTheTemplatePutsThem(id);
    }
}

// Tab walks the template's order, whichever group a control now lives in.
TEST_F(AccessibleTreeTest, TabFollowsTheTemplateAcrossGroups)
{
    const std::vector<int> tabOrder = {kFirstEdit,   kLastEdit, kDayEdit,   kMonthList, kYearEdit,
                                       kFemale,      kMale,     kNotesEdit, kCurrent,   kHistorical,
                                       kAnniversary, IDOK,      IDCANCEL,   kHelpButton};
    TemplateDialog dialog(kEditDialog);
    dialog.Create();
    QWidget* window = framework::WidgetOf(&dialog);
    EXPECT_EQ(TabOrderFrom(window, tabOrder.front(), tabOrder.size()), tabOrder);
}

// A field or a group is named by its label's text, also after the program changes that text;
// the fields it does not name keep theirs.
TEST_F(AccessibleTreeTest, NamesFollowTheTextsOfTheLabelsThatMakeThem)
{
    TemplateDialog dialog(kEditDialog);
    auto* first = new TStatic(&dialog, kFirstLabel, 64);
    auto* date = new TStatic(&dialog, kDateHeading, 64);
    dialog.Create();
    QWidget* window = framework::WidgetOf(&dialog);
    first->SetText("Husband:");
    date->SetText("Wedding Date");
    EXPECT_EQ(ControlWithId(window, kFirstEdit)->accessibleName(), QStringLiteral("Husband"));
    EXPECT_EQ(ControlWithId(window, kDayEdit)->parentWidget()->accessibleName(),
              QStringLiteral("Wedding Date"));
    EXPECT_EQ(ControlWithId(window, kLastEdit)->accessibleName(), QStringLiteral("Last"));
    EXPECT_EQ(ControlWithId(window, kDayEdit)->accessibleName(), QStringLiteral("Day"));
}

} // namespace
