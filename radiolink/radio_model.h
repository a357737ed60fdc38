#pragma once

#include <string>
#include <string_view>

namespace ravtune::radiolink {

class RadioLink;

// Model codes from the "ID;" reply.
namespace model {
inline constexpr int TS940S = 3, TS440S = 4, R5000 = 5, TS140S = 6, TS850S = 9;
}

// "TS-940S Tuning" ... "Default Tuning" for codes not in the table (0 included).
std::string tuningCaption(int modelCode);
// "TS-940S", ... or "Kenwood" for an unknown code.
std::string modelName(int modelCode);

// The model code in an "ID;" reply: positions 3-5 as a decimal number, 0 when they are not one.
int modelCodeFromReply(std::string_view reply);
// Transaction "ID;", count 3, wait 165, and the model code it gives.
int identifyRadio(RadioLink& link);

// RTTY offset in Hz for a "rtty_freq" value and model code; `previous` for a value
// whose first character is none of M, S, H, C (case matters), 0 for an empty value.
int rttyOffsetFor(std::string_view rttyFreq, int modelCode, int previous);

}  // namespace ravtune::radiolink
