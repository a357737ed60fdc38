#include "bands/mode_translation.h"

#include "radiolink/radio_model.h"

namespace ravtune::bands {

char translateMode(char modeDigit, int modelCode)
{
    namespace model = radiolink::model;
    // Applied in turn, so FSK reversed on the TS-140S ends up as LSB like FSK does.
    if (modeDigit == '9' && modelCode != model::TS850S)
        modeDigit = '6';
    if (modeDigit == '6' && modelCode == model::TS140S)
        return '1';
    if (modeDigit == '7' &&
        (modelCode == model::TS940S || modelCode == model::TS440S || modelCode == model::R5000))
        return '3';
    return modeDigit;
}

}  // namespace ravtune::bands
