// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/EntryDate.h"
#include "book/StatisticsTexts.h"
#include "calendar/DateStamp.h"
#include "framework/DialogTemplate.h"
#include "framework/ModuleResources.h"
#include "framework/TDialog.h"
#include "framework/TFrameWindow.h"
#include "framework/TOpenSaveDialog.h"
#include "framework/Translations.h"
#include "framework/WinTypes.h"
#include "reminder/EventNotice.h"
#include "reminder/MissedEvents.h"
#include "resources/ResourceIds.h"
#include "support/MainDialogFixture.h"
#include "support/SessionLanguage.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTranslator>

#include "framework/qt/Text.h"
#include "framework/qt/WindowImpl.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// What the program shows when the person's locale is German, as a German desktop starts it.
class GermanWindowTest : public MainDialogTest
{
protected:
    void SetUp() override
    {
        // This comes before the base set-up, so that what it creates finds the German catalogue in
        // place. If the answer is not "de", the assertion leaves SetUp at once.
        ASSERT_EQ(StartSessionIn("de_DE.UTF-8"), "de");
        MainDialogTest::SetUp();
    }
};

// Readable in a failure, as a QStringList is not.
std::vector<std::string> Utf8(const QStringList& texts)
{
    std::vector<std::string> out;
    for (const QString& text : texts) {
        out.push_back(text.toStdString());
    }
    return out;
}

// Texts that the program keeps in code page 1252 are compared with expectations written in UTF-8,
// so those are converted first.
std::string Ansi(const char* utf8)
{
    std::string out;
    EXPECT_TRUE(Utf8ToCp1252(utf8, out)) << utf8;
    return out;
}

// Texts of the templates that the program replaces before the dialog shows, and texts without
// a word in them (numbers, a colon, an icon's resource).
bool IsAWord(const ControlTemplate& control)
{
    static const std::set<std::string> kFilledIn = {
        "Static information text.", "Today information text.", "Next birthday information text.",
        "version info here", "questions info here"};
    // The icon is ruled out first, so its text is not looked at. The placeholders are matched
    // whole: one reworded in a template must be reworded in the set too, or it counts as a text
    // that needs a German form.
    if (control.kind == ControlKind::Icon || kFilledIn.count(control.text) != 0) {
        return false;
    }
    // One ASCII letter anywhere is enough: "&Add" passes at its 'A', while ":" and "12" reach the
    // end and are no words.
    for (const char* c = control.text; *c != '\0'; ++c) {
        if ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z')) {
            return true;
        }
    }
    return false;
}

// Every text of every menu and dialog template the program installs, and the message boxes'
// buttons, as the catalogue knows them.
std::vector<std::string> WindowTexts()
{
    // The message boxes' buttons come from no template, so they are listed by hand; a new button
    // text has to be added here to be checked.
    std::vector<std::string> texts = {"OK", "Cancel", "&Yes", "&No", "&Help", "%1 Help"};
    // The ids are tried one after another, and those without a template give null. A template with
    // an id of 10000 or more would not be found, here or in the other loops with this bound.
    for (int id = 0; id < 10000; ++id) {
        if (const MenuTemplate* menu = FindMenuTemplate(id)) {
            for (const PopupTemplate& popup : menu->popups) {
                // A popup's text can start with a backspace character, which is not part of the
                // text the catalogue knows. The pointer is moved past it, so "\b&Help" is looked
                // up as "&Help".
                texts.push_back(popup.text + (popup.text[0] == '\b' ? 1 : 0));
                for (const MenuItemTemplate& item : popup.items) {
                    // An item with a null or empty text has nothing to translate.
                    if (item.text != nullptr && item.text[0] != '\0') {
                        texts.push_back(item.text);
                    }
                }
            }
        }
        if (const DialogTemplate* dialog = FindDialogTemplate(id)) {
            texts.push_back(dialog->caption);
            for (const ControlTemplate& control : dialog->controls) {
                if (IsAWord(control)) {
                    texts.push_back(control.text);
                }
            }
        }
    }
    return texts;
}

