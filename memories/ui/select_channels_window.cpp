#include "memories/ui/select_channels_window.h"

#include "common/ui/accessible_roles.h"
#include "common/ui/control_id.h"
#include "common/ui/on_screen.h"
#include "memories/ui/channel_list_view.h"
#include "radiolink/radio_model.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace ravtune::memories {

namespace {

struct PauseButton {
    int id;
    const char* text;
    int x;
    int width;
    int seconds;
};
constexpr PauseButton kPauses[] = {
    {601, "1 ", 380, 55, 1},  {602, "2 ", 440, 55, 2},  {603, "5 ", 500, 45, 5},
    {604, "10 ", 555, 45, 10}, {605, "30 ", 610, 55, 30}, {606, "60 ", 665, 46, 60},
};

}  // namespace

SelectChannelsWindow::SelectChannelsWindow(const radiolink::RadioModel& model, const ChannelList& radioList, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    ui::installProgramAccessibility();
    setObjectName(QStringLiteral("selectchannels"));
    setWindowTitle(QStringLiteral("Select Channels"));
    setAttribute(Qt::WA_DeleteOnClose);
    const bool ts140 = model.layout == radiolink::Layout::TS140S, ts940 = model.layout == radiolink::Layout::TS940S;
    resize(770, ts140 ? 164 : ts940 ? 244 : 486);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ui::setControlId(ok, 116);
    ok->setGeometry(20, 8, 60, 30);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &SelectChannelsWindow::accept);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ui::setControlId(cancel, 204);
    cancel->setGeometry(90, 8, 60, 30);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    auto* label = new QLabel(QStringLiteral("Pause length (seconds):"), this);
    ui::setControlId(label, 145);
    label->setGeometry(164, 16, 202, 20);
    auto* group = new QGroupBox(QString(), this);
    ui::setControlId(group, 509);
    group->setGeometry(370, 0, 360, 40);
    for (const PauseButton& p : kPauses) {
        // Children of the window, placed over the group box as the layout gives them;
        // one parent keeps them one exclusive group.
        auto* b = new QRadioButton(QString::fromLatin1(p.text), this);
        ui::setControlId(b, p.id);
        b->setGeometry(p.x, 16, p.width, 20);
        b->setChecked(p.seconds == 2);
        const int seconds = p.seconds;
        connect(b, &QRadioButton::clicked, this, [this, seconds] { pause_ = seconds; });
    }

    list_ = new QListWidget(this);
    ui::setControlId(list_, 251);
    list_->setAccessibleName(QStringLiteral("Channels to scan"));
    list_->setGeometry(0, 48, 770, ts140 ? 140 : ts940 ? 160 : 410);
    // A click adds a channel or takes it away again: several are picked without a
    // modifier key that nothing on the window would tell about.
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    setUpChannelColumns(list_);
    fillChannelLines(list_, radioList, model);
}

// Over the top left of the frame that owns it, moved up or left where that would reach
// past the screen (the tall list of a 100-channel radio would otherwise open below it).
void SelectChannelsWindow::showEvent(QShowEvent* event)
{
    if (QWidget* owner = parentWidget())
        ui::moveOnScreen(this, owner->window()->mapToGlobal(QPoint(40, 40)));
    QWidget::showEvent(event);
}

void SelectChannelsWindow::accept()
{
    if (list_->selectedItems().isEmpty())
        list_->selectAll();
    selected_.clear();
    for (const QListWidgetItem* item : list_->selectedItems())
        selected_.push_back(list_->row(item));
    std::sort(selected_.begin(), selected_.end());
    Q_EMIT scanParametersChosen();
    close();
}

}  // namespace ravtune::memories
