#include "rigserver/rig_facts.h"

#include "radiolink/mode_names.h"
#include "radiolink/radio_model.h"

#include <map>
#include <memory>

namespace ravtune::rigserver {

namespace {
using namespace hamlib_mode;

// Hamlib's bit for a mode name, and the passband reported for it.
struct ModeBits {
    std::string_view hamlib;
    std::uint64_t bit;
    int passbandHz;
};
constexpr ModeBits kBits[] = {{"LSB", LSB, 2400}, {"USB", USB, 2400}, {"CW", CW, 500},     {"FM", FM, 12000},
                              {"AM", AM, 6000},   {"RTTY", RTTY, 500}, {"CWR", CWR, 500}, {"RTTYR", RTTYR, 500},
                              {"CWN", CWN, 500}};

// The packet mode riding on a digit: USB, LSB, FM.
struct PacketMode {
    char digit;
    std::string_view hamlib;
    std::uint64_t bit;
    int passbandHz;
};
constexpr PacketMode kPackets[] = {{'2', "PKTUSB", PKTUSB, 2400}, {'1', "PKTLSB", PKTLSB, 2400}, {'4', "PKTFM", PKTFM, 12000}};

// Region 2 amateur bands from 160 m to 6 m (6 m only on the radios that tune it).
constexpr BandEdge kBands[] = {{1'800'000, 2'000'000},   {3'500'000, 4'000'000},   {7'000'000, 7'300'000},
                               {10'100'000, 10'150'000}, {14'000'000, 14'350'000}, {18'068'000, 18'168'000},
                               {21'000'000, 21'450'000}, {24'890'000, 24'990'000}, {28'000'000, 29'700'000},
                               {50'000'000, 54'000'000}};

std::unique_ptr<RigFacts> factsOf(const radiolink::RadioModel& m)
{
    auto f = std::make_unique<RigFacts>();
    f->hamlibModel = m.hamlibModel != 0 ? m.hamlibModel : 2;
    f->name = m.name;
    f->lowHz = m.tunes.lowHz;
    f->highHz = m.tunes.highHz;
    f->transmitter = m.controls.transmitter;
    f->split = m.controls.split;
    f->xit = m.controls.xit;
    f->antennas2 = m.controls.antenna;
    f->targetableFrequency = m.replyLength("FA") != 0 && m.replyLength("FB") != 0;
    for (char digit : m.modeDigits) {
        const radiolink::ModeSpelling* name = radiolink::modeSpelling(digit);
        if (!name)
            continue;
        std::string_view hamlib = name->hamlib;
        // Digit 7 is narrow CW on a radio without FSK (the TS-140S); Hamlib calls that CWN.
        if (digit == '7' && !m.hasMode('6'))
            hamlib = "CWN";
        for (const ModeBits& b : kBits)
            if (b.hamlib == hamlib)
                f->modes.push_back({digit, b.hamlib, b.bit, b.passbandHz});
    }
    // After the plain modes, so that a digit read back names its plain mode first.
    f->dataMode = m.commands.dataMode;
    f->strength = m.meter.present();
    if (m.ritRangeHz > 0)
        f->maxOffsetHz = m.ritRangeHz;
    for (const PacketMode& p : kPackets)
        if (m.hasMode(p.digit))
            f->modes.push_back({p.digit, p.hamlib, p.bit, p.passbandHz, true});
    return f;
}
}  // namespace

const RigMode* RigFacts::modeByDigit(char digit, bool data) const
{
    for (const RigMode& m : modes)
        if (m.digit == digit && m.packet == data)
            return &m;
    return nullptr;
}

bool isHamlibModeName(std::string_view text)
{
    for (const ModeBits& b : kBits)
        if (b.hamlib == text)
            return true;
    for (const PacketMode& p : kPackets)
        if (p.hamlib == text)
            return true;
    return false;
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

const RigFacts& rigFactsFor(const radiolink::RadioModel& model)
{
    static std::map<const radiolink::RadioModel*, std::unique_ptr<RigFacts>> made;
    auto& facts = made[&model];
    if (!facts)
        facts = factsOf(model);
    return *facts;
}

std::span<const BandEdge> transmitBands()
{
    return kBands;
}

}  // namespace ravtune::rigserver