TEST_F(GermanWindowTest, EveryTextOfTheMenusDialogsAndMessageBoxesHasItsGermanForm)
{
    // The catalogue is asked directly and not through the application, which hands back the
    // English text when it finds no translation. A QTranslator gives a null string instead, so a
    // gap can be told from a form that equals the English.
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/i18n/datelark_de.qm")));
    const std::vector<std::string> texts = WindowTexts();
    // Guards against a scan that finds little or nothing, with which the loop below would pass
    // without checking much.
    ASSERT_GT(texts.size(), 80u);
    for (const std::string& text : texts) {
        // The templates' texts are in code page 1252 and the catalogue's keys in UTF-8, so a text
        // with a character beyond ASCII would not be found unconverted.
        const std::string utf8 = Cp1252ToUtf8(text);
        EXPECT_FALSE(german.translate("Catalogue", utf8.c_str()).isNull())
            << "no German form of \"" << utf8 << "\"";
    }
}

// Each template's widgets show the German form of every text of its controls and of its caption,
// so that a kind of control that shows its text without looking it up cannot slip through.
TEST_F(GermanWindowTest, EveryDialogShowsTheGermanFormOfEachOfItsTexts)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/i18n/datelark_de.qm")));
    const auto inGerman = [&](const char* text) {
        return german.translate("Catalogue", Cp1252ToUtf8(text).c_str());
    };
    int checked = 0;
    for (int id = 0; id < 10000; ++id) {
        const DialogTemplate* found = FindDialogTemplate(id);
        if (found == nullptr) {
            continue;
        }
        TDialog dialog(nullptr, id);
        // Creating the dialog builds its widgets without running it, so nothing has to answer or
        // close it.
        dialog.Create();
        const QWidget* window = framework::WidgetOf(&dialog);
        EXPECT_EQ(window->windowTitle(), inGerman(found->caption));
        // The texts of labels, buttons and group boxes go into one list. A template control whose
        // text is shown by another kind of widget would be reported as not shown until that kind
        // is collected here as well.
        QStringList shown;
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            shown << label->text();
        }
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            shown << button->text();
        }
        for (const QGroupBox* group : window->findChildren<QGroupBox*>()) {
            shown << group->title();
        }
        for (const ControlTemplate& control : found->controls) {
            if (IsAWord(control)) {
                ++checked;
                // The German form is sought among all the window's texts, since the widgets are
                // not matched to their controls by id.
                EXPECT_TRUE(shown.contains(inGerman(control.text)))
                    << found->caption << ": \"" << control.text << "\" is not shown as \""
                    << inGerman(control.text).toStdString() << "\"";
            }
        }
    }
    // Shows that the loop really met templates with words in them; without it, a lookup that found
    // no template would pass.
    EXPECT_GT(checked, 60);
}

// The letter after the '&' of a German form, in lower case; none for a text without one.
QChar Mnemonic(const QTranslator& german, const char* text)
{
    const std::string utf8 = Cp1252ToUtf8(text);
    const QString shown = german.translate("Catalogue", utf8.c_str());
    // In "Hin&zufügen" the '&' is at 3 and the result is 'z'. Lower case makes "&Datei" and a text
    // with "&d" clash, as they do on the keyboard.
    const qsizetype at = shown.indexOf(QLatin1Char('&'));
    // Without an '&', indexOf gives -1; an '&' at the very end has no letter after it. Both give a
    // null QChar, which the callers skip or report.
    return at < 0 || at + 1 >= shown.size() ? QChar() : shown.at(at + 1).toLower();
}

