// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Globals.h"
#include "app/TBDialogMain.h"
#include "app/TMyApp.h"
#include "desktop/OnePerSession.h"
#include "framework/TFrameWindow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <utility>

namespace {

// The session bus starts Datelark with this when the desktop asks for it by its name; the
// request itself (Activate or Open) follows over the bus.
constexpr const char* kBusServiceFlag = "--gapplication-service";
// The desktop's entries (the menu's, the login's) start Datelark with this before the document.
constexpr const char* kDesktopFlag = "--from-desktop";

constexpr const char* kUsage =
    "Usage: datelark [--from-desktop] [DOCUMENT [Y]]\n"
    "       datelark --help | --version\n"
    "\n"
    "Datelark keeps birthdays and anniversaries in a book (.dlk) and reminds you of them in\n"
    "time, once a day at the check time the book sets.\n"
    "\n"
    "  DOCUMENT        the book to open; a document named like an option opens as ./--help\n"
    "  Y               a second word beginning with a capital Y: messages in the grey dialog\n"
    "                  look\n"
    "  --from-desktop  a start the desktop made (its menu, a file manager, the login): the day\n"
    "                  of the last check is the user's own, in $XDG_STATE_HOME/datelark,\n"
    "                  rather than timer.txt in the working folder, and without DOCUMENT the\n"
    "                  book used last opens\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "One Datelark runs per session: a later start hands its DOCUMENT to the one running.\n"
    "Help > Overview in the window, and datelark(1), tell the rest.\n";

// Started by the bus, Datelark works in the home folder, as a start from the desktop's menu
// does, rather than wherever the bus runs.
void MoveToHomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0' && chdir(home) != 0) {
        std::perror(home);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // As the only argument, with or without a display: a document of such a name is ./--help.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("datelark %s\n", DATELARK_VERSION);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], kDesktopFlag) == 0) {
        desktopStart = true;
        --argc;
        ++argv;
    }
    if (argc == 2 && std::strcmp(argv[1], kBusServiceFlag) == 0) {
        MoveToHomeFolder();
        desktopStart = true;
    } else if (argc >= 2) {
        startFileName = argv[1];
        if (argc >= 3) {
            bwccFlag = argv[2][0];
        }
    }
    TMyApp app;
    theApp = &app;
    // Two programs in one session would announce every event twice: a later start hands its
    // document to the first and ends before any window exists.
    auto session = std::make_unique<desktop::OnePerSession>(
        app, startFileName, [&app](const std::string& document) {
            auto* dialog = static_cast<TBDialogMain*>(app.GetMainWindow()->GetClientWindow());
            dialog->EvOtherStart(document);
        });
    // The tests of the hand-over wait less long for a running Datelark that does not answer.
    if (const char* wait = std::getenv("DATELARK_HANDOVER_TIMEOUT_MS")) {
        if (const long ms = std::strtol(wait, nullptr, 10); ms > 0 && ms <= 60000) {
            session->SetHandOverTimeout(static_cast<int>(ms));
        }
    }
    app.ServeOnePerSession(std::move(session));
    return app.Run();
}
