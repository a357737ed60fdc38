#pragma once

// What a person does to the running program: show it, make a child window the one in
// front, press keys on the frame's window, answer modal dialogs, close windows.
#include "tests/support/frame_fixture.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <ostream>

// Readable failures for texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace ravtune::usage {

// Under a window manager (the xcb platform), until a window shown is mapped and framed,
// so its frame geometry is the one a person sees; at once on the offscreen platform.
inline void waitUntilFramed(QWidget* window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // A window that never shows, or that the window manager leaves without a frame, is
    // left to the test's own checks.
    if (!QTest::qWaitForWindowExposed(window, 3000) ||
        !QTest::qWaitFor([window] { return window->frameGeometry() != window->geometry(); }, 3000))
        return;
    QTest::qWait(100);  // the window manager's last move, if any
}

// The frame on screen and active, set up against the stand-in radio.
inline void startOnScreen(testsupport::FrameFixture& f)
{
    f.frame->show();
    waitUntilFramed(f.frame.get());
    f.frame->setup();
    f.settle();
    f.frame->activateWindow();
    QCoreApplication::processEvents();
    f.settle();
}

inline QMdiSubWindow* childTitled(const app::MainFrame& frame, const QString& title)
{
    for (QMdiSubWindow* sub : frame.mdiArea()->subWindowList()) {
        if (sub->widget() && sub->widget()->windowTitle() == title)
            return sub;
    }
    return nullptr;
}

// Presses a key on the frame's window as the keyboard would: the event goes to the
// focus widget through the shortcut map.
inline void press(app::MainFrame& frame, QKeyCombination key)
{
    QTest::keyClick(frame.windowHandle(), key.key(), key.keyboardModifiers());
}

// Every visible top-level window other than the frame (menus and tool tips aside).
inline QList<QWidget*> otherWindows(const QWidget* frame)
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != frame && w->isVisible() && !qobject_cast<QMenu*>(w) && w->windowType() != Qt::ToolTip)
            out.push_back(w);
    }
    return out;
}

// While alive, answers every modal dialog that opens by pressing Esc in it, so a key
// that opens one returns.
class EscapeModals {
public:
    EscapeModals()
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++answered;
                QTest::keyClick(modal, Qt::Key_Escape);
            }
        });
        timer_.start();
    }
    int answered = 0;

private:
    QTimer timer_;
};

// The screen's area for windows, in the coordinates windows are placed in.
inline QRect availableArea(const QWidget* w)
{
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

}  // namespace ravtune::usage
