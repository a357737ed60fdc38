#include "windows/passband.h"

#include "radiolink/radio_model.h"

namespace ravtune::windows {

std::string passbandCaption(PassbandKind kind)
{
    switch (kind) {
    case PassbandKind::HiCut: return "Set Hi Cut";
    case PassbandKind::LoCut: return "Set Lo Cut";
    case PassbandKind::Passband: return "Set Passband";
    }
    return {};
}

int passbandMaximum(int modelCode)
{
    return modelCode == radiolink::model::TS940S ? 31 : 20;
}

}  // namespace ravtune::windows
