// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainCommands.h"

#include "framework/DialogTemplate.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string ReadSourceFile(const std::string& path)
{
    std::ifstream in(std::string(DATELARK_SOURCE_DIR) + "/" + path);
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A menu text as a page writes it: no mnemonic mark, no '\b' placing the popup.
std::string Shown(const char* text)
{
    std::string shown;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c != '&' && *c != '\b') {
            shown += *c;
        }
    }
    return shown;
}

// The same as running text names it: "Open..." is Open.
std::string Named(const char* text)
{
    std::string named = Shown(text);
    if (named.ends_with("...")) {
        named.resize(named.size() - 3);
    }
    return named;
}

// The text of the help document's topic at anchor, up to the next anchor, without its tags and
// with its lines run together; "" when there is no such anchor.
std::string HelpTopic(const std::string& html, const std::string& anchor)
{
    const size_t start = html.find("name=\"" + anchor + "\"");
    if (start == std::string::npos) {
        return "";
    }
    const size_t end = html.find("name=\"", start + 1);
    const std::string topic = html.substr(start, end - start);
    std::string text = std::regex_replace(topic, std::regex("<[^>]*>"), " ");
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// The commands the man page's COMMANDS lists, "Popup > Item" each, in its order.
std::vector<std::string> ManPageCommands()
{
    const std::string page = ReadSourceFile("data/man/datelark.1");
    const size_t start = page.find("\n.SH COMMANDS\n");
    EXPECT_NE(start, std::string::npos) << "the man page has no COMMANDS";
    std::istringstream lines(page.substr(start, page.find("\n.SH ", start + 1) - start));
    std::vector<std::string> commands;
    std::string popup;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(".SS ")) {
            popup = line.substr(4);
        } else if (line == ".TP" && std::getline(lines, line) && line.starts_with(".B ")) {
            std::string item = line.substr(3);
            if (item.size() >= 2 && item.front() == '"' && item.back() == '"') {
                item = item.substr(1, item.size() - 2);
            }
            commands.push_back(popup + " > " + std::regex_replace(item, std::regex("\\\\-"), "-"));
        }
    }
    return commands;
}

TEST(MainCommands, EachIdHasOneRowAndEachRowWithAPopupIsInTheMenu)
{
    std::set<int> ids;
    std::set<std::pair<int, std::string>> inMenu;
    const MenuTemplate* menu = MainMenuTemplate(IDM_MAIN);
    ASSERT_NE(menu, nullptr);
    for (const PopupTemplate& popup : menu->popups) {
        for (const MenuItemTemplate& item : popup.items) {
            if (item.text != nullptr) {
                inMenu.insert({item.command, popup.text});
            }
        }
    }
    for (const MainCommand& command : MainCommands()) {
        EXPECT_TRUE(ids.insert(command.id).second) << "a second row for " << command.id;
        EXPECT_NE(command.handler, nullptr) << command.id;
        if (command.popup != nullptr) {
            EXPECT_TRUE(inMenu.contains({command.id, command.popup}))
                << command.id << " is not in the menu of " << Shown(command.popup);
        }
    }
}

// Menu 5002 is the main menu's File and Help, item for item.
TEST(MainCommands, TheShortMenuIsTheMainMenusFileAndHelp)
{
    const MenuTemplate* main = MainMenuTemplate(IDM_MAIN);
    const MenuTemplate* brief = MainMenuTemplate(IDM_SHORT);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(brief, nullptr);
    ASSERT_EQ(brief->popups.size(), 2u);
    for (const PopupTemplate& popup : brief->popups) {
        const std::string title = Shown(popup.text);
        EXPECT_TRUE(title == "File" || title == "Help") << title;
        for (const PopupTemplate& full : main->popups) {
            if (Shown(full.text) != title) {
                continue;
            }
            ASSERT_EQ(popup.items.size(), full.items.size()) << title;
            for (size_t i = 0; i < popup.items.size(); ++i) {
                EXPECT_EQ(popup.items[i].command, full.items[i].command) << title << " " << i;
                EXPECT_EQ(popup.items[i].text, full.items[i].text) << title << " " << i;
            }
        }
    }
    EXPECT_EQ(MainMenuTemplate(IDM_MAIN + 100), nullptr);
}

// The help and the man page are written by hand: each must tell of every command the window
// has, the help in the topic the command's row names.
TEST(MainCommands, TheHelpTellsOfEachCommandInItsTopic)
{
    const std::string html = ReadSourceFile("src/resources/help/datelark.html");
    for (const MainCommand& command : MainCommands()) {
        ASSERT_NE(command.helpTopic, nullptr) << command.id << " has no help topic";
        const std::string topic = HelpTopic(html, command.helpTopic);
        EXPECT_FALSE(topic.empty()) << "the help has no topic " << command.helpTopic;
        if (command.text == nullptr || *command.text == '\0') {
            continue; // a button's alone, or a recent book, named as the menu opens
        }
        const std::regex named("\\b" + Named(command.text) + "\\b");
        EXPECT_TRUE(std::regex_search(topic, named))
            << "the help's topic " << command.helpTopic << " never names " << Named(command.text);
    }
}

TEST(MainCommands, TheManPageListsEveryMenuCommandInTheMenusOrder)
{
    std::vector<std::string> commands;
    for (const MainCommand& command : MainCommands()) {
        if (command.popup != nullptr && *command.text != '\0') {
            commands.push_back(Shown(command.popup) + " > " + Shown(command.text));
        }
    }
    // The order of the rows is the order within each popup; the popups follow the menu bar.
    std::vector<std::string> inMenuOrder;
    for (const PopupTemplate& popup : MainMenuTemplate(IDM_MAIN)->popups) {
        for (const std::string& command : commands) {
            if (command.starts_with(Shown(popup.text) + " > ")) {
                inMenuOrder.push_back(command);
            }
        }
    }

    EXPECT_EQ(ManPageCommands(), inMenuOrder);
}

} // namespace
