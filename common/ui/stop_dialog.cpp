#include "common/ui/stop_dialog.h"

#include "common/ui/control_id.h"
#include "common/ui/dialog_units.h"

#include <QPushButton>

namespace ravtune::ui {

StopDialog::StopDialog(Kind kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    const bool scan = kind == Kind::Scan;
    setObjectName(scan ? QStringLiteral("S1") : QStringLiteral("S2"));
    setWindowTitle(scan ? QStringLiteral("Scan") : QStringLiteral("Autoscroll"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    const QRect r = scan ? dluRect(140, 185, 76, 43) : dluRect(150, 10, 76, 43);
    setFixedSize(r.size());
    if (parent)
        move(parent->mapToGlobal(r.topLeft()));
    stop_ = new QPushButton(QStringLiteral("STOP"), this);
    setControlId(stop_, 1);
    stop_->setDefault(true);
    stop_->setGeometry(dluRect(18, 10, 40, 22));
    connect(stop_, &QPushButton::clicked, this, [this] {
        Q_EMIT stopRequested();
        close();
    });
}

void StopDialog::reject()
{
}

}  // namespace ravtune::ui
