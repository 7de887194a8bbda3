// Widget tests run without a display: on Qt's offscreen platform unless one is chosen.
#include "app/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never the user's session bus: a panel there would take the test windows' tray icons.
    // The tray's own tests start a bus of their own.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus");
    ::testing::InitGoogleTest(&argc, argv);
    TApplication app(argc, argv); // with the window's error report
    return RUN_ALL_TESTS();
}
