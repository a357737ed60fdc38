/*
 * Shows the program's help pages, loaded from Qt resources, in a window of its own. helpPageFor
 * turns a context number into a page, and showContext loads that page and brings the window to the
 * front.
 */
#include "app/help_viewer.h"

#include "common/ui/accessible_roles.h"

#include <QKeyEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace ravtune::app {

QString helpPageFor(int context)
{
    // E.g. 31 gives the memories page; 0, or any number not listed, gives the index.
    switch (context) {
    case 30: return QStringLiteral("qrc:/help/tuning.html");
    case 31: return QStringLiteral("qrc:/help/memories.html");
    case 32: return QStringLiteral("qrc:/help/commands.html");
    case 33: return QStringLiteral("qrc:/help/alphabetical.html");
    default: return QStringLiteral("qrc:/help/index.html");
    }
}

// Qt::Window makes it a separate top-level window even though the owner is its parent.
HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window), browser_(new QTextBrowser(this))
{
    ravtune::ui::installProgramAccessibility();
    setWindowTitle(QStringLiteral("Ravtune Help"));
    browser_->setAccessibleName(QStringLiteral("Help text"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenLinks(true);
    resize(560, 480);
}

void HelpViewer::keyPressEvent(QKeyEvent* event)
{
    // Esc closes it, as it closes the program's dialogs and pop-ups; the text ignores it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpViewer::showContext(int context)
{
    // The page is set before show, so the window first appears with the right text.
    browser_->setSource(QUrl(helpPageFor(context)));
    show();
    raise();
    activateWindow();
}

QString HelpViewer::currentPage() const
{
    // E.g. after showContext(30) this is "qrc:/help/tuning.html".
    return browser_->source().toString();
}

}  // namespace ravtune::app
