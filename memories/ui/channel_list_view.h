#pragma once

#include "memories/channel_list.h"
#include "radiolink/radio_model.h"

class QListWidget;

namespace ravtune::memories {

// List boxes of channel lines in columns 160 pixels wide, filled top to bottom.
void setUpChannelColumns(QListWidget* list);
// Empties the list box and adds one line per record the model shows, hidden meanwhile.
void fillChannelLines(QListWidget* list, const ChannelList& records, const radiolink::RadioModel& model);

}  // namespace ravtune::memories