// Two controls of one window that share a letter make Alt+letter only move the focus between
// them; the main window shares its keys with the menu bar above it.
TEST_F(GermanWindowTest, NoTwoControlsOfAWindowOrItemsOfAMenuShareTheirGermanMnemonic)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/i18n/datelark_de.qm")));
    int checked = 0;
    for (int id = 0; id < 10000; ++id) {
        const DialogTemplate* dialog = FindDialogTemplate(id);
        if (dialog == nullptr) {
            continue;
        }
        std::vector<std::string> texts;
        for (const ControlTemplate& control : dialog->controls) {
            // Texts without a word are taken along here, as those without an '&' drop out below.
            texts.push_back(control.text);
        }
        if (id == IDD_MAIN) {
            for (const PopupTemplate& popup : FindMenuTemplate(IDM_MAIN)->popups) {
                texts.push_back(popup.text + (popup.text[0] == '\b' ? 1 : 0));
            }
        }
        // A fresh map for each window, since the same letter may be used again in another one.
        std::map<QChar, std::string> taken;
        for (const std::string& text : texts) {
            const QChar letter = Mnemonic(german, text.c_str());
            if (letter.isNull()) {
                continue;
            }
            ++checked;
            // emplace leaves an existing entry as it is: fresh is then false and held points to
            // the text that took the letter first, so the failure can name both.
            const auto [held, fresh] = taken.emplace(letter, text);
            EXPECT_TRUE(fresh) << dialog->caption << ": \"" << text << "\" and \"" << held->second
                               << "\" share Alt+" << QString(letter).toStdString();
        }
    }
    for (const PopupTemplate& popup : FindMenuTemplate(IDM_MAIN)->popups) {
        // An open popup takes its letters for itself, so each one starts with no letter taken, and
        // the menu bar's own letters do not count here.
        std::map<QChar, std::string> taken;
        for (const MenuItemTemplate& item : popup.items) {
            // A separator may have a null text, which must not reach Mnemonic, because that
            // converts it to a string.
            const QChar letter = item.text == nullptr ? QChar() : Mnemonic(german, item.text);
            if (letter.isNull()) {
                continue;
            }
            ++checked;
            const auto [held, fresh] = taken.emplace(letter, item.text);
            EXPECT_TRUE(fresh) << popup.text << ": \"" << item.text << "\" and \"" << held->second
                               << "\" share " << QString(letter).toStdString();
        }
    }
    EXPECT_GT(checked, 20);
}

// The tray icon's menu is built in code, not from a template: its items as it shows them, the
// first saying "Hide" or "Show" as the window stands, and the snooze while a notice is open.
TEST_F(GermanWindowTest, NoTwoItemsOfTheTrayMenuShareTheirGermanMnemonic)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/i18n/datelark_de.qm")));
    // The two first items stand for two states of one menu and are not shown together, so each
    // state is checked with a map of its own. The "%1" stays in place because it is part of the
    // catalogue's key.
    for (const char* first : {"&Hide %1", "&Show %1"}) {
        std::map<QChar, std::string> taken;
        for (const char* item : {first, "&Remind me tomorrow", "&About", "E&xit"}) {
            const QChar letter = Mnemonic(german, item);
            // Here an item without a letter is a failure, whereas the checks of the templates pass
            // over such texts.
            EXPECT_FALSE(letter.isNull()) << item;
            const auto [held, fresh] = taken.emplace(letter, item);
            EXPECT_TRUE(fresh) << "\"" << item << "\" and \"" << held->second << "\" share "
                               << QString(letter).toStdString();
        }
    }
}

