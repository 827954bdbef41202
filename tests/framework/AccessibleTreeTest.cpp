// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/AccessibleTree.h"

#include "framework/DialogTemplate.h"
#include "framework/ModuleResources.h"
#include "framework/TDialog.h"
#include "framework/TStatic.h"
#include "framework/WinTypes.h"
#include "framework/qt/DialogUnits.h"
#include "framework/qt/WindowImpl.h"
#include "resources/ResourceIds.h"
#include "support/SeamFixture.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

class TemplateDialog : public TDialog
{
public:
    explicit TemplateDialog(int resourceId) : TDialog(nullptr, resourceId) {}
};

QWidget* Control(QWidget* window, int id)
{
    return window->findChild<QWidget*>(QStringLiteral("ctl%1").arg(id));
}

using AccessibleTreeTest = SeamTest;

// Moving a control into the group that holds it must not move it on the screen.
TEST_F(AccessibleTreeTest, ControlsStayWhereTheTemplatePutsThemInsideTheirGroups)
{
    for (int id : {IDD_MAIN, IDD_EDIT, IDD_CONF, IDD_STAT, IDD_ABOUT, IDD_MISSED}) {
        TemplateDialog dialog(id);
        dialog.Create();
        QWidget* window = framework::WidgetOf(&dialog);
        const framework::BaseUnits base = framework::BaseUnitsOf(window->font());
        for (const ControlTemplate& control : FindDialogTemplate(id)->controls) {
            if (control.id == kNoControlId) {
                continue;
            }
            QWidget* widget = Control(window, control.id);
            ASSERT_NE(widget, nullptr) << "dialog " << id << " control " << control.id;
            EXPECT_EQ(widget->mapTo(window, QPoint(0, 0)),
                      QPoint(control.x * base.x / 4, control.y * base.y / 8))
                << "dialog " << id << " control " << control.id;
        }
    }
}

// Tab walks the template's order, whichever group a control now lives in.
TEST_F(AccessibleTreeTest, TabFollowsTheTemplateAcrossGroups)
{
    struct Case
    {
        int dialog;
        std::vector<int> tabOrder;
    };
    const Case cases[] = {
        {IDD_EDIT,
         {IDC_FIRSTNAME, IDC_LASTNAME, IDC_DAY, IDC_MONTH, IDC_YEAR, IDC_FEMALE, IDC_MALE,
          IDC_NOTES, IDC_CURRENT, IDC_HISTORICAL, IDC_ANNIVERSARY, IDOK, IDCANCEL, IDC_EDITHELP}},
        {IDD_CONF,
         {IDC_NOTIFYCURRENT,
          IDC_NOTIFYHISTORICAL,
          IDC_NOTIFYANNIVERSARY,
          IDC_DAYSAHEAD,
          IDC_CHECKHOUR,
          IDC_CHECKMINUTE,
          326,
          325,
          324,
          323,
          322,
          321,
          320,
          330,
          331,
          332,
          333,
          334,
          335,
          336,
          337,
          338,
          339,
          340,
          350,
          351,
          352,
          353,
          354,
          355,
          356,
          357,
          358,
          359,
          360,
          IDC_LIFESOURCE,
          IDOK,
          IDCANCEL,
          IDC_CONFHELP}},
    };
    for (const Case& c : cases) {
        TemplateDialog dialog(c.dialog);
        dialog.Create();
        QWidget* window = framework::WidgetOf(&dialog);
        QWidget* first = Control(window, c.tabOrder.front());
        std::vector<int> walked;
        QWidget* at = first;
        do {
            if ((at->focusPolicy() & Qt::TabFocus) != 0 && at->objectName().startsWith("ctl")) {
                walked.push_back(at->objectName().mid(3).toInt());
            }
            at = at->nextInFocusChain();
        } while (at != first && walked.size() <= c.tabOrder.size());
        EXPECT_EQ(walked, c.tabOrder) << "dialog " << c.dialog;
    }
}

// A field or a group is named by its label's text, also after the program changes that text;
// the fields it does not name keep theirs.
TEST_F(AccessibleTreeTest, NamesFollowTheTextsOfTheLabelsThatMakeThem)
{
    TemplateDialog dialog(IDD_EDIT);
    auto* first = new TStatic(&dialog, IDC_FIRSTLABEL, 64);
    auto* date = new TStatic(&dialog, IDC_DATEHEADING, 64);
    dialog.Create();
    QWidget* window = framework::WidgetOf(&dialog);
    first->SetText("Husband:");
    date->SetText("Wedding Date");
    EXPECT_EQ(Control(window, IDC_FIRSTNAME)->accessibleName(), QStringLiteral("Husband"));
    EXPECT_EQ(Control(window, IDC_DAY)->parentWidget()->accessibleName(),
              QStringLiteral("Wedding Date"));
    EXPECT_EQ(Control(window, IDC_LASTNAME)->accessibleName(), QStringLiteral("Last"));
    EXPECT_EQ(Control(window, IDC_DAY)->accessibleName(), QStringLiteral("Day"));
}

} // namespace
