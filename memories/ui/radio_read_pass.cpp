/*
 * Reads the radio's memories into a RadioRead, one channel a step, and makes the progress callback
 * that reports each channel to a PassProgressBox.
 */
#include "memories/ui/radio_read_pass.h"

#include "radiolink/radio_link.h"

#include <QString>

#include <utility>

namespace ravtune::memories {

namespace {
ChannelList& blank(ChannelList& list)
{
    fillBlankMemorySet(list);
    return list;
}
}  // namespace

// blank runs inside pass_'s initializer, so into.fresh is already blank when the inner pass takes
// it.
RadioReadPass::RadioReadPass(const radiolink::RadioModel& model, RadioRead& into, PassProgress progress)
    : into_(into), pass_(blank(into.fresh), model, std::move(progress))
{
}

bool RadioReadPass::step(radiolink::RadioLink& link)
{
    if (pass_.step(link))
        return true;
    into_.count = pass_.count();
    into_.portLost = link.port() && link.port()->lost();
    return false;
}

PassProgress progressOnBox(std::shared_ptr<session::GuiRelay> relay, const std::shared_ptr<PassProgressBox>& box)
{
    // The box is held weakly, so a box gone before the relay runs the post is skipped; returning
    // false stops the pass.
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
