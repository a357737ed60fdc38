/*
 * Runs the gtest suites inside a QApplication, offscreen unless a platform is set, after
 * registering resources.
 */
#include <QApplication>
#include <gtest/gtest.h>

void ravtuneInitResources();

int main(int argc, char** argv)
{
    // The frame's windows never need a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ravtuneInitResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
