/*
 * Shows the radio channel list in columns, tunes the radio when the person selects a line, and on
 * each activation change asks the radio for its current channel and selects it. Program-made
 * selections set programSelecting_ around the change so the selection handler writes nothing.
 * choices_ counts the person's selections, so a channel read queued before one is dropped when its
 * answer arrives. Radio work goes through the session: run for the write, ask for the read, with
 * the answer delivered back to this window.
 */
#include "memories/ui/channel_list_window.h"

#include "session/radio_session.h"

#include "common/commands.h"
#include "common/ui/child_window_keys.h"
#include "common/ui/control_id.h"
#include "memories/memory_file.h"
#include "memories/radio_memories.h"
#include "memories/ui/channel_list_view.h"
#include "radiolink/radio_model.h"

#include <QDir>
#include <QListWidget>

namespace ravtune::memories {

namespace {
constexpr int kListBox = 250;
constexpr int kIfWaitMs = 185;
}  // namespace

QSize ChannelListWindow::sizeFor(const radiolink::RadioModel& model)
{
    switch (model.layout) {
    case radiolink::Layout::TS940S: return {320, 436};
    case radiolink::Layout::TS140S: return {320, 356};
    default: return {800, 436};
    }
}

ChannelListWindow::ChannelListWindow(session::RadioSession& session, const radiolink::RadioModel& model, const ChannelList& radioList,
                                     MemoryDialogs dialogs, QWidget* parent)
    : QWidget(parent), session_(session), model_(model), radioList_(radioList), dialogs_(std::move(dialogs))
{
    setObjectName(QStringLiteral("chanwindow"));
    setWindowTitle(QStringLiteral("Available Channels"));
    // Qt deletes the window when it is closed, so nothing may keep a pointer to it past that.
    setAttribute(Qt::WA_DeleteOnClose);
    list_ = new QListWidget(this);
    ui::setControlId(list_, kListBox);
    list_->setAccessibleName(QStringLiteral("Available channels"));
    // The TS-140S list box is 320 high inside its 356-high window; the others are 410 inside 436.
    list_->setGeometry(0, 0, 800, model.layout == radiolink::Layout::TS140S ? 320 : 410);
    setUpChannelColumns(list_);
    // The selection, not the current row: a list view given the focus makes a row
    // current by itself, which is no choice of the user's.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = list_->selectedItems();
        // Without the flag check, fills and program selections would send a channel command to the
        // radio.
        if (!programSelecting_ && !selected.isEmpty())
            userSelected(list_->row(selected.first()));
    });
    resize(sizeFor(model));
    ui::giveChildWindowKeys(this);
}

void ChannelListWindow::fillList()
{
    // Clearing and refilling can change the selection; the flag keeps that from counting as the
    // person's choice.
    programSelecting_ = true;
    fillChannelLines(list_, radioList_, model_);
    programSelecting_ = false;
}

void ChannelListWindow::selectPosition(int position)
{
    programSelecting_ = true;
    // An out-of-range position leaves the selection as it was.
    if (position >= 0 && position < list_->count())
        list_->setCurrentRow(position);
    programSelecting_ = false;
}

int ChannelListWindow::selectedPosition() const
{
    // The current row, or -1 when there is none.
    return list_->currentRow();
}

void ChannelListWindow::userSelected(int row)
{
    if (row < 0)
        return;
    // The person's choice: a read queued before it no longer says where the list stands.
    ++choices_;
    // The row is taken as the list position, and the command goes with count 7 for a user's
    // choice.
    session_.run([row, &model = model_](radiolink::RadioLink& link) { writeChannelCommand(link, row, model, 7); });
}

void ChannelListWindow::activationChanged(bool)
{
    // On activation and deactivation alike: follow the radio's current channel.
    session_.ask<int>([&model = model_](radiolink::RadioLink& link) { return currentChannel(link, model, kIfWaitMs); },
                      [this, asOf = choices_](int position) {
                          // asOf is the choice count when the read was queued; any selection since
                          // then bumps choices_ and this answer is ignored. An unanswered read
                          // returns 0, which selects the first row.
                          if (asOf == choices_)
                              selectPosition(position);
                      },
                      this);
}

bool ChannelListWindow::handleCommand(int command)
{
    if (command != ui::cmd::Save)
        return false;
    // The file goes to the current working directory, whatever the window's file name.
    const std::string path = QDir::current().filePath(QStringLiteral("DUMP.RVS")).toStdString();
    std::string error;
    if (!saveMemorySet(radioList_, path, &error))
        dialogs_.error(this, QStringLiteral("File error"), QString::fromStdString(error));
    // True even when saving fails: the command was handled and the error already shown.
    return true;
}

}  // namespace ravtune::memories
