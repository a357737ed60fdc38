#include "tuning/radio_sets.h"

#include "radiolink/radio_link.h"
#include "radiolink/radio_model.h"
#include "tuning/outside_change.h"

namespace ravtune::tuning {

bool sendSet(TuningContext& ctx, const std::string& command, int count)
{
    const radiolink::RadioModel& model = ctx.model();
    ctx.link->write(command, count);
    if (!model.manners.checksWrites)
        return true;
    // ID;  ->  ID019;  (accepted)  or  ?;ID019;  (the set before it was refused)
    const std::string reply = ctx.link->transaction("ID;", 3, 165);
    if (reply.rfind("?;", 0) != 0)
        return true;
    const std::string spelled = radiolink::spelledForRadio(command);
    if (ctx.hooks.notify)
        ctx.hooks.notify({"Refused", "The " + std::string(model.name) + " refused \"" + spelled
                                         + "\": it does not take this command or setting."});
    // The reply is kept to its first 33 bytes, which hold all a status change needs.
    const std::string status = ctx.link->ask("IF;", 4, 165);
    if (status.starts_with("IF"))
        takeOutsideStatus(ctx, status);
    return false;
}

}  // namespace ravtune::tuning
