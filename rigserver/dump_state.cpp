#include "rigserver/dump_state.h"

#include <cstdio>

namespace ravtune::rigserver {

namespace {
constexpr unsigned kVfoA = 0x1, kVfoB = 0x2, kVfoMemory = 0x10000000;
constexpr unsigned long long kLevelStrength = 0x40000000;  // Hamlib's RIG_LEVEL_STRENGTH
constexpr char kRangeEnd[] = "0 0 0 0 0 0 0\n";

std::string hex(unsigned long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", value);
    return text;
}

// "start end modes low_power high_power vfos antennas"; frequencies as %f, powers in mW.
std::string range(long long low, long long high, unsigned long long modes, int lowMw, int highMw, unsigned vfos,
                  unsigned antennas)
{
    char text[160];
    std::snprintf(text, sizeof text, "%lld.000000 %lld.000000 0x%llx %d %d 0x%x 0x%x\n", low, high, modes, lowMw,
                  highMw, vfos, antennas);
    return text;
}
}  // namespace

std::string dumpState(const RigFacts& facts)
{
    const unsigned long long modes = facts.modeMask();
    const unsigned vfos = kVfoA | kVfoB | kVfoMemory;
    const unsigned antennas = facts.antennas2 ? 0x3 : 0x1;
    std::string out = "1\n" + std::to_string(facts.hamlibModel) + "\n0\n";
    out += range(facts.lowHz, facts.highHz, modes, -1, -1, vfos, antennas);
    out += kRangeEnd;
    if (facts.transmitter) {
        for (const BandEdge& band : transmitBands()) {
            if (band.lowHz >= facts.lowHz && band.highHz <= facts.highHz)
                out += range(band.lowHz, band.highHz, modes, 5000, 100000, vfos, antennas);
        }
    }
    out += kRangeEnd;
    // Tuning steps: the radios tune in 10 Hz steps.
    out += hex(modes) + " 10\n" + hex(modes) + " 100\n0 0\n";
    for (const RigMode& m : facts.modes)
        out += hex(m.bit) + " " + std::to_string(m.passbandHz) + "\n";
    out += "0 0\n";
    const std::string maxOffset = std::to_string(facts.maxOffsetHz) + "\n";
    out += maxOffset;                         // max RIT
    out += facts.xit ? maxOffset : "0\n";     // max XIT
    out += "0\n0\n";                          // IF shift, announces
    out += "\n\n";                            // no preamplifier, no attenuator steps
    // Functions (get, set), levels (get, set), parameters (get, set): of the levels, the
    // signal strength is read where the radio has a meter.
    out += "0x0\n0x0\n" + hex(facts.strength ? kLevelStrength : 0) + "\n0x0\n0x0\n0x0\n";
    out += "vfo_ops=0x0\n";
    out += std::string("ptt_type=") + (facts.transmitter ? "0x1" : "0x0") + "\n";
    // As rigctld says of these radios: a client reads the other VFO's frequency without
    // selecting it first, where it would otherwise switch the radio under other clients.
    // Without VFO arguments its "f" cannot name that VFO and is answered for the selected
    // one, as rigctld answers it.
    out += std::string("targetable_vfo=") + (facts.targetableFrequency ? "0x1" : "0x0") + "\n";
    out += "has_set_vfo=1\nhas_get_vfo=1\nhas_set_freq=1\nhas_get_freq=1\n";
    out += "has_set_conf=0\nhas_get_conf=0\nhas_power2mW=0\nhas_mW2power=0\n";
    // A set waits for the radio's read-back, and requests from other programs queue.
    out += "timeout=3000\n";
    out += "rig_model=" + std::to_string(facts.hamlibModel) + "\n";
    out += "rigctld_version=Ravtune 2.40\n";
    out += "done\n";
    return out;
}

std::string vfoList()
{
    return "VFOA VFOB MEM";
}

std::string modeList(const RigFacts& facts)
{
    std::string out;
    for (const RigMode& m : facts.modes)
        out += (out.empty() ? "" : " ") + std::string(m.hamlib);
    return out;
}

namespace {
// As Hamlib writes a width: kHz with four decimals from 1 kHz, else Hz with one.
std::string width(int hz)
{
    char text[32];
    if (hz >= 1000)
        std::snprintf(text, sizeof text, "%.4f kHz", hz / 1000.0);
    else
        std::snprintf(text, sizeof text, "%.1f Hz", static_cast<double>(hz));
    return text;
}
}  // namespace

std::string modeBandwidths(const RigFacts& facts)
{
    std::string out = "Bandwidths:\n";
    for (const RigMode& m : facts.modes)
        out += "\t" + std::string(m.hamlib) + "\tNormal: " + width(m.passbandHz) + ",\tNarrow: " + width(0) +
               ",\tWide: " + width(0) + "\n";
    return out;
}

}  // namespace ravtune::rigserver
