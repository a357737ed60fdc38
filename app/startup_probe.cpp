/*
 * Sends the three probe commands in order and returns true only when the last reply begins with
 * "?;".
 */
#include "app/startup_probe.h"

namespace ravtune::app {

bool probeRadio(radiolink::RadioLink& link)
{
    link.transaction("ps1;", 4, 165);
    link.transaction("ai0;", 4, 165);
    const std::string reply = link.transaction(";", 1, 165);
    return reply.rfind("?;", 0) == 0;
}

}  // namespace ravtune::app
