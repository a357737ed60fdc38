#include <QApplication>
#include <gtest/gtest.h>

void ravtuneInitResources();

int main(int argc, char** argv)
{
    // Window tests never need a screen (test discovery at build time has none).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ravtuneInitResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