TEST_F(GermanWindowTest, TheMainWindowShowsItsMenusAndButtonsInGerman)
{
    OpenWindow("", true);
    auto* window = qobject_cast<QMainWindow*>(framework::WidgetOf(frame.get()));
    ASSERT_NE(window, nullptr);
    QStringList titles;
    for (QAction* action : window->menuBar()->actions()) {
        // A separator has no title, so it is written as "|"; its place before the help menu is
        // thereby compared as well.
        titles << (action->isSeparator() ? QStringLiteral("|") : action->text());
    }
    EXPECT_EQ(Utf8(titles),
              std::vector<std::string>({"&Datei", "E&xtras", "&Eintrag", "|", "&Hilfe"}));
    QStringList fileItems;
    // The file menu is taken by its position, the first in the bar, which the comparison of the
    // titles above has checked.
    for (QAction* action : window->menuBar()->actions().first()->menu()->actions()) {
        if (!action->isSeparator() && !action->text().isEmpty()) { // no recent books yet
            fileItems << action->text();
        }
    }
    // The items are looked for one by one, without regard to their order or to others in the menu.
    for (const char* item : {"&Neu", "Ö&ffnen …", "&Speichern", "Speichern &unter …", "&Beenden"}) {
        EXPECT_TRUE(fileItems.contains(QString::fromUtf8(item)))
            << item << " is not among " << fileItems.join('|').toStdString();
    }
    // The button has the id of the command it gives, CM_ADD. The cast yields null for any widget
    // that is not a push button.
    auto* add = qobject_cast<QPushButton*>(framework::WidgetOf(main->ChildWithId(CM_ADD)));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), QStringLiteral("Hin&zufügen"));
}

TEST_F(GermanWindowTest, AMessageBoxAndADialogSpeakGerman)
{
    OpenWindow("");
    seam.AnswerMessage(IDOK);
    Run(CM_EDIT); // nothing selected in an empty book
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0].text,
              Ansi("Wählen Sie zuerst den Eintrag, den Sie ändern möchten."));
    EXPECT_EQ(seam.Messages()[0].caption, "Datelark");

    QString caption;
    QStringList labels;
    // The caption and labels are copied out while the dialog is open, and checked after Run has
    // returned. IDCANCEL leaves the dialog without confirming an entry.
    seam.OnDialog([&](TDialog& dialog) -> int {
        QWidget* widget = framework::WidgetOf(&dialog);
        caption = widget->windowTitle();
        for (const QLabel* label : widget->findChildren<QLabel*>()) {
            labels << label->text();
        }
        return IDCANCEL;
    });
    Run(CM_ADD);
    EXPECT_EQ(caption, QStringLiteral("Datelark - Eintrag bearbeiten"));
    EXPECT_TRUE(labels.contains(QStringLiteral("Geburtsdatum"))) << labels.join('|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Jährliche Notizen")))
        << labels.join('|').toStdString();
}

// The file dialogs show their filters' descriptions as the framework looks them up, and a screen
// reader hears the names the template's statics cannot give in German too.
TEST_F(GermanWindowTest, TheFileFiltersAndTheFieldsOwnNamesAreGerman)
{
    OpenWindow("");
    for (int command : {CM_FILEOPEN, CM_FILEIMPORT, CM_FILEEXPORT}) {
        // Cancelling is enough: the dialog's filters are in the history by then, and no file has
        // to exist.
        seam.AnswerFile(IDCANCEL);
        Run(command);
    }
    QStringList filters;
    for (const auto& shown : seam.History()) {
        for (const TOpenSaveDialog::TData::NameFilter& filter : shown.file.NameFilters()) {
            // The description is trimmed before the lookup, because the catalogue's key has no
            // blanks around it; it then goes back to the code page, in which Translated takes its
            // argument.
            const QString description = framework::FromAnsi(filter.description).trimmed();
            filters << framework::Translated(framework::ToAnsi(description));
        }
    }
    // One filter for each command, in the order of the loop above: open, import, export.
    EXPECT_EQ(Utf8(filters),
              std::vector<std::string>({"Datelark-Dateien (*.DLK)", "vCard-Dateien (*.VCF)",
                                        "iCalendar-Dateien (*.ICS)"}));

    TDialog conf(nullptr, IDD_CONF);
    conf.Create();
    const auto spoken = [&](int id) {
        // A control's widget is found by its object name, "ctl" and the id, so 101 would be
        // "ctl101". If there is none, the text returned makes the failure say so, where an empty
        // name would look like a control without one.
        const auto* field =
            framework::WidgetOf(&conf)->findChild<QWidget*>(QStringLiteral("ctl%1").arg(id));
        return field == nullptr ? std::string("(no control)")
                                : field->accessibleName().toStdString();
    };
    EXPECT_EQ(spoken(IDC_CHECKHOUR), "Stunde der täglichen Prüfung");
    EXPECT_EQ(spoken(IDC_MALELIFE), "Männer bei Geburt");
    EXPECT_EQ(spoken(IDC_SATURDAYS), "Nur samstags");
}

