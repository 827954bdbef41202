// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PrivateBus.h"

#ifdef DATELARK_PROGRAM_TESTS
#include "app/AppResources.h"
#include "desktop/DesktopIntegration.h"
#else
#include "support/TestResources.h"
#endif

#include "desktop/FileWatchTestHooks.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// GUI tests drive real widgets on Qt's offscreen platform; the application object must exist
// before the first widget. What the program keeps for the user (the recent books) goes to a
// configuration folder of this run's own, never the user's. They have no session bus: nothing
// of theirs may reach the user's. The framework's tests run on resources of their own, the
// program's on its resources, as the application hands them to the framework. File watchers look
// every 10 ms rather than every second, so that no test waits for the real interval.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBusAddress);
    std::string config = std::filesystem::temp_directory_path() / "datelark-config-XXXXXX";
    if (mkdtemp(config.data()) == nullptr) {
        return 1;
    }
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        desktop::SetFileWatchPollMs(10);
#ifdef DATELARK_PROGRAM_TESTS
        SetModuleResources(AppResources());
        desktop::InstallDesktopIntegration();
#else
        SetModuleResources(TestResources());
#endif
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    return result;
}
