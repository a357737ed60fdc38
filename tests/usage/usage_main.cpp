// main() for the whole-program tests: a QApplication on a 1280 x 1024 offscreen screen.
#include <QApplication>

#include <gtest/gtest.h>

void ravtuneInitResources();

int main(int argc, char** argv)
{
    // Discovery runs the binary outside ctest's environment: never look for a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" RAVTUNE_SOURCE_DIR "/tests/usage/screen_1280x1024.json");
    QApplication app(argc, argv);
    ravtuneInitResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