// The plural rule is the catalogue's, as German counts; the English rule stays the code's.
TEST_F(GermanWindowTest, ACountedSentenceTakesTheGermanFormOfItsCount)
{
    struct Case
    {
        long count;
        const char* expected;
    };
    // In German only 1 takes the singular, and 0 takes the plural. 21 is there because a rule that
    // went by the last digit would wrongly give "21 Ereignis".
    const Case kCases[] = {
        {0, "Kalender geschrieben: 0 Ereignisse."},
        {1, "Kalender geschrieben: 1 Ereignis."},
        {2, "Kalender geschrieben: 2 Ereignisse."},
        {21, "Kalender geschrieben: 21 Ereignisse."},
    };
    for (const Case& c : kCases) {
        // The plural text comes first and the singular second; the count picks the form and takes
        // the place of %n.
        EXPECT_EQ(Catalogue::TrPlural("Calendar written: %n events.", "Calendar written: %n event.",
                                      c.count),
                  c.expected)
            << c.count;
    }
}

// Qt's own widgets (an edit's context menu, the file dialogs) follow, where the machine has Qt's
// German.
TEST_F(GermanWindowTest, QtsOwnTextsAreGermanWhereTheMachineHasThem)
{
    const QString qtGerman =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    // Whether Qt's own catalogue is installed depends on the machine, so its absence skips the
    // test and does not fail it.
    if (!QFile::exists(qtGerman)) {
        GTEST_SKIP() << "no " << qtGerman.toStdString() << " (qt6-translations-l10n)";
    }
    // With no translation installed, translate returns "&Copy" itself, so this fails if the
    // program has not loaded Qt's catalogue.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Kopieren"));
}

// Only a language that has a catalogue loads one; the English of the code needs none.
TEST(Translations, TheCatalogueLoadsForALanguageThatHasOneAndOnlyThen)
{
    struct Case
    {
        const char* name;
        const char* lang;
        const char* language; // LANGUAGE, nullptr: unset
        const char* loaded;
        const char* addButton;
    };
    // LANGUAGE is a list in order of preference. In "fr:de" French has no catalogue, so German is
    // next; in "de:en" German comes first although LANG is English. Under the C locale the list is
    // ignored, so "de" loads nothing. English and C rows that follow a German one also show that
    // the earlier catalogue is gone.
    const Case kCases[] = {
        // clang-format off
        {"German",              "de_DE.UTF-8", nullptr,  "de", "Hin&zuf\xC3\xBCgen"},
        {"C",                   "C.UTF-8",     nullptr,  "",   "&Add"},
        {"C, German preferred", "C.UTF-8",     "de",     "",   "&Add"},
        {"English",             "en_GB.UTF-8", nullptr,  "",   "&Add"},
        {"English, then German","en_GB.UTF-8", "de:en",  "de", "Hin&zuf\xC3\xBCgen"},
        {"French, none yet",    "fr_FR.UTF-8", nullptr,  "",   "&Add"},
        {"French, then German", "fr_FR.UTF-8", "fr:de",  "de", "Hin&zuf\xC3\xBCgen"},
        // clang-format on
    };
    for (const Case& c : kCases) {
        // LC_ALL and LC_MESSAGES outrank LANG, so a value from the surrounding environment would
        // hide the one under test.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", c.lang, 1);
        // Unset where the row has none, or the list of the row before would still apply.
        c.language != nullptr ? setenv("LANGUAGE", c.language, 1) : unsetenv("LANGUAGE");
        EXPECT_EQ(InstallTranslations(), c.loaded) << c.name;
        // The dialog is created after the installation in every round, so its buttons carry that
        // round's language.
        TDialog dialog(nullptr, IDD_MAIN);
        dialog.Create();
        QStringList buttons;
        for (const QPushButton* button :
             framework::WidgetOf(&dialog)->findChildren<QPushButton*>()) {
            buttons << button->text();
        }
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(c.addButton)))
            << c.name << ": " << buttons.join('|').toStdString();
    }
    // The environment and the translations belong to the whole process, so the test ends in
    // English and leaves no German to those that run after it.
    unsetenv("LANGUAGE");
    setenv("LANG", "C.UTF-8", 1);
    EXPECT_EQ(InstallTranslations(), "");
}

