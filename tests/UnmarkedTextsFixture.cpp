// SPDX-License-Identifier: GPL-3.0-or-later
// What UnmarkedTextsTest must find and pass by: each line it must name ends in "found", or in
// "found in app" where only the framework and the desktop write diagnostics in small letters.
// The scan reads this file, the compiler never does.
#include "framework/TDialog.h"
#include "text/Catalogue.h"

#define HINT "A text in a macro is the compiler's, not the window's"

namespace {

// A comment that reads "Some Words" is no text of the window.
constexpr ControlTemplate kControls[] = {
    {IDOK, K::DefaultButton, Catalogue::Mark("OK"), 10, 228, 50, 14, kTab},
    {IDCANCEL, K::PushButton, "Cancel", 70, 228, 50, 14, kTab}, // found
    {IDNO, K::PushButton, "&Delete", 70, 228, 50, 14, kTab},    // found
    {IDYES, K::PushButton, "OK", 70, 228, 50, 14, kTab},        // found
    {IDC_NOTES, K::MultiLineEdit, "", 4, 160, 184, 56, kTab},
};

constexpr const char* kKey = "remindOnTheDay";
constexpr const char* kBus = "org.freedesktop.Notifications";
constexpr const char* kFile = "timer.txt";
constexpr const char* kTopic = "ctx256";
constexpr const char* kPicture = "0FF77444877744487444877777777880";
constexpr char kQuote = '"';
constexpr const char* kFilter = "vCard Files (*.VCF) | *.vcf|"; // found
constexpr const char* kRaw = R"(Hello there)";                  // found

} // namespace

void Shown(TWindow& window, const std::string& name, long count)
{
    window.MessageBox("The book could not be saved.", "Datelark"); // found
    window.MessageBox(Catalogue::Tr("The book was saved."), kTitle);
    SetStatus(Catalogue::TrWith("%1 was saved as %2.", {name, "Backup"})); // found
    SetStatus(Catalogue::TrPlural("%n entries", "%n entry", count));
    SetStatus(Catalogue::TrFormat("Checked at %2.2ld:%2.2ld, "
                                  "%d due"));
    SetStatus("%1 is due today");                                          // found
    SetStatus(Catalogue::Tr(count > 1 ? "Entries saved" : "Entry saved")); // found
    SetStatus(std::string(Catalogue::Mark("Datelark Files (*.DLK)")) + " | *.dlk|");
    SetToolTip(name + ": " + std::to_string(count));
    SetStatus("Entries: " // found
              "all of them");
    report.Skipped(name, "the card gives no name"); // found in app
    SetStatus(name + " is due today");              // found in app
}

void Diagnostics(const std::string& name)
{
    const char* home = std::getenv("HOME");
    std::fprintf(stderr, "%s: cannot read %s\n", home, name.c_str());
    std::fprintf(stderr, "%s: Timer file unreadable\n", name.c_str());
    Fail("no session bus (" + name + ")");   // found in app
    Fail(" already running did not answer"); // found in app
    Call(QStringLiteral("GetCapabilities"), QStringLiteral("a{sv}"));
    Send("<?xml version=\"1.0\"?>\n<d:propfind xmlns:d=\"DAV:\">Whole words</d:propfind>");
    Encoding("BASE64");
}

static_assert(sizeof(long) >= 4, "A long of 32 bits required");
const char kSeparator = Catalogue::Tr(".", "decimal separator")[0];
