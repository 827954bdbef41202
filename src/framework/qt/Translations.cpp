// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Translations.h"

#include "framework/ModuleResources.h"
#include "framework/qt/Text.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// Every text of the program is looked up in one context, whichever file holds it.
constexpr const char* kContext = "Catalogue";

std::unique_ptr<QTranslator> g_translator;
// Qt's own texts (a file dialog's buttons, an edit's context menu), where Debian's
// qt6-translations-l10n has them.
std::unique_ptr<QTranslator> g_qtTexts;

void InstallQtTexts(const std::string& language)
{
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get())) {
        g_qtTexts = std::move(translator);
    }
}

bool IsEnglishOrC(const std::string& language)
{
    return language == "C" || language == "POSIX" || language == "en" ||
           language.rfind("en_", 0) == 0;
}

// "de_DE.UTF-8@euro" -> "de_DE"
std::string WithoutCodeset(std::string locale)
{
    const size_t cut = locale.find_first_of(".@");
    return cut == std::string::npos ? locale : locale.substr(0, cut);
}

void AddLanguage(std::vector<std::string>& languages, const std::string& locale)
{
    const std::string name = WithoutCodeset(locale);
    if (name.empty()) {
        return;
    }
    for (const std::string& one : {name, name.substr(0, name.find('_'))}) {
        bool known = false;
        for (const std::string& have : languages) {
            known = known || have == one;
        }
        if (!known) {
            languages.push_back(one);
        }
    }
}

bool LookUp(const char* text, const char* disambiguation, long count, std::string& out)
{
    if (g_translator == nullptr) {
        return false;
    }
    const std::string source = Cp1252ToUtf8(text);
    const std::string comment = disambiguation == nullptr ? "" : Cp1252ToUtf8(disambiguation);
    QString found = g_translator->translate(kContext, source.c_str(),
                                            disambiguation == nullptr ? nullptr : comment.c_str(),
                                            count < 0 ? -1 : static_cast<int>(count));
    if (found.isNull()) {
        return false;
    }
    if (count >= 0) {
        found.replace(QStringLiteral("%n"), QString::number(count));
    }
    out = framework::ToAnsi(found);
    return true;
}

} // namespace

std::vector<std::string> MessageLanguages(const char* (*environment)(const char* name))
{
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    std::vector<std::string> languages;
    const std::string name = WithoutCodeset(locale);
    if (name.empty() || name == "C" || name == "POSIX") {
        return languages;
    }
    if (const char* list = environment("LANGUAGE"); list != nullptr) {
        std::string rest = list;
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            AddLanguage(languages, rest.substr(0, colon));
            rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
        }
    }
    AddLanguage(languages, locale);
    return languages;
}

std::vector<std::string> TranslationLanguages()
{
    std::vector<std::string> languages;
    for (std::string& language :
         MessageLanguages([](const char* name) -> const char* { return std::getenv(name); })) {
        if (IsEnglishOrC(language)) {
            break;
        }
        languages.push_back(std::move(language));
    }
    return languages;
}

std::string InstallTranslations()
{
    // Whatever an earlier call loaded goes first: the English of the code is the start.
    Catalogue::Install(nullptr);
    g_translator.reset();
    g_qtTexts.reset();
    QLocale::setDefault(QLocale::system());
    const std::string prefix = GetModuleResources().catalogue;
    if (prefix.empty()) {
        return "";
    }
    for (const std::string& language : TranslationLanguages()) {
        // Exactly this file: the translator's own search would answer "de_DE" with "de".
        const QString file = QString::fromStdString(prefix + "_" + language + ".qm");
        auto translator = std::make_unique<QTranslator>();
        if (QFile::exists(file) && translator->load(file)) {
            g_translator = std::move(translator);
            QLocale::setDefault(QLocale(QString::fromStdString(language)));
            Catalogue::Install(LookUp);
            InstallQtTexts(language);
            return language;
        }
    }
    return "";
}

namespace framework {

QString Translated(std::string_view text)
{
    std::string found;
    if (!text.empty() && LookUp(std::string(text).c_str(), nullptr, -1, found)) {
        return FromAnsi(found);
    }
    return FromAnsi(text);
}

} // namespace framework