// The statistics write a date as German does, day before month, with German names.
TEST_F(GermanWindowTest, TheStatisticsWriteTheirDatesAndWordsInGerman)
{
    BdayDoc book;
    BookSettings settings;
    book.GetSettings(settings);
    DateStamp now;
    // The day is fixed, so that the ages and the next birthday do not depend on when the test
    // runs.
    now.SetFromFields(DateFields{2025, 5, 5, 12, 0, 0, 0});
    const StatisticsTexts person =
        ComputeStatisticsTexts(MakeEntry("Ann", "Adams", 1970, 5, 17, 'H'), settings, now, 2025);
    EXPECT_EQ(person.info, Ansi("Ann Adams wurde geboren am \nSonntag, 17. Mai 1970.\n"
                                "Sternzeichen: Stier"));
    // The literal is split after \xA4 because a hexadecimal escape takes in every hex digit that
    // follows: the 'c' of "chster" would become part of it.
    EXPECT_EQ(person.nextCaption, Ansi("N\xC3\xA4"
                                       "chster Geburtstag ..."));
    BdayEntry anniversary = MakeEntry("Bo", "Berg", 'A');
    // The entry is made without a date and then given 9 March with no year. A weekday cannot be
    // told without the year, and the expected sentence has none.
    ASSERT_TRUE(SetYearlessDate(anniversary, 3, 9));
    const StatisticsTexts yearless = ComputeStatisticsTexts(anniversary, settings, now, 2025);
    EXPECT_EQ(yearless.info, Ansi("Bo Berg\nwar am 9. M\xC3\xA4rz, Jahr unbekannt."));
}

// The years left are written with a decimal comma, as German writes them; the days stay whole.
TEST_F(GermanWindowTest, TheStatisticsWriteTheYearsLeftWithADecimalComma)
{
    struct Case
    {
        const char* name;
        int32_t year, month, day;
        const char* today;
        const char* next;
    };
    // The figures agree at 365.25 days a year: 25458 days are 69,700 years, and -73 days are
    // -0.19986, written -0,200. In the second row 25228 days make 69.0704997, just below the half,
    // so exact rounding would give 69,070 where 69,071 is expected; a change of the number type or
    // of the order of the arithmetic shows there first.
    const Case kCases[] = {
        // clang-format off
        {"a day short of ten years",    2015,  5,  6, "Restzeit:  69,700 Jahre oder 25458 Tage",
                                                      "Restzeit:  70,497 Jahre oder 25749 Tage"},
        {"the float rounds the third decimal up",
                                        2013, 11, 30, "Restzeit:  69,071 Jahre oder 25228 Tage",
                                                      "Restzeit:  68,498 Jahre oder 25019 Tage"},
        {"less than a year left, then none",
                                        1925,  5,  5, "Restzeit:  0,799 Jahre oder 292 Tage",
                                                      "Restzeit:  -0,200 Jahre oder -73 Tage"},
        {"beyond the table",            1915,  5,  5, "Restzeit:  -110,001 Jahre oder -40178 Tage",
                                                      "Restzeit:  -111,001 Jahre oder -40543 Tage"},
        // clang-format on
    };
    BookSettings settings;
    BdayDoc().GetSettings(settings);
    DateStamp now;
    now.SetFromFields(DateFields{2025, 5, 5, 12, 0, 0, 0});
    for (const Case& c : kCases) {
        const BdayEntry entry = MakeEntry("Ann", "Adams", c.year, c.month, c.day, 'C');
        const StatisticsTexts texts = ComputeStatisticsTexts(entry, settings, now, 2025);
        // The text holds more than this line, so it is searched for it. The expected parts are
        // plain ASCII and need no conversion to the code page.
        EXPECT_NE(texts.today.find(c.today), std::string::npos) << c.name << ": " << texts.today;
        EXPECT_NE(texts.next.find(c.next), std::string::npos) << c.name << ": " << texts.next;
    }
}

