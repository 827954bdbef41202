// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainCommands.h"
#include "book/BookEntries.h"
#include "cli/ScopedEnv.h"
#include "framework/Translations.h"
#include "framework/WinHelp.h"
#include "framework/WinTypes.h"
#include "support/MainDialogFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTranslator>

// Qt's macros come after the program's headers, whose names they would take.
#include "framework/qt/HelpViewer.h"
#include "framework/qt/WindowImpl.h"

#include <map>
#include <set>
#include <string>

namespace {

QString ReadResource(const QString& name)
{
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Every help document the program holds, English first, by the language it is in ("" for
// English).
std::map<QString, QString> HelpDocuments()
{
    std::map<QString, QString> documents;
    for (const QString& name : QDir(QStringLiteral(":/help")).entryList({"datelark*.html"})) {
        const QString language = name.chopped(5).mid(9); // datelark_de.html: "de"
        documents[language] = ReadResource(QStringLiteral(":/help/") + name);
    }
    return documents;
}

QSet<QString> Captured(const QString& html, const QString& pattern)
{
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : QRegularExpression(pattern).globalMatch(html)) {
        found.insert(match.captured(1));
    }
    return found;
}

QSet<QString> Anchors(const QString& html)
{
    return Captured(html, QStringLiteral("<a\\s+name=\"([^\"]+)\""));
}

std::set<std::string> Sorted(const QSet<QString>& names)
{
    std::set<std::string> sorted;
    for (const QString& name : names) {
        sorted.insert(name.toStdString());
    }
    return sorted;
}

// A translation holds the topics of the English document and no other, so that a topic added to
// one cannot be missing from the other; and each of its links leads to one of them.
TEST(HelpDocuments, EachTranslationHasTheTopicsOfTheEnglishAndItsLinksLeadToThem)
{
    const std::map<QString, QString> documents = HelpDocuments();
    ASSERT_TRUE(documents.contains(QString())) << "no English help document";
    ASSERT_TRUE(documents.contains(QStringLiteral("de"))) << "no German help document";
    const QSet<QString> english = Anchors(documents.at(QString()));
    ASSERT_GT(english.size(), 5);
    for (const auto& [language, html] : documents) {
        EXPECT_EQ(Sorted(Anchors(html)), Sorted(english)) << "datelark_" << language.toStdString();
        const QSet<QString> links = Captured(html, QStringLiteral("href=\"#([^\"]+)\""));
        EXPECT_FALSE(links.isEmpty());
        for (const QString& link : links) {
            EXPECT_TRUE(english.contains(link)) << language.toStdString() << ": a link to #"
                                                << link.toStdString() << ", no topic of that name";
        }
    }
}

// A language the window speaks has its help too; the English is the help of a language
// without one, as the code's own texts are of a language without a catalogue.
TEST(HelpDocuments, EveryLanguageWithACatalogueHasAHelpDocument)
{
    const QStringList catalogues = QDir(QStringLiteral(":/i18n")).entryList({"datelark_*.qm"});
    ASSERT_FALSE(catalogues.isEmpty());
    for (const QString& catalogue : catalogues) {
        const QString language = catalogue.mid(9).chopped(3);
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/datelark_%1.html").arg(language)))
            << "the window speaks " << language.toStdString() << ", its help does not";
    }
}

// A menu text as running text names it: "Speichern &unter …" is Speichern unter, and so is
// "Speichern &unter...".
QString Named(const QString& text)
{
    QString named = text;
    named.remove(QLatin1Char('&')).remove(QLatin1Char('\b'));
    named.remove(QRegularExpression(QStringLiteral("\\s*(\\.\\.\\.|\u2026)$")));
    return named;
}

// The text of the document's topic at anchor, up to the next anchor, without its tags.
QString HelpTopic(const QString& html, const QString& anchor)
{
    const qsizetype start = html.indexOf(QStringLiteral("name=\"%1\"").arg(anchor));
    if (start < 0) {
        return {};
    }
    const qsizetype end = html.indexOf(QStringLiteral("name=\""), start + 1);
    QString topic = html.mid(start, end < 0 ? -1 : end - start);
    topic.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    return topic.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// A translation names each command as its catalogue shows it in the menu, in the command's
// topic, so that the help speaks of what the person sees.
TEST(HelpDocuments, EachTranslationNamesEachCommandAsItsMenuDoesInTheCommandsTopic)
{
    int checked = 0;
    for (const auto& [language, html] : HelpDocuments()) {
        if (language.isEmpty()) {
            continue; // MainCommandsTest holds the English to the commands
        }
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(QStringLiteral(":/i18n/datelark_%1.qm").arg(language)));
        for (const MainCommand& command : MainCommands()) {
            if (command.text == nullptr || *command.text == '\0') {
                continue; // a button's alone, or a recent book, named as the menu opens
            }
            const QString shown = catalogue.translate("Catalogue", command.text);
            ASSERT_FALSE(shown.isNull()) << command.text;
            const QString name = Named(shown);
            const QRegularExpression named(
                QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(name)),
                QRegularExpression::UseUnicodePropertiesOption);
            EXPECT_TRUE(HelpTopic(html, QString::fromLatin1(command.helpTopic)).contains(named))
                << language.toStdString() << ": the topic " << command.helpTopic << " never names "
                << name.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 15);
}

void PressF1(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &f1);
}

class HelpTopicsTest : public MainDialogTest
{
protected:
    // The topics the help was asked for since the last call, as the viewer names them.
    std::set<std::string> TopicsAsked()
    {
        std::set<std::string> topics;
        for (const ScriptedSeam::Shown& shown : seam.History()) {
            if (shown.kind == ScriptedSeam::Shown::Kind::Help) {
                EXPECT_EQ(shown.caption, "datelark.hlp");
                topics.insert("ctx" + std::to_string(shown.helpData));
            }
        }
        seam.ClearHistory();
        return topics;
    }

