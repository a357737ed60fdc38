// main() for every test that needs a QApplication: one without a screen, then every test.
// A program that shows the frame compiles this file itself with
// RAVTUNE_TEST_INIT_RESOURCES (the program's icons and help pages) and may name its own
// default platform in RAVTUNE_TEST_PLATFORM.
#include <QApplication>

#include <gtest/gtest.h>

#ifdef RAVTUNE_TEST_INIT_RESOURCES
void ravtuneInitResources();
#endif
#ifndef RAVTUNE_TEST_PLATFORM
#define RAVTUNE_TEST_PLATFORM "offscreen"
#endif

int main(int argc, char** argv)
{
    // Test discovery runs the binary at build time outside ctest's environment:
    // default to an offscreen platform so it never looks for a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", RAVTUNE_TEST_PLATFORM);
    QApplication app(argc, argv);
#ifdef RAVTUNE_TEST_INIT_RESOURCES
    ravtuneInitResources();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
