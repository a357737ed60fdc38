// Pictures of the tuning window for looking over by eye: one per layout (R-5000, TS-940S,
// TS-140S, the common one), one of the common layout with split and transmit on, and a
// later radio's with its signal meter.
// Each window runs on the in-process stand-in radio; the pictures go to the directory
// given as the only argument. scripts/screenshots builds and runs this.
#include "bands/user_bands.h"
#include "session/radio_session.h"
#include "common/ui/control_id.h"
#include "radiolink/radio_model.h"
#include "tests/support/menu_recorder.h"
#include "tests/support/sim_radio.h"
#include "tuning/ui/tuning_window.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QtTest/QTest>

#include <cstdio>
#include <functional>

namespace {

using ravtune::tuning::ui::TuningWindow;

// Shows the model's window, lets `before` click what the picture should show, saves it.
bool saveShot(const QDir& dir, int model, const char* file, const std::function<void(TuningWindow&)>& before = {})
{
    ravtune::testsupport::SimRadio radio(model);
    ravtune::bands::UserBands userBands;
    ravtune::testsupport::MenuRecorder menus;
    ravtune::session::RadioSession session(*radio.link);
    TuningWindow window(session, ravtune::radiolink::radioModelFor(model), "USA", 0, userBands, &menus);
    window.show();
    QApplication::processEvents();
    if (before)
        before(window);
    const QString path = dir.filePath(QString::fromLatin1(file));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "tuning_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

void click(TuningWindow& window, int id)
{
    QTest::mouseClick(ravtune::ui::findControl<QWidget>(&window, id), Qt::LeftButton);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tuning_screenshots DIRECTORY\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "tuning_screenshots: cannot make %s\n", argv[1]);
        return 1;
    }
    bool ok = saveShot(dir, 5, "tuning-r5000.png");
    ok = saveShot(dir, 3, "tuning-ts940s.png") && ok;
    ok = saveShot(dir, 6, "tuning-ts140s.png") && ok;
    ok = saveShot(dir, 4, "tuning-common.png") && ok;
    // Split on: the source buttons hatched, the right rows white, Rx and Tx.
    ok = saveShot(dir, 9, "tuning-common-split-transmit.png", [](TuningWindow& w) {
             click(w, 203);
             click(w, 118);
         }) && ok;
    // A later radio: its signal meter under the tuning panel, reading S9+20 dB.
    ok = saveShot(dir, 21, "tuning-later-meter.png", [](TuningWindow& w) { w.showSignal(20); }) && ok;
    return ok ? 0 : 1;
}