    TempDir config;
    ScopedEnv configHome{"XDG_CONFIG_HOME", config.Path().c_str()};
};

// F1 in the main window and in each dialog it opens, the Help menu and the topics of the
// window's commands: each is a topic of every language's help.
TEST_F(HelpTopicsTest, EveryTopicTheWindowsOpenIsInEveryLanguagesHelp)
{
    OpenWindow(SaveBook({{0, MakeEntry("Ann", "Adams", 1970, 5, 17, 'C')}}), true);
    std::map<int, std::set<std::string>> asked; // by the command that opened the window
    PressF1(framework::WidgetOf(frame.get()));
    asked[0] = TopicsAsked();
    Run(CM_HELPOVERVIEW);
    asked[CM_HELPOVERVIEW] = TopicsAsked();
    for (const int command : {CM_CONFIGURE, CM_ADD, CM_EDIT, CM_STATISTICS, CM_FILEACCOUNTS}) {
        List().SetSelIndex(0);
        seam.OnDialog([](TDialog& dialog) {
            PressF1(framework::WidgetOf(&dialog));
            return IDCANCEL;
        });
        Run(command);
        asked[command] = TopicsAsked();
    }
    for (const auto& [command, topics] : asked) {
        EXPECT_EQ(topics.size(), 1u) << "command " << command << " asked for no help, or more";
    }

    std::set<std::string> topics;
    for (const auto& [command, some] : asked) {
        topics.insert(some.begin(), some.end());
    }
    for (const MainCommand& command : MainCommands()) {
        topics.insert(command.helpTopic);
    }
    for (const auto& [language, html] : HelpDocuments()) {
        const std::set<std::string> anchors = Sorted(Anchors(html));
        for (const std::string& topic : topics) {
            EXPECT_TRUE(anchors.contains(topic))
                << "datelark_" << language.toStdString() << " has no topic " << topic;
        }
    }
}

void CloseViewer()
{
    if (QTextBrowser* viewer = framework::HelpViewer()) {
        viewer->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(framework::HelpViewer(), nullptr);
}

// The viewer reads the help of the person's language, chosen as the catalogue is, and the
// English where that language has none; its caption is the catalogue's.
TEST(HelpViewerLanguage, TheViewerShowsTheHelpOfThePersonsLanguage)
{
    struct Case
    {
        const char* name;
        const char* lcAll;
        const char* lang;
        const char* language; // LANGUAGE
        const char* document;
        const char* caption;
    };
    const char* kGerman = "qrc:/help/datelark_de.html";
    const char* kEnglish = "qrc:/help/datelark.html";
    const Case kCases[] = {
        // clang-format off
        {"German",                   nullptr,       "de_DE.UTF-8", nullptr,  kGerman,  "Datelark-Hilfe"},
        {"Austrian German",          nullptr,       "de_AT.UTF-8", nullptr,  kGerman,  "Datelark-Hilfe"},
        {"LC_ALL over LANG",         "de_DE.UTF-8", "en_US.UTF-8", nullptr,  kGerman,  "Datelark-Hilfe"},
        {"C",                        nullptr,       "C.UTF-8",     nullptr,  kEnglish, "Datelark Help"},
        {"C, German preferred",      nullptr,       "C.UTF-8",     "de",     kEnglish, "Datelark Help"},
        {"English",                  nullptr,       "en_GB.UTF-8", nullptr,  kEnglish, "Datelark Help"},
        {"English, then German",     nullptr,       "en_GB.UTF-8", "en:de",  kEnglish, "Datelark Help"},
        {"German, then English",     nullptr,       "en_GB.UTF-8", "de:en",  kGerman,  "Datelark-Hilfe"},
        {"French, none yet",         nullptr,       "fr_FR.UTF-8", nullptr,  kEnglish, "Datelark Help"},
        {"French, then German",      nullptr,       "fr_FR.UTF-8", "fr:de",  kGerman,  "Datelark-Hilfe"},
        // clang-format on
    };
    for (const Case& c : kCases) {
        ScopedEnv lcAll("LC_ALL", c.lcAll);
        ScopedEnv lcMessages("LC_MESSAGES", nullptr);
        ScopedEnv lang("LANG", c.lang);
        ScopedEnv language("LANGUAGE", c.language);
        InstallTranslations();
        CloseViewer();
        ASSERT_TRUE(WinHelp(nullptr, "datelark.hlp", HELP_CONTEXT, 256)) << c.name;
        QTextBrowser* viewer = framework::HelpViewer();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->source().toString().toStdString(), c.document) << c.name;
        EXPECT_EQ(viewer->windowTitle().toStdString(), c.caption) << c.name;
        EXPECT_EQ(viewer->documentTitle().toStdString(), c.caption) << c.name;
        CloseViewer();
    }
    InstallTranslations();
}

// The German help as a German desktop shows it: its own words, umlauts read as UTF-8, and at
// each topic a dialog asks for; in the C locale the English, exactly as its file has it.
TEST(HelpViewerLanguage, GermanReadsAsGermanAndTheEnglishIsTheEnglishFile)
{
    {
        ScopedEnv lcAll("LC_ALL", nullptr);
        ScopedEnv lang("LANG", "de_DE.UTF-8");
        ScopedEnv language("LANGUAGE", nullptr);
        ASSERT_EQ(InstallTranslations(), "de");
        CloseViewer();
        ASSERT_TRUE(WinHelp(nullptr, "datelark.hlp", HELP_CONTEXT, 256));
        QTextBrowser* viewer = framework::HelpViewer();
        ASSERT_NE(viewer, nullptr);
        const QString text = viewer->toPlainText();
        for (const char* words :
             {"Das Hauptfenster", "Schaltflächen und Menüs", "Extras > Optionen",
              "Eine Person oder einen Jahrestag eintragen"}) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
        }
        EXPECT_FALSE(text.contains(QStringLiteral("The main window")));
        QScrollBar* scroll = viewer->verticalScrollBar();
        const int atTheMainWindow = scroll->value();
        ASSERT_TRUE(WinHelp(nullptr, "datelark.hlp", HELP_CONTEXT, 260));
        EXPECT_GT(scroll->value(), atTheMainWindow) << "did not go to the statistics' topic";
        CloseViewer();
    }
    ScopedEnv lcAll("LC_ALL", nullptr);
    ScopedEnv lang("LANG", "C.UTF-8");
    ScopedEnv language("LANGUAGE", "de");
    ASSERT_EQ(InstallTranslations(), "");
    ASSERT_TRUE(WinHelp(nullptr, "datelark.hlp", HELP_CONTEXT, 256));
    QTextBrowser* viewer = framework::HelpViewer();
    ASSERT_NE(viewer, nullptr);
    QFile source(QStringLiteral(DATELARK_SOURCE_DIR "/src/resources/help/datelark.html"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QTextDocument english;
    english.setHtml(QString::fromUtf8(source.readAll()));
    EXPECT_EQ(viewer->toPlainText(), english.toPlainText());
    CloseViewer();
}

} // namespace
