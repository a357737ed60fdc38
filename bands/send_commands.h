#pragma once

// Writes an operation's commands on the radio link, in order, each with its count.

#include "bands/tune_record.h"
#include "radiolink/radio_link.h"

#include <vector>

namespace ravtune::bands {

inline void sendCommands(radiolink::RadioLink& link, const std::vector<Command>& commands)
{
    for (const Command& c : commands)
        link.write(c.text, c.count);
}

}  // namespace ravtune::bands
