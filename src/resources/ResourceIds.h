// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dialog resources.
inline constexpr int IDD_MAIN = 1;
inline constexpr int IDD_EDIT = 2;
inline constexpr int IDD_CONF = 3;
inline constexpr int IDD_STAT = 4;
inline constexpr int IDD_ABOUT = 5;
inline constexpr int IDD_MISSED = 6;
inline constexpr int IDD_IMPORT = 7;
inline constexpr int IDD_ACCOUNTS = 8;

// Menus and the icon.
inline constexpr int IDM_MAIN = 5001;
inline constexpr int IDM_SHORT = 5002;
inline constexpr int IDI_PROGRAM = 5000;

// Commands of the frame's menu and the main dialog's buttons.
inline constexpr int CM_EXIT = 101;
inline constexpr int CM_FILESAVEAS = 105;
inline constexpr int CM_FILESAVE = 106;
inline constexpr int CM_FILEOPEN = 107;
inline constexpr int CM_FILENEW = 108;
inline constexpr int CM_HELPOVERVIEW = 109;
inline constexpr int CM_ABOUT = 110;
inline constexpr int CM_FILEIMPORT = 111;
inline constexpr int CM_FILEEXPORT = 112;
inline constexpr int CM_FILERECENT1 = 113; // 113 .. 116, the latest book first
inline constexpr int CM_FILERECENT4 = 116;
inline constexpr int CM_FILEAUTOSTART = 117; // Start at Login, checked while it is on
inline constexpr int CM_REMINDONDAY = 118;   // the second reminder on the day, checked while on
inline constexpr int CM_FILEACCOUNTS = 119;
inline constexpr int CM_EDIT = 122;
inline constexpr int CM_ADD = 123;
inline constexpr int CM_DELETE = 124;
inline constexpr int CM_QUIT = 125;
inline constexpr int CM_CONFIGURE = 127;
inline constexpr int CM_STATISTICS = 128;

// Controls of the main dialog.
inline constexpr int IDC_ENTRYLIST = 121;
inline constexpr int IDC_STATUSLINE = 126;

// Controls of the entry editor.
inline constexpr int IDC_NAMEHEADING = 201;
inline constexpr int IDC_FIRSTLABEL = 202;
inline constexpr int IDC_LASTLABEL = 203;
inline constexpr int IDC_FIRSTNAME = 204;
inline constexpr int IDC_LASTNAME = 205;
inline constexpr int IDC_DATEHEADING = 206;
inline constexpr int IDC_DAY = 207;
inline constexpr int IDC_MONTH = 208;
inline constexpr int IDC_YEAR = 209;
inline constexpr int IDC_SEXLABEL = 210;
inline constexpr int IDC_FEMALE = 211;
inline constexpr int IDC_MALE = 212;
inline constexpr int IDC_CURRENT = 213;
inline constexpr int IDC_HISTORICAL = 214;
inline constexpr int IDC_ANNIVERSARY = 215;
inline constexpr int IDC_NOTES = 216;
inline constexpr int IDC_EDITHELP = 223;

// Controls of the statistics dialog.
inline constexpr int IDC_STATHELP = 224;
inline constexpr int IDC_INFOTEXT = 417;
inline constexpr int IDC_NEXTTEXT = 418;
inline constexpr int IDC_TODAYTEXT = 422;
inline constexpr int IDC_NEXTGROUP = 421;
inline constexpr int IDC_INFOGROUP = 219;
inline constexpr int IDC_TODAYGROUP = 220;

// Controls of the configuration dialog.
inline constexpr int IDC_NOTIFYANNIVERSARY = 301;
inline constexpr int IDC_NOTIFYHISTORICAL = 302;
inline constexpr int IDC_NOTIFYCURRENT = 303;
inline constexpr int IDC_CHECKMINUTE = 310;
inline constexpr int IDC_CHECKHOUR = 311;
inline constexpr int IDC_DAYSAHEAD = 312;
inline constexpr int IDC_SATURDAYS = 320; // 320 Saturdays .. 326 Sundays
inline constexpr int IDC_SUNDAYS = 326;
inline constexpr int IDC_FEMALELIFE = 330; // 330 .. 340, ages birth to 100
inline constexpr int IDC_MALELIFE = 350;   // 350 .. 360
inline constexpr int IDC_LIFESOURCE = 370;
inline constexpr int IDC_CONFHELP = 371;

// Controls of the About dialog.
inline constexpr int IDC_VERSIONGROUP = 503;
inline constexpr int IDC_VERSIONTEXT = 504;
inline constexpr int IDC_CONTACTGROUP = 501;
inline constexpr int IDC_CONTACTTEXT = 505;

// Controls of the window of missed events.
inline constexpr int IDC_MISSEDLIST = 601;
inline constexpr int IDC_MISSEDSTATISTICS = 602;

// Controls of the report of a contacts import.
inline constexpr int IDC_IMPORTSUMMARY = 701;
inline constexpr int IDC_IMPORTLIST = 702;

// Controls of the accounts dialog.
inline constexpr int IDC_ACCCALDAV = 801;
inline constexpr int IDC_ACCCARDDAV = 802;
inline constexpr int IDC_ACCUSER = 803;
inline constexpr int IDC_ACCPASSWORD = 804;
inline constexpr int IDC_ACCTEST = 805;
inline constexpr int IDC_ACCINFO = 806;
inline constexpr int IDC_ACCHELP = 807;
inline constexpr int IDC_ACCFORGET = 808;
