// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ProgramResources.h"

#include "framework/DialogTemplate.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "text/Catalogue.h"

// The program's dialog resources, in dialog units.

namespace {

constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
constexpr uint32_t kTab = kChild | WS_TABSTOP;
constexpr uint32_t kGroup = kChild | WS_GROUP;
constexpr uint32_t kModalStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr int X = kNoControlId;

using K = ControlKind;

// clang-format off
constexpr ControlTemplate kMainControls[] = {
    {IDC_ENTRYLIST, K::ListBox,       "",                        7,  17, 169, 113, 0x50A10083},
    {CM_CONFIGURE,  K::PushButton,    Catalogue::Mark("C&onfigure"),            208,   9,  40,  14, kTab},
    {CM_EDIT,       K::PushButton,    Catalogue::Mark("E&dit"),                 208,  33,  40,  14, kTab},
    {CM_ADD,        K::PushButton,    Catalogue::Mark("&Add"),                  208,  49,  40,  14, kTab},
    {CM_DELETE,     K::PushButton,    Catalogue::Mark("De&lete"),               208,  65,  40,  14, kTab},
    {CM_STATISTICS, K::PushButton,    Catalogue::Mark("&Statistics"),           208,  81,  40,  14, kTab},
    {CM_QUIT,       K::PushButton,    Catalogue::Mark("&Quit"),                 208, 109,  40,  14, kTab},
    {X,             K::ShadeSunken,   "",                      184,  29,  88,  73, 0x8001},
    {X,             K::ShadeSunken,   "",                      184,   5,  88,  24, 0x8001},
    {X,             K::StaticLeft,    Catalogue::Mark("List Of Current Entries"), 8,   5,  80,   8, kGroup},
    {IDC_STATUSLINE, K::StaticCenter, Catalogue::Mark("Initializing"),           12, 137, 260,   8, kGroup},
    {X,             K::ShadeRaised,   "",                        5, 132, 272,  18, 0x8006},
};

constexpr ControlTemplate kEditControls[] = {
    {IDC_FIRSTNAME,   K::Edit,            "",                  14,  24,  88,  12, kTab},
    {IDC_LASTNAME,    K::Edit,            "",                 108,  24,  76,  12, kTab},
    {IDC_DAY,         K::Edit,            "",                  18,  68,  16,  12, kTab},
    {IDC_MONTH,       K::DropDownList,    "",                  42,  68,  56,  90, kTab},
    {IDC_YEAR,        K::Edit,            "",                 106,  68,  24,  12, kTab},
    {X,               K::ShadeSunken,     "",                 144,  56,  49,  32, kGroup},
    {IDC_FEMALE,      K::AutoRadioButton, Catalogue::Mark("&Female"),          148,  60,  36,  12, kTab},
    {IDC_MALE,        K::AutoRadioButton, Catalogue::Mark("&Male"),            148,  72,  40,  12, kChild},
    {IDC_NOTES,       K::MultiLineEdit,   "",                  10, 112, 184,  56,
        kTab | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL},
    {X,               K::ShadeSunken,     "",                 209,  16,  76,  44, kGroup},
    {IDC_CURRENT,     K::AutoRadioButton, Catalogue::Mark("&Current person"),  213,  20,  60,  12, kTab},
    {IDC_HISTORICAL,  K::AutoRadioButton, Catalogue::Mark("&Historical person"), 213, 32,  68,  12, kChild},
    {IDC_ANNIVERSARY, K::AutoRadioButton, Catalogue::Mark("&Anniversary"),     213,  44,  60,  12, kChild},
    {IDOK,            K::DefaultButton,   Catalogue::Mark("OK"),               228,  92,  50,  14, kTab | WS_GROUP},
    {IDCANCEL,        K::PushButton,      Catalogue::Mark("Cancel"),           228, 120,  50,  14, kTab},
    {IDC_EDITHELP,    K::PushButton,      Catalogue::Mark("Help"),             228, 148,  50,  14, kTab},
    {X,               K::ShadeSunken,     "",                  10,  56, 128,  32, kChild},
    {X,               K::ShadeSunken,     "",                  10,  12, 180,  28, kChild},
    {IDC_SEXLABEL,    K::StaticLeft,      Catalogue::Mark("Sex"),              145,  48,  16,   8, kGroup},
    {IDC_FIRSTLABEL,  K::StaticLeft,      Catalogue::Mark("First"),             14,  16,  60,   8, kChild},
    {IDC_LASTLABEL,   K::StaticLeft,      Catalogue::Mark("Last"),             108,  16,  68,   8, kChild},
    {X,               K::StaticLeft,      Catalogue::Mark("Day"),               18,  60,  16,   8, kChild},
    {X,               K::StaticLeft,      Catalogue::Mark("Month"),             42,  60,  60,   8, kChild},
    {X,               K::StaticLeft,      Catalogue::Mark("Year"),             107,  60,  24,   8, kChild},
    {IDC_NAMEHEADING, K::StaticLeft,      Catalogue::Mark("Name"),              10,   4,  84,   8, kChild},
    {IDC_DATEHEADING, K::StaticLeft,      Catalogue::Mark("Birth Date"),        10,  48,  96,   8, kChild},
    {X,               K::StaticLeft,      Catalogue::Mark("Entry Type"),       210,   8,  36,   8, kChild},
    {X,               K::StaticLeft,      Catalogue::Mark("Yearly Notes"),      10, 104, 124,   8, kChild},
    {X,               K::ShadeLineVertical, "",               200,   0,   4, 175, kChild},
    {X,               K::ShadeLineHorizontal, "",             201,  79,  98,   2, kChild},
};

constexpr ControlTemplate kStatControls[] = {
    {IDOK,           K::DefaultButton, Catalogue::Mark("OK"),                              10, 228,  50, 14, kTab},
    {IDCANCEL,       K::PushButton,    Catalogue::Mark("Cancel"),                          70, 228,  50, 14, kTab},
    {IDC_STATHELP,   K::PushButton,    Catalogue::Mark("Help"),                           130, 228,  50, 14, kTab},
    {IDC_NOTES,      K::MultiLineEdit, "",                                 4, 160, 184, 56,
        kTab | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER},
    {X,              K::ShadeLineHorizontal, "",                           0, 220, 194,  2, kChild},
    {IDC_INFOTEXT,   K::StaticLeft,    "Static information text.",        12,  16, 168, 25, kChild},
    {X,              K::StaticLeft,    Catalogue::Mark("Update yearly notes:"),             4, 150,  76,  8, kChild},
    {IDC_TODAYTEXT,  K::StaticLeft,    "Today information text.",         12,  60, 168, 32, kChild},
    {IDC_NEXTTEXT,   K::StaticLeft,    "Next birthday information text.", 12, 116, 168, 29, kChild},
    {IDC_INFOGROUP,  K::GroupBox,      Catalogue::Mark("Information"),                      5,   4, 184, 42, kChild},
    {IDC_TODAYGROUP, K::GroupBox,      Catalogue::Mark("Today..."),                         4,  48, 185, 50, kChild},
    {IDC_NEXTGROUP,  K::GroupBox,      Catalogue::Mark("On next birthday..."),              4, 104, 184, 44, kChild},
};

constexpr ControlTemplate kConfControls[] = {
    {IDC_NOTIFYCURRENT,     K::CheckBox, Catalogue::Mark("Notify Current"),       11,  16, 80, 10, kTab},
    {IDC_NOTIFYHISTORICAL,  K::CheckBox, Catalogue::Mark("Notify Historical"),    11,  28, 68, 10, kTab},
    {IDC_NOTIFYANNIVERSARY, K::CheckBox, Catalogue::Mark("Notify Anniversaries"), 11,  40, 76, 10, kTab},
    {IDC_DAYSAHEAD,         K::Edit,     "",                     13,  68, 20, 12, kTab},
    {IDC_CHECKHOUR,         K::Edit,     "",                     24,  82, 16, 12, kTab | ES_RIGHT},
    {IDC_CHECKMINUTE,       K::Edit,     "",                     48,  82, 16, 12, kTab},
    {326, K::CheckBox, Catalogue::Mark("Sundays"),    24, 102, 64, 10, kTab},
    {325, K::CheckBox, Catalogue::Mark("Mondays"),    24, 112, 64, 10, kTab},
    {324, K::CheckBox, Catalogue::Mark("Tuesdays"),   24, 122, 64, 10, kTab},
    {323, K::CheckBox, Catalogue::Mark("Wednesdays"), 24, 132, 64, 10, kTab},
    {322, K::CheckBox, Catalogue::Mark("Thursdays"),  24, 142, 64, 10, kTab},
    {321, K::CheckBox, Catalogue::Mark("Fridays"),    24, 152, 64, 10, kTab},
    {320, K::CheckBox, Catalogue::Mark("Saturdays"),  24, 162, 64, 10, kTab},
    {330, K::Edit, "", 150,  30, 26, 12, kTab | ES_RIGHT},
    {331, K::Edit, "", 150,  42, 26, 12, kTab | ES_RIGHT},
    {332, K::Edit, "", 150,  54, 26, 12, kTab | ES_RIGHT},
    {333, K::Edit, "", 150,  66, 26, 12, kTab | ES_RIGHT},
    {334, K::Edit, "", 150,  78, 26, 12, kTab | ES_RIGHT},
    {335, K::Edit, "", 150,  90, 26, 12, kTab | ES_RIGHT},
    {336, K::Edit, "", 150, 102, 26, 12, kTab | ES_RIGHT},
    {337, K::Edit, "", 150, 114, 26, 12, kTab | ES_RIGHT},
    {338, K::Edit, "", 150, 126, 26, 12, kTab | ES_RIGHT},
    {339, K::Edit, "", 150, 138, 26, 12, kTab | ES_RIGHT},
    {340, K::Edit, "", 150, 150, 26, 12, kTab | ES_RIGHT},
    {350, K::Edit, "", 226,  29, 26, 12, kTab | ES_RIGHT},
    {351, K::Edit, "", 226,  41, 26, 12, kTab | ES_RIGHT},
    {352, K::Edit, "", 226,  53, 26, 12, kTab | ES_RIGHT},
    {353, K::Edit, "", 226,  65, 26, 12, kTab | ES_RIGHT},
    {354, K::Edit, "", 226,  77, 26, 12, kTab | ES_RIGHT},
    {355, K::Edit, "", 226,  89, 26, 12, kTab | ES_RIGHT},
    {356, K::Edit, "", 226, 101, 26, 12, kTab | ES_RIGHT},
    {357, K::Edit, "", 226, 113, 26, 12, kTab | ES_RIGHT},
    {358, K::Edit, "", 226, 125, 26, 12, kTab | ES_RIGHT},
    {359, K::Edit, "", 226, 137, 26, 12, kTab | ES_RIGHT},
    {360, K::Edit, "", 226, 149, 26, 12, kTab | ES_RIGHT},
    {IDC_LIFESOURCE, K::Edit,          "",       158, 169, 112, 12, kTab},
    {IDOK,           K::DefaultButton, Catalogue::Mark("OK"),     283,   6,  50, 14, kTab},
    {IDCANCEL,       K::PushButton,    Catalogue::Mark("Cancel"), 283,  24,  50, 14, kTab},
    {IDC_CONFHELP,   K::PushButton,    Catalogue::Mark("Help"),   283,  42,  50, 14, kTab},

    {X, K::StaticLeft,  Catalogue::Mark("Notifications"),     8,   4,  60,  8, kChild},
    {X, K::ShadeRaised, "",                  6,  13,  88, 40, kChild},
    {X, K::ShadeRaised, "",                  6,  56,  88, 120, kChild},
    {X, K::StaticLeft,  Catalogue::Mark("Notify me ..."),    11,  59,  60,  8, kChild},
    {X, K::StaticLeft,  Catalogue::Mark("days in advance"),  36,  70,  56,  8, kChild},
    {X, K::StaticLeft,  Catalogue::Mark("at"),               13,  84,  10,  8, kChild},
    {X, K::StaticCenter, ":",               41,  84,   6,  8, kChild},
    {X, K::StaticLeft,  Catalogue::Mark("only on ..."),      13,  94,  40,  8, kChild},
    {X, K::ShadeLineVertical, "",          100,   0,   2, 186, kChild},
    {X, K::StaticLeft,  Catalogue::Mark("Life expectancy"),  110,   4,  80,  8, kChild},
    {X, K::StaticLeft,  Catalogue::Mark("Females at age..."), 110, 17,  70,  8, kChild},
    {X, K::StaticLeft,  Catalogue::Mark("Males at age..."),  190,  17,  70,  8, kChild},
    {X, K::ShadeRaised, "",                 106,  26,  76, 140, kChild},
    {X, K::ShadeRaised, "",                 186,  26,  76, 140, kChild},
    {X, K::StaticRight, Catalogue::Mark("birth"), 112,  32, 34, 8, kChild},
    {X, K::StaticRight, "10",    112,  44, 34, 8, kChild},
    {X, K::StaticRight, "20",    112,  56, 34, 8, kChild},
    {X, K::StaticRight, "30",    112,  68, 34, 8, kChild},
    {X, K::StaticRight, "40",    112,  80, 34, 8, kChild},
    {X, K::StaticRight, "50",    112,  92, 34, 8, kChild},
    {X, K::StaticRight, "60",    112, 104, 34, 8, kChild},
    {X, K::StaticRight, "70",    112, 116, 34, 8, kChild},
    {X, K::StaticRight, "80",    112, 128, 34, 8, kChild},
    {X, K::StaticRight, "90",    112, 140, 34, 8, kChild},
    {X, K::StaticRight, "100",   112, 152, 34, 8, kChild},
    {X, K::StaticRight, Catalogue::Mark("birth"), 188,  31, 34, 8, kChild},
    {X, K::StaticRight, "10",    188,  43, 34, 8, kChild},
    {X, K::StaticRight, "20",    188,  55, 34, 8, kChild},
    {X, K::StaticRight, "30",    188,  67, 34, 8, kChild},
    {X, K::StaticRight, "40",    188,  79, 34, 8, kChild},
    {X, K::StaticRight, "50",    188,  91, 34, 8, kChild},
    {X, K::StaticRight, "60",    188, 103, 34, 8, kChild},
    {X, K::StaticRight, "70",    188, 115, 34, 8, kChild},
    {X, K::StaticRight, "80",    188, 127, 34, 8, kChild},
    {X, K::StaticRight, "90",    188, 139, 34, 8, kChild},
    {X, K::StaticRight, "100",   188, 151, 34, 8, kChild},
    {X, K::StaticRight, Catalogue::Mark("Source:"), 120, 171, 36, 8, kChild},
    {X, K::ShadeLineVertical, "", 276, 0, 2, 186, kChild},
};

constexpr ControlTemplate kAboutControls[] = {
    {IDOK,              K::DefaultButton, Catalogue::Mark("OK"),                        104, 184, 100,  20, kTab},
    {X,                 K::ShadeRaised,   "",                            4,   4, 300,  60, kChild},
    {X,                 K::ShadeRaised,   "",                            4,  72, 300, 104, kChild},
    {IDC_VERSIONGROUP,  K::GroupBox,      Catalogue::Mark("Version"),                   112,  12, 188,  48, kChild},
    {IDC_VERSIONTEXT,   K::StaticLeft,    "version info here",         119,  24, 176,  32, kChild},
    {IDC_CONTACTGROUP,  K::GroupBox,      Catalogue::Mark("Questions And Suggestions"),   8,  76, 292,  92, kChild},
    {IDC_CONTACTTEXT,   K::StaticLeft,    "questions info here",        15,  88, 280,  76, kChild},
    {IDI_PROGRAM,       K::Icon,          "5000",                       52,  24,  18,  20, kChild},
};

constexpr ControlTemplate kMissedControls[] = {
    {X,                    K::StaticLeft,    Catalogue::Mark("These events fell while no check ran:"),
                                                              7,   5, 226,   8, kChild},
    {IDC_MISSEDLIST,       K::ListBox,       "",              7,  16, 226, 100,
        kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY},
    {IDC_MISSEDSTATISTICS, K::DefaultButton, Catalogue::Mark("&Statistics"),   7, 122,  50,  14, kTab},
    {IDCANCEL,             K::PushButton,    Catalogue::Mark("Close"),       183, 122,  50,  14, kTab},
};

constexpr ControlTemplate kImportControls[] = {
    {IDC_IMPORTSUMMARY, K::StaticLeft,    "",    7,   5, 266,   8, kChild},
    {IDC_IMPORTLIST,    K::ListBox,       "",    7,  16, 266, 112, kTab | WS_BORDER | WS_VSCROLL},
    {IDOK,              K::DefaultButton, Catalogue::Mark("OK"), 115, 134,  50,  14, kTab},
};
constexpr ControlTemplate kAccountsControls[] = {
    {X,               K::StaticLeft,    Catalogue::Mark("Calendar (CalDAV) URL:"),         7,   7, 246,   8, kChild},
    {IDC_ACCCALDAV,   K::Edit,          "",                               7,  17, 246,  12, kTab},
    {X,               K::StaticLeft,    Catalogue::Mark("Address book (CardDAV) URL:"),    7,  34, 246,   8, kChild},
    {IDC_ACCCARDDAV,  K::Edit,          "",                               7,  44, 246,  12, kTab},
    {X,               K::StaticLeft,    Catalogue::Mark("User:"),                          7,  63,  40,   8, kChild},
    {IDC_ACCUSER,     K::Edit,          "",                              50,  61, 100,  12, kTab},
    {X,               K::StaticLeft,    Catalogue::Mark("Password:"),                      7,  79,  40,   8, kChild},
    {IDC_ACCPASSWORD, K::Edit,          "",                              50,  77, 100,  12, kTab | ES_PASSWORD},
    {IDC_ACCTEST,     K::PushButton,    Catalogue::Mark("&Test Connection"),             163,  60,  90,  14, kTab},
    {IDC_ACCFORGET,   K::PushButton,    Catalogue::Mark("&Forget Password"),             163,  76,  90,  14, kTab},
    {IDC_ACCINFO,     K::StaticLeft,    "",                               7,  96, 246,  48, kChild},
    {IDOK,            K::DefaultButton, Catalogue::Mark("OK"),                            91, 150,  50,  14, kTab},
    {IDCANCEL,        K::PushButton,    Catalogue::Mark("Cancel"),                       147, 150,  50,  14, kTab},
    {IDC_ACCHELP,     K::PushButton,    Catalogue::Mark("&Help"),                        203, 150,  50,  14, kTab},
};
// clang-format on

constexpr DialogTemplate kDialogs[] = {
    {IDD_MAIN, "BorDlg_Gray", Catalogue::Mark("Datelark"), "MS Sans Serif", 8, 0x50C000C0, 22, 58,
     282, 153, kMainControls},
    {IDD_EDIT, "BorDlg_Gray", Catalogue::Mark("Datelark - Information Edit"), "MS Sans Serif", 8,
     kModalStyle, 0, 0, 299, 175, kEditControls},
    {IDD_CONF, "BorDlg_Gray", Catalogue::Mark("Datelark - Configuration"), "MS Sans Serif", 8,
     kModalStyle, 42, 115, 338, 186, kConfControls},
    {IDD_STAT, "BorDlg_Gray", Catalogue::Mark("Datelark - Statistical Information"),
     "MS Sans Serif", 8, kModalStyle, 0, 0, 194, 252, kStatControls},
    {IDD_ABOUT, "BorDlg_Gray", Catalogue::Mark("Datelark - About"), "MS Sans Serif", 8,
     WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 48, -12, 308, 210,
     kAboutControls},
    {IDD_MISSED, "BorDlg_Gray", Catalogue::Mark("Missed while Datelark was closed"),
     "MS Sans Serif", 8, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 40, 40, 240,
     142, kMissedControls},
    {IDD_IMPORT, "BorDlg_Gray", Catalogue::Mark("Datelark - Import Contacts"), "MS Sans Serif", 8,
     kModalStyle, 0, 0, 280, 154, kImportControls},
    {IDD_ACCOUNTS, "BorDlg_Gray", Catalogue::Mark("Datelark - Accounts"), "MS Sans Serif", 8,
     kModalStyle, 0, 0, 260, 170, kAccountsControls},
};

} // namespace

const DialogTemplate* ProgramDialogTemplate(int id)
{
    for (const DialogTemplate& dialog : kDialogs) {
        if (dialog.id == id) {
            return &dialog;
        }
    }
    return nullptr;
}
