// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "cli/ScopedEnv.h"
#include "framework/TDialog.h"
#include "framework/TListBox.h"
#include "framework/TestHooks.h"
#include "framework/Translations.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "support/MainDialogFixture.h"
#include "support/SessionLanguage.h"
#include "text/Cp1252.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The reasons and results that the model words and the window shows, in a German session.
class GermanExchangeTest : public MainDialogTest
{
protected:
    void SetUp() override
    {
        // The language is set before the base set-up, so that set-up already runs in the German
        // session. ASSERT_EQ returns from SetUp if the session is not "de", and the base set-up is
        // then skipped.
        ASSERT_EQ(StartSessionIn("de_DE.UTF-8"), "de");
        MainDialogTest::SetUp();
    }

    void WriteText(const std::string& path, const std::string& text)
    {
        // The bytes are copied by the string's length, so a NUL inside the text reaches the file
        // too.
        WriteBytes(path, {text.begin(), text.end()});
    }

    // Imports the file through the menu; the lines of the report it shows.
    std::vector<std::string> Import(const std::string& file)
    {
        std::vector<std::string> lines;
        // The file dialog's answer and the report's handler are set before Run, because the
        // command meets both dialogs while it runs.
        seam.AnswerFile(IDOK, file);
        // The handler fills the local vector by reference, which works because it runs inside Run
        // below. If no report appears, the result stays empty.
        seam.OnDialog([&lines](TDialog& dialog) {
            auto& list = *dynamic_cast<TListBox*>(dialog.ChildWithId(IDC_IMPORTLIST));
            for (int i = 0; i < list.GetCount(); ++i) {
                // Read as UTF-8, since a Cyrillic name in the report has no form in code page
                // 1252.
                lines.push_back(list.GetUtf8String(i));
            }
            return IDOK;
        });
        Run(CM_FILEIMPORT);
        return lines;
    }

    // Imports a file that cannot be read as cards: the message that says so.
    std::string ImportRefused(const std::string& file)
    {
        // Messages pile up over the calls of one test, so the count taken here is what shows that
        // this import added exactly one.
        const size_t before = seam.Messages().size();
        seam.AnswerFile(IDOK, file);
        seam.AnswerMessage(IDOK);
        Run(CM_FILEIMPORT);
        EXPECT_EQ(seam.Messages().size(), before + 1) << file;
        // EXPECT_EQ does not leave the function, so a missing message is caught here again: back()
        // on an empty list would be undefined, and an older message would pass for this one.
        return seam.Messages().size() > before ? seam.Messages().back().text : "";
    }
};

// Message boxes hold their text in code page 1252, so the expected UTF-8 is converted before the
// comparison. A text that does not convert fails the test and is named.
std::string Ansi(const std::string& utf8)
{
    std::string out;
    EXPECT_TRUE(Utf8ToCp1252(utf8, out)) << utf8;
    return out;
}

TEST_F(GermanExchangeTest, AFileThatHoldsNoCardsIsRefusedWithAGermanReason)
{
    OpenWindow("");
    struct Case
    {
        const char* name;
        std::string content;
        bool folder;
        const char* reason;
    };
    // The second content is given its length, 12: the 11 characters of BEGIN:VCARD and the NUL
    // after them. Built from the bare literal, the string would end before the NUL and hold no
    // binary byte. For the folder, the content is not used.
    const Case kCases[] = {
        {"notes.vcf", "Buy milk.\n", false, "enthält keine vCard (keine Zeile BEGIN:VCARD)"},
        {"photo.vcf", std::string("BEGIN:VCARD\0", 12), false, "enthält Binärdaten, keine vCards"},
        {"cards.vcf", "", true, "Ist ein Ordner"},
    };
    for (const Case& c : kCases) {
        const std::string path = dir / c.name;
        if (c.folder) {
            ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        } else {
            WriteText(path, c.content);
        }
        EXPECT_EQ(ImportRefused(path),
                  Ansi("Die Kontakte konnten nicht importiert werden:\n" + path + "\n" + c.reason))
            << c.name;
    }
}

