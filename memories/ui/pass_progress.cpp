#include "memories/ui/pass_progress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

namespace ravtune::memories {

PassProgressBox::PassProgressBox(QWidget* parent, const QString& action)
    : box_(std::make_unique<QWidget>(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)),
      action_(action)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    box_->setObjectName(QStringLiteral("memoryPassProgress"));
    box_->setWindowTitle(action);
    box_->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(box_.get());
    label_ = new QLabel(action, box_.get());
    bar_ = new QProgressBar(box_.get());
    layout->addWidget(label_);
    layout->addWidget(bar_);
    box_->resize(280, 80);
    box_->show();
    box_->repaint();
}

PassProgressBox::~PassProgressBox()
{
    box_.reset();
    QApplication::restoreOverrideCursor();
}

void PassProgressBox::show(int done, int total, const QString& channel)
{
    label_->setText(action_ + QStringLiteral(": channel ") + channel);
    bar_->setRange(0, total);
    bar_->setValue(done);
    label_->repaint();
    bar_->repaint();
}

}  // namespace ravtune::memories
