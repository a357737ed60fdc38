/*
 * Maps each filter kind to its window caption; a value outside the three cases gives an empty
 * string.
 */
#include "windows/passband.h"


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

}  // namespace ravtune::windows
