#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QWidget>

namespace ravtune::ui {

// The keys of a document window in the frame: Esc closes it through its close event (so
// a window with edits still asks), as Ctrl+F4 does through the window's own menu; Alt+-
// opens that menu. They act while the window or one of its controls has the focus,
// through the shortcut machinery.
inline void giveChildWindowKeys(QWidget* child)
{
    const auto subWindow = [child] { return qobject_cast<QMdiSubWindow*>(child->parentWidget()); };
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), child);
    close->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(close, &QShortcut::activated, child, [child, subWindow] {
        // A modal dialog owns the keyboard: where the focus stayed behind it (no window
        // manager to move it), its Esc is handed on to it rather than closing this window.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && !child->isAncestorOf(modal)) {
            QCoreApplication::postEvent(modal, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            return;
        }
        if (QMdiSubWindow* sub = subWindow())
            sub->close();
        else
            child->close();
    });
    auto* menu = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Minus), child);
    menu->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(menu, &QShortcut::activated, child, [subWindow] {
        if (QMdiSubWindow* sub = subWindow())
            sub->showSystemMenu();
    });
}

}  // namespace ravtune::ui
