// The usage tests' screen, 1280 x 1024, also for a run by hand and for test discovery at
// build time, where ctest's environment is not set. Chosen while the program starts,
// before main() makes the QApplication; a platform named in the environment wins.
#include <QByteArray>
#include <QtGlobal>

namespace {
const bool screenChosen = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" RAVTUNE_USAGE_SCREEN);
    return true;
}();
}  // namespace
