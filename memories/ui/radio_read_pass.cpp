#include "memories/ui/radio_read_pass.h"

#include "radiolink/radio_link.h"

#include <QString>

#include <utility>

namespace ravtune::memories {

void readRadioPass(radiolink::RadioLink& link, const radiolink::RadioModel& model, RadioRead& into,
                   const PassProgress& progress)
{
    fillBlankMemorySet(into.fresh);
    into.count = readAllMemories(link, into.fresh, model, progress);
    into.portLost = link.port() && link.port()->lost();
}

PassProgress progressOnBox(std::shared_ptr<session::GuiRelay> relay, const std::shared_ptr<PassProgressBox>& box)
{
    return [relay = std::move(relay), weak = std::weak_ptr<PassProgressBox>(box),
            cancelled = box->cancelFlag()](int done, int total, const ChannelRecord& next) {
        relay->post([weak, done, total, channel = QString::fromStdString(next.channel)] {
            if (const std::shared_ptr<PassProgressBox> shown = weak.lock())
                shown->show(done, total, channel);
        });
        return !cancelled->load();
    };
}

}  // namespace ravtune::memories
