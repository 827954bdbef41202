// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

// What a dialog resource describes, in dialog units.

enum class ControlKind
{
    Edit,          // single line; ES_RIGHT aligns right
    MultiLineEdit, // ES_MULTILINE, with a vertical scroll bar
    ListBox,       // LBS_SORT keeps its lines sorted
    DropDownList,  // a combo box whose list drops down; the height includes the list
    PushButton,
    DefaultButton,
    AutoRadioButton, // WS_GROUP on a radio button starts a new group
    CheckBox,        // "BorCheck"
    StaticLeft,      // "BorStatic" and plain statics
    StaticCenter,
    StaticRight,
    GroupBox,
    ShadeSunken, // "BorShade" panels and lines
    ShadeRaised,
    ShadeLineHorizontal,
    ShadeLineVertical,
    Icon, // the text is the icon resource id in decimal
};

inline constexpr int kNoControlId = -1;

struct ControlTemplate
{
    int id;
    ControlKind kind;
    const char* text;
    int x, y, w, h;
    uint32_t style;
};

struct DialogTemplate
{
    int id;
    const char* className; // "BorDlg_Gray": the light-grey dialog look
    const char* caption;
    const char* fontName;
    int pointSize;
    uint32_t style;
    int x, y, w, h;
    std::span<const ControlTemplate> controls;
};

// The keys of a menu item, as the desktop binds them for the item's meaning; shown beside it.
enum class MenuKey
{
    None,
    New,
    Open,
    Save,
    SaveAs, // only where the desktop binds one
    Quit,
    Delete,
};

struct MenuItemTemplate
{
    const char* text; // '&' marks the mnemonic; nullptr for a separator line
    int command;
    MenuKey key = MenuKey::None;
};

struct PopupTemplate
{
    const char* text; // a leading '\b' places the popup at the right end of the menu bar
    std::span<const MenuItemTemplate> items;
};

struct MenuTemplate
{
    int id;
    std::span<const PopupTemplate> popups;
};
