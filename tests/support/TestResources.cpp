// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestResources.h"

#include "framework/WinTypes.h"

#include <array>
#include <string>

namespace {

constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
constexpr uint32_t kTab = kChild | WS_TABSTOP;
constexpr uint32_t kGroup = kChild | WS_GROUP;
constexpr uint32_t kModalStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr uint32_t kSortedList = kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT;
constexpr int X = kNoControlId;

using K = ControlKind;

// clang-format off
constexpr ControlTemplate kListControls[] = {
    {kListBox,     K::ListBox,      "",             7,  17, 169, 113, kSortedList},
    {kQuitButton,  K::PushButton,   "&Quit",      208, 109,  40,  14, kTab},
    {X,            K::ShadeSunken,  "",           184,   5,  88,  24, 0x8001},
    {X,            K::StaticLeft,   "Entries",      8,   5,  80,   8, kGroup},
    {kStatusLine,  K::StaticCenter, "Starting",    12, 137, 260,   8, kGroup},
    {X,            K::ShadeRaised,  "",             5, 132, 272,  18, 0x8006},
};

constexpr ControlTemplate kFormControls[] = {
    {IDOK,       K::DefaultButton, "OK",      104, 184, 100,  20, kTab},
    {X,          K::ShadeRaised,   "",          4,   4, 300,  60, kChild},
    {X,          K::ShadeRaised,   "",          4,  72, 300, 104, kChild},
    {kFormGroup, K::GroupBox,      "Form",    112,  12, 188,  48, kChild},
    {kFormText,  K::StaticLeft,    "form",    119,  24, 176,  32, kChild},
    {kNoteGroup, K::GroupBox,      "Note",      8,  76, 144,  92, kChild},
    {kNoteText,  K::StaticLeft,    "note",     15,  88, 132,  76, kChild},
    {kTestIcon,  K::Icon,          "50",       52,  24,  18,  20, kChild},
};

constexpr ControlTemplate kEditControls[] = {
    {kFirstEdit,   K::Edit,            "",            14,  24,  88,  12, kTab},
    {kLastEdit,    K::Edit,            "",           108,  24,  76,  12, kTab},
    {kDayEdit,     K::Edit,            "",            18,  68,  16,  12, kTab},
    {kMonthList,   K::DropDownList,    "",            42,  68,  56,  90, kTab},
    {kYearEdit,    K::Edit,            "",           106,  68,  24,  12, kTab},
    {X,            K::ShadeSunken,     "",           144,  56,  49,  32, kGroup},
    {kFemale,      K::AutoRadioButton, "&Female",    148,  60,  36,  12, kTab},
    {kMale,        K::AutoRadioButton, "&Male",      148,  72,  40,  12, kChild},
    {kNotesEdit,   K::MultiLineEdit,   "",            10, 112, 184,  56,
        kTab | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL},
    {X,            K::ShadeSunken,     "",           209,  16,  76,  44, kGroup},
    {kCurrent,     K::AutoRadioButton, "&Current",   213,  20,  60,  12, kTab},
    {kHistorical,  K::AutoRadioButton, "&Historical", 213, 32,  68,  12, kChild},
    {kAnniversary, K::AutoRadioButton, "&Anniversary", 213, 44, 60,  12, kChild},
    {IDOK,         K::DefaultButton,   "OK",         228,  92,  50,  14, kTab | WS_GROUP},
    {IDCANCEL,     K::PushButton,      "Cancel",     228, 120,  50,  14, kTab},
    {kHelpButton,  K::PushButton,      "Help",       228, 148,  50,  14, kTab},
    {X,            K::ShadeSunken,     "",            10,  56, 128,  32, kChild},
    {X,            K::ShadeSunken,     "",            10,  12, 180,  28, kChild},
    {kFirstLabel,  K::StaticLeft,      "First",       14,  16,  60,   8, kChild},
    {kLastLabel,   K::StaticLeft,      "Last",       108,  16,  68,   8, kChild},
    {X,            K::StaticLeft,      "Day",         18,  60,  16,   8, kChild},
    {X,            K::StaticLeft,      "Month",       42,  60,  60,   8, kChild},
    {X,            K::StaticLeft,      "Year",       107,  60,  24,   8, kChild},
    {kDateHeading, K::StaticLeft,      "Date",        10,  48,  96,   8, kChild},
    {X,            K::StaticLeft,      "Notes",       10, 104, 124,   8, kChild},
};
// clang-format on

constexpr DialogTemplate kDialogs[] = {
    {kListDialog, "BorDlg_Gray", "List", "MS Sans Serif", 8, 0x50C000C0, 22, 58, 282, 153,
     kListControls},
    {kFormDialog, "BorDlg_Gray", "Form", "MS Sans Serif", 8, kModalStyle, 48, -12, 308, 210,
     kFormControls},
    {kEditDialog, "BorDlg_Gray", "Editor", "MS Sans Serif", 8, kModalStyle, 0, 0, 299, 175,
     kEditControls},
};

constexpr uint32_t kColours[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

const DialogTemplate* FindTestDialog(int id)
{
    for (const DialogTemplate& dialog : kDialogs) {
        if (dialog.id == id) {
            return &dialog;
        }
    }
    return nullptr;
}

// Black, maroon, green and white quarters.
const IconTemplate* FindTestIcon(int id)
{
    static const std::array<std::string, 32> texts = [] {
        std::array<std::string, 32> quarters;
        for (size_t y = 0; y < quarters.size(); ++y) {
            quarters[y] = y < 16 ? std::string(16, '0') + std::string(16, '1')
                                 : std::string(16, '2') + std::string(16, 'F');
        }
        return quarters;
    }();
    static const std::array<const char*, 32> rows = [] {
        std::array<const char*, 32> pointers;
        for (size_t y = 0; y < pointers.size(); ++y) {
            pointers[y] = texts[y].c_str();
        }
        return pointers;
    }();
    static const IconTemplate icon{32, 32, rows.data(), kColours};
    return id == kTestIcon ? &icon : nullptr;
}

} // namespace

const ModuleResources& TestResources()
{
    static const ModuleResources resources{
        .programName = "framework-test",
        .title = "Framework Test",
        .helpFile = kTestHelpFile,
        .helpDocument = "qrc:/testhelp/test.html",
        .findDialog = FindTestDialog,
        .findMenu = nullptr,
        .findString = nullptr,
        .findAccessibleName = nullptr,
        .findIcon = FindTestIcon,
        .programIconId = kTestIcon,
    };
    return resources;
}
