#pragma once

#include <QCoreApplication>
#include <QThread>

namespace ravtune::ui {

// Widgets, menus and actions belong to the GUI thread: in a debug build a call from any
// other thread (the radio's) stops the program there, so a test that makes one fails.
inline void assertGuiThread()
{
#ifndef NDEBUG
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        qFatal("A widget, menu or action was touched off the GUI thread (from thread \"%s\")",
               qPrintable(QThread::currentThread()->objectName()));
#endif
}

}  // namespace ravtune::ui
