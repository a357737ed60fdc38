/*
 * Shows radio trace lines in a read-only, unwrapped, fixed-width view capped at kMaxLines, with a
 * checkable Pause button and a Copy button. addLine writes straight to the view unless Pause is
 * checked; then the lines collect in held_. Unchecking Pause goes through setPaused, which writes
 * the held lines in the order they came and empties the list.
 */
#include "app/traffic_window.h"

#include "common/ui/accessible_roles.h"
#include "common/ui/control_id.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravtune::app {

TrafficWindow::TrafficWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    ravtune::ui::installProgramAccessibility();
    setObjectName(QStringLiteral("traffic"));
    setWindowTitle(QStringLiteral("Radio Traffic"));
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setMaximumBlockCount(kMaxLines);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ui::setControlId(text_, kTextId);
    text_->setAccessibleName(QStringLiteral("Radio traffic"));
    pause_ = new QPushButton(QStringLiteral("&Pause"), this);
    pause_->setCheckable(true);
    ui::setControlId(pause_, kPauseId);
    auto* copy = new QPushButton(QStringLiteral("&Copy"), this);
    ui::setControlId(copy, kCopyId);
    // toggled carries the new checked state, so the button text and the flushing follow the check
    // state however it changes, not only on clicks.
    connect(pause_, &QPushButton::toggled, this, &TrafficWindow::setPaused);
    connect(copy, &QPushButton::clicked, this, &TrafficWindow::copy);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pause_);
    buttons->addWidget(copy);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    resize(520, 320);
}

void TrafficWindow::addLine(const QString& line)
{
    // While paused, held_ keeps the same cap as the view by dropping its oldest line: the 5001st
    // held line pushes out the first.
    if (pause_->isChecked()) {
        held_.append(line);
        if (held_.size() > kMaxLines)
            held_.removeFirst();
        return;
    }
    text_->appendPlainText(line);
}

void TrafficWindow::setPaused(bool paused)
{
    pause_->setText(paused ? QStringLiteral("&Resume") : QStringLiteral("&Pause"));
    if (paused || held_.isEmpty())
        return;
    // The held lines go in with one append, joined by newlines, in arrival order; held_ is then
    // cleared so a later resume does not write them twice.
    text_->appendPlainText(held_.join(QLatin1Char('\n')));
    held_.clear();
}

QString TrafficWindow::shownText() const
{
    return text_->toPlainText();
}

void TrafficWindow::copy()
{
    const QString selected = text_->textCursor().selectedText();
    // A selection spanning lines uses U+2029 between them.
    QApplication::clipboard()->setText(selected.isEmpty() ? shownText()
                                                          : QString(selected).replace(QChar(0x2029), QLatin1Char('\n')));
}

}  // namespace ravtune::app
