#include "radiolink/radio_model.h"

#include "common/decimal.h"
#include "radiolink/radio_link.h"
#include "radiolink/status_reply.h"

namespace ravtune::radiolink {

std::string modelName(int modelCode)
{
    switch (modelCode) {
    case model::TS940S: return "TS-940S";
    case model::TS440S: return "TS-440S";
    case model::R5000: return "R-5000";
    case model::TS140S: return "TS-140S";
    case model::TS850S: return "TS-850S";
    default: return "Kenwood";
    }
}

std::string tuningCaption(int modelCode)
{
    switch (modelCode) {
    case model::TS940S:
    case model::TS440S:
    case model::R5000:
    case model::TS140S:
    case model::TS850S:
        return modelName(modelCode) + " Tuning";
    default:
        return "Default Tuning";
    }
}

int modelCodeFromReply(std::string_view reply)
{
    const std::string digits = positions(reply, 3, 3);
    const int code = toNumber(digits);
    // The model code is a signed 16-bit number.
    return (code < -32768 || code > 32767) ? 0 : code;
}

int identifyRadio(RadioLink& link)
{
    return modelCodeFromReply(link.transaction("ID;", 3, 165));
}

int rttyOffsetFor(std::string_view rttyFreq, int modelCode, int previous)
{
    if (rttyFreq.empty())
        return 0;
    const bool ts850 = modelCode == model::TS850S;
    switch (rttyFreq.front()) {
    case 'M': return ts850 ? 0 : 2110;
    case 'S': return ts850 ? 170 : 2280;
    case 'H': return ts850 ? 90 : 2200;
    case 'C': return ts850 ? -2110 : 0;
    default: return previous;
    }
}

}  // namespace ravtune::radiolink
