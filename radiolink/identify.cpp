#include "radiolink/identify.h"

#include "common/decimal.h"
#include "radiolink/radio_link.h"
#include "radiolink/status_reply.h"

namespace ravtune::radiolink {

int modelCodeFromReply(std::string_view reply)
{
    const int code = toNumber(positions(reply, 3, 3));
    // The model code is a signed 16-bit number.
    return (code < -32768 || code > 32767) ? 0 : code;
}

int identifyRadio(RadioLink& link)
{
    return modelCodeFromReply(link.ask("ID;", 3, 165));
}

}  // namespace ravtune::radiolink
