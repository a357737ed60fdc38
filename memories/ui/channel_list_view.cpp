#include "memories/ui/channel_list_view.h"

#include "common/decimal.h"
#include "memories/channel_text.h"
#include "memories/radio_memories.h"

#include <QListWidget>

namespace ravtune::memories {

void setUpChannelColumns(QListWidget* list)
{
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setUniformItemSizes(true);
    list->setGridSize(QSize(160, list->fontMetrics().height() + 2));
}

void fillChannelLines(QListWidget* list, const ChannelList& records, const radiolink::RadioModel& model)
{
    // No repaint while the lines go in; hiding the box instead would keep it hidden when
    // it is filled before its window is first shown.
    list->setUpdatesEnabled(false);
    list->clear();
    for (const ChannelRecord& r : records) {
        if (channelListShows(toNumber(r.channel), model))
            list->addItem(QString::fromStdString(channelLine(r, model.reversedModeNames)));
    }
    list->setUpdatesEnabled(true);
}

}  // namespace ravtune::memories
