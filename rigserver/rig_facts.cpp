#include "rigserver/rig_facts.h"

namespace ravtune::rigserver {

namespace {
using namespace hamlib_mode;

constexpr RigMode kLsb{'1', "LSB", LSB, 2400}, kUsb{'2', "USB", USB, 2400}, kCw{'3', "CW", CW, 500},
    kFm{'4', "FM", FM, 12000}, kAm{'5', "AM", AM, 6000}, kRtty{'6', "RTTY", RTTY, 500},
    kCwr{'7', "CWR", CWR, 500}, kCwn{'7', "CWN", CWN, 500}, kRttyr{'9', "RTTYR", RTTYR, 500};

constexpr RigMode kSixModes[] = {kLsb, kUsb, kCw, kFm, kAm, kRtty};
// The TS-140S has no FSK; its digit 7 is narrow CW.
constexpr RigMode kTs140Modes[] = {kLsb, kUsb, kCw, kFm, kAm, kCwn};
constexpr RigMode kTs850Modes[] = {kLsb, kUsb, kCw, kFm, kAm, kRtty, kCwr, kRttyr};
constexpr RigMode kCommonModes[] = {kLsb, kUsb, kCw, kFm, kAm, kRtty, kCwr};

constexpr RigFacts kTs940{2011, "TS-940S", 500'000, 30'000'000, true, true, true, false, kSixModes};
constexpr RigFacts kTs440{2002, "TS-440S", 100'000, 30'000'000, true, true, true, false, kSixModes};
constexpr RigFacts kR5000{2015, "R-5000", 100'000, 30'000'000, false, false, false, true, kSixModes};
constexpr RigFacts kTs140{2025, "TS-140S", 50'000, 34'999'000, true, true, false, false, kTs140Modes};
constexpr RigFacts kTs850{2009, "TS-850S", 100'000, 30'000'000, true, true, true, false, kTs850Modes};
constexpr RigFacts kCommon{2, "Kenwood", 100'000, 30'000'000, true, true, true, false, kCommonModes};

// Region 2 amateur bands from 160 m to 10 m.
constexpr BandEdge kBands[] = {{1'800'000, 2'000'000},   {3'500'000, 4'000'000},   {7'000'000, 7'300'000},
                               {10'100'000, 10'150'000}, {14'000'000, 14'350'000}, {18'068'000, 18'168'000},
                               {21'000'000, 21'450'000}, {24'890'000, 24'990'000}, {28'000'000, 29'700'000}};
}  // namespace

const RigMode* RigFacts::modeByDigit(char digit) const
{
    for (const RigMode& m : modes)
        if (m.digit == digit)
            return &m;
    return nullptr;
}

const RigMode* RigFacts::modeByName(std::string_view hamlib) const
{
    for (const RigMode& m : modes)
        if (m.hamlib == hamlib)
            return &m;
    return nullptr;
}

std::uint64_t RigFacts::modeMask() const
{
    std::uint64_t mask = 0;
    for (const RigMode& m : modes)
        mask |= m.bit;
    return mask;
}

const RigFacts& rigFactsFor(int modelCode)
{
    switch (modelCode) {
    case 3: return kTs940;
    case 4: return kTs440;
    case 5: return kR5000;
    case 6: return kTs140;
    case 9: return kTs850;
    default: return kCommon;
    }
}

std::span<const BandEdge> transmitBands()
{
    return kBands;
}

}  // namespace ravtune::rigserver
