// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PrivateBus.h"
#include "support/TestResources.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// GUI tests that meet the session bus get one of their own for the whole run: it must be the
// session bus before Qt first looks for one. What the program keeps for the user goes to a
// configuration folder of this run's own.
int main(int argc, char** argv)
{
    PrivateBus bus;
    if (bus.Address().empty()) {
        std::fprintf(stderr, "could not start a private dbus-daemon\n");
        return 1;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TempDir config;
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        SetModuleResources(TestResources());
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