// A missed event's line: its date as German writes one, and its kind and years as one phrase.
TEST_F(GermanWindowTest, AMissedEventsLineReadsAsGerman)
{
    DateStamp day;
    day.SetFromFields(DateFields{2025, 5, 18, 0, 0, 0, 0});
    struct Case
    {
        EntryKind kind;
        std::optional<int64_t> years;
        const char* noYears;
        const char* expected;
    };
    // The rows cover a count in the plural, the singular "1 Jahr", and no count at all. In the
    // last, the phrase is handed over in English and appears in the line in German.
    const Case kCases[] = {
        {EntryKind::Historical, 413, "", "Sonntag, 18. Mai 2025  Ann Adams  Geburtstag, 413 Jahre"},
        {EntryKind::Current, 1, "", "Sonntag, 18. Mai 2025  Ann Adams  Geburtstag, 1 Jahr"},
        {EntryKind::Anniversary, std::nullopt, "year unknown",
         "Sonntag, 18. Mai 2025  Ann Adams  Jahrestag, Jahr unbekannt"},
    };
    for (const Case& c : kCases) {
        const MissedEvent event{day.day, 3, "Ann", "Adams", c.kind, c.years, c.noYears};
        EXPECT_EQ(MissedLine(event), Ansi(c.expected));
    }
}

// A notification says in one German sentence whose day comes when, and counts in German.
TEST_F(GermanWindowTest, TheNotificationsOfAnnouncementsSpeakGerman)
{
    DateStamp event;
    event.SetFromFields(DateFields{2025, 5, 17, 0, 0, 0, 0});
    const BdayEntry ann = MakeEntry("Ann", "Adams", 1970, 5, 17, 'C');
    struct Case
    {
        int32_t daysBefore;
        const char* summary;
    };
    const Case kCases[] = {
        {0, "Ann Adams hat heute Geburtstag"},
        {1, "Ann Adams hat morgen Geburtstag"},
        {3, "Ann Adams hat in 3 Tagen Geburtstag"},
    };
    for (const Case& c : kCases) {
        // Days are running numbers, so today is the event's day less the days before it: with 3,
        // today is 14 May for an event on 17 May.
        const EventNotice notice = UpcomingNotice(ann, event.day, event.day - c.daysBefore);
        EXPECT_EQ(notice.summary, Ansi(c.summary));
        // The body stays the same whichever day the notice is given: it names the day of the event
        // and the age reached on it, 2025 - 1970 = 55.
        EXPECT_EQ(notice.body, Ansi("Samstag, 17. Mai 2025\nwird 55"));
    }
    // A list of one event, so that the summary has to use the singular "Ereignis".
    const std::vector<MissedEvent> one = {
        {event.day, 3, "Ann", "Adams", EntryKind::Current, 55, ""}};
    EXPECT_EQ(MissedNotice(one).summary,
              Ansi("1 Ereignis verpasst, w\xC3\xA4hrend Datelark geschlossen war"));
}

} // namespace