// Each line names the person in the card's own script, and says in German what became of
// the card's date and why.
TEST_F(GermanExchangeTest, TheImportsReportSaysInGermanWhatWasTakenAndWhyTheRestWasNot)
{
    OpenWindow("");
    const std::string cards = dir / "cards.vcf";
    // Seven cards. The first two are taken, the next three fail on their date, and the sixth
    // repeats the second. The last ends without END:VCARD and has no FN, so the report can call it
    // only by its number, "Karte 7".
    WriteText(cards, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:\u0418\u0432\u0430\u043D "
                     "\u0418\u0432\u0430\u043D\u043E\u0432\r\nBDAY:1950-03-08\r\nEND:VCARD\r\n"
                     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Adams\r\nBDAY:--03-05\r\nEND:VCARD\r\n"
                     "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Old Timer\r\nBDAY;VALUE=text:circa "
                     "1800\r\nEND:VCARD\r\n"
                     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Leap Day\r\nBDAY:1990-02-30\r\nEND:VCARD\r\n"
                     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Dee Dunn\r\nEND:VCARD\r\n"
                     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Adams\r\nBDAY:--03-05\r\nEND:VCARD\r\n"
                     "BEGIN:VCARD\r\nVERSION:3.0\r\nBDAY:1999-09-09\r\n");
    // The lines follow the order of the cards. Places are counted over the accepted cards, so the
    // two entries get 0 and 1, and the repeated card's line points back to place 1.
    const std::vector<std::string> expected = {
        "auf Platz 0 aufgenommen: \u0418\u0432\u0430\u043D \u0418\u0432\u0430\u043D\u043E\u0432, "
        "Geburtstag 1950-03-08 (gespeichert als Ivan Ivanov)",
        "auf Platz 1 aufgenommen: Ann Adams, Geburtstag --03-05 (Jahr unbekannt)",
        "übersprungen: Old Timer, Geburtstag „circa 1800“ ist Text, kein Datum",
        "übersprungen: Leap Day, Geburtstag „1990-02-30“ ist kein Kalenderdatum",
        "übersprungen: Dee Dunn, kein Geburtstag und kein Jahrestag",
        "übersprungen: Ann Adams, Geburtstag --03-05 (Jahr unbekannt) steht schon auf Platz 1",
        "übersprungen: Karte 7, der Karte fehlt END:VCARD; die Datei ist vielleicht abgeschnitten",
    };
    EXPECT_EQ(Import(cards), expected);
}

// The reason a file cannot be replaced is the book's own, German inside the window's message.
TEST_F(GermanExchangeTest, AnExportThatCannotReplaceTheFileSaysWhyInGerman)
{
    OpenWindow(SaveBook({{0, Person("Ann", "Adams")}}), true);
    // A FIFO has a path like a file but is not a regular one, so the export finds something there
    // that it must refuse to replace.
    const std::string pipe = dir / "calendar.ics";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    seam.AnswerFile(IDOK, pipe);
    seam.AnswerMessage(IDOK);
    Run(CM_FILEEXPORT);
    // An assertion and not an expectation, because the next line indexes the first message.
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0].text, Ansi("Die Datei konnte nicht gespeichert werden:\n" + pipe +
                                            "\nKeine gewöhnliche Datei"));
}

// The accounts refuse a URL publish could not take, with the URL's reason in German.
TEST_F(GermanExchangeTest, TheAccountsSayInGermanWhatIsWrongWithAUrl)
{
    // Set before the window opens, so that configuration looked up through XDG_CONFIG_HOME is
    // sought in the test's directory and not in that of whoever runs the test.
    const ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").c_str());
    OpenWindow(SaveBook({{0, Person("Ann", "Adams")}}), true);
    struct Case
    {
        const char* url;
        const char* said;
    };
    // 99999 is above 65535, the highest port there is; the second URL has a scheme other than the
    // two accepted.
    const Case kCases[] = {
        {"https://dav.example.org:99999/c/", "Kalender: die URL hat einen ungültigen Port"},
        {"ftp://dav.example.org/c/", "Kalender: die URL ist keine http://- oder https://-URL"},
    };
    for (const Case& c : kCases) {
        // OK is pressed with the bad URL in place, and the dialog has to stay open. Returning
        // IDCANCEL then closes it, so that Run comes back.
        seam.OnDialog([&c](TDialog& dialog) {
            dialog.ChildWithId(IDC_ACCCALDAV)->SetWindowText(c.url);
            ClickControl(dialog, IDOK);
            EXPECT_FALSE(dialog.HasEnded()) << c.url;
            return IDCANCEL;
        });
        // The message appears while the handler above clicks OK, inside Run, so its answer has to
        // be waiting by then.
        seam.AnswerMessage(IDOK);
        const size_t before = seam.Messages().size();
        Run(CM_FILEACCOUNTS);
        ASSERT_EQ(seam.Messages().size(), before + 1) << c.url;
        EXPECT_EQ(seam.Messages().back().text, Ansi(c.said));
    }
}

} // namespace
