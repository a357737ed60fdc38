// main() for every test that needs a QApplication: one without a screen, then every test.
// Built twice: as ravtune_qt_test_main, and with RAVTUNE_TEST_INIT_RESOURCES (the
// program's icons and help pages) as ravtune_program_test_main for tests of the whole
// program. A test that wants another screen sets QT_QPA_PLATFORM before main() runs.
#include <QApplication>

#include <gtest/gtest.h>

#ifdef RAVTUNE_TEST_INIT_RESOURCES
void ravtuneInitResources();
#endif

int main(int argc, char** argv)
{
    // Test discovery runs the binary at build time outside ctest's environment:
    // default to an offscreen platform so it never looks for a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#ifdef RAVTUNE_TEST_INIT_RESOURCES
    ravtuneInitResources();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
