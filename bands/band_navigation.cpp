#include "bands/band_navigation.h"

#include "bands/frequency_text.h"
#include "common/decimal.h"

namespace ravtune::bands {
namespace {

constexpr char kMemoryFunction = '2';

std::optional<int> pick(const Targets& targets, Direction direction)
{
    return direction == Direction::Up ? targets.up : targets.down;
}

// Inside a user band the buttons cycle through the user bands; nullopt when the
// frequency is in none of them.
std::optional<std::optional<int>> userBandJump(const UserBands& bands, int khz, Direction direction)
{
    const UserBandHit hit = findUserBand(bands, khz);
    if (hit.found < 0)
        return std::nullopt;
    const int position = direction == Direction::Up ? hit.next : hit.previous;
    return std::optional<int>(bands[position].bottom);
}

void moveMegahertzWindow(TuneRecord& r, Direction direction)
{
    if (direction == Direction::Up) {
        r.lower += 1000;
        r.upper += 1000;
        if (r.lower > 29500) {
            r.lower = 0;
            r.upper = 1000;
        } else if (r.upper > 30000) {
            r.lower = 29000;
            r.upper = 30000;
        }
    } else {
        r.lower -= 1000;
        r.upper -= 1000;
        if (r.upper < 1000) {
            if (r.upper > 500) {
                r.lower = 0;
                r.upper = 1000;
            } else {
                r.lower = 29000;
                r.upper = 30000;
            }
        }
    }
}

Command frequencyCommand(const TuneRecord& r)
{
    std::string text = r.prefix + r.frequency + ";";
    const int count = static_cast<int>(text.size());
    return {std::move(text), count};
}

}  // namespace

TuneRecord applyEntry(TuneRecord record, const Entry& entry)
{
    if (entry.label)
        record.label = *entry.label;
    if (entry.lower)
        record.lower = *entry.lower;
    if (entry.upper)
        record.upper = *entry.upper;
    if (entry.step)
        record.step = *entry.step;
    if (entry.mode)
        record.mode = *entry.mode;
    if (entry.kind)
        record.kind = *entry.kind;
    return record;
}

TuneRecord bandLookup(const UserBands& bands, TuneRecord record, std::string_view /*country*/, int mwStep)
{
    const int khz = khzOf(record.frequency);
    const UserBandHit hit = findUserBand(bands, khz);
    if (hit.found >= 0) {
        const UserBand& band = bands[hit.found];
        record.lower = band.bottom;
        record.upper = band.top;
        record.label = band.label;
        record.step = 1;
        return record;
    }
    if (const std::optional<Entry> entry = bandEntry(khz, mwStep))
        return applyEntry(std::move(record), *entry);
    return record;
}

TuneRecord subBandLookup(const UserBands& bands, TuneRecord record, std::string_view country, int mwStep)
{
    const int khz = khzOf(record.frequency);
    const UserBandHit hit = findUserBand(bands, khz);
    if (hit.found >= 0) {
        const UserBand& band = bands[hit.found];
        record.lower = band.bottom;
        record.upper = band.top;
        record.step = band.step;
        record.label = band.label;
        record.mode = band.mode;
        return record;
    }
    if (const std::optional<Entry> entry = subBandEntry(khz, mwStep, country, record.mode))
        return applyEntry(std::move(record), *entry);
    return record;
}

std::optional<int> bandJump(const UserBands& bands, int khz, int mwStep, Direction direction)
{
    if (auto user = userBandJump(bands, khz, direction))
        return *user;
    return pick(bandTargets(khz, mwStep), direction);
}

std::optional<int> subBandJump(const UserBands& bands, int khz, std::string_view country, int mwStep,
                               Direction direction)
{
    if (auto user = userBandJump(bands, khz, direction))
        return *user;
    return pick(subBandTargets(khz, mwStep, country), direction);
}

int megahertzJump(std::string_view frequencyText, Direction direction)
{
    auto field = [&](std::size_t from, std::size_t width) {
        return from < frequencyText.size() ? toNumber(frequencyText.substr(from, width)) : 0;
    };
    int megahertz = field(3, 2);
    const int kilohertz = field(5, 3);
    if (direction == Direction::Up) {
        if (megahertz == 29)
            megahertz = -1;
        return (megahertz + 1) * 1000 + kilohertz;
    }
    if (megahertz == 0)
        megahertz = 30;
    return (megahertz - 1) * 1000 + kilohertz;
}

Command modeCommand(char modeDigit, const radiolink::RadioModel& model)
{
    return {std::string("md") + model.translateMode(modeDigit) + ";", 5};
}

NavResult refreshLookup(const TuneRecord& tunable, const NavContext& context)
{
    NavResult result{tunable, {}, false};
    if (tunable.kind == 'b') {
        result.record = bandLookup(context.userBands, tunable, context.country, context.mwStep);
        result.acted = true;
    } else if (tunable.kind == 's') {
        result.record = subBandLookup(context.userBands, tunable, context.country, context.mwStep);
        if (result.record.mode != tunable.mode)
            result.commands.push_back(modeCommand(result.record.mode, context.model));
        result.acted = true;
    }
    return result;
}

NavResult upDownMove(const TuneRecord& tunable, Direction direction, const NavContext& context)
{
    NavResult result{tunable, {}, false};
    if (tunable.function == kMemoryFunction)
        return result;
    TuneRecord& r = result.record;
    int khz = khzOf(r.frequency);
    switch (r.kind) {
    case 's':
        khz = subBandJump(context.userBands, khz, context.country, context.mwStep, direction).value_or(khz);
        break;
    case 'b':
        khz = bandJump(context.userBands, khz, context.mwStep, direction).value_or(khz);
        break;
    case 'm':
        khz = megahertzJump(r.frequency, direction);
        moveMegahertzWindow(r, direction);
        break;
    case 'f':
        khz = megahertzJump(r.frequency, direction);
        break;
    default:
        break;
    }
    r.frequency = frequencyTextOf(khz);
    result.commands.push_back(frequencyCommand(r));
    result.acted = true;
    return result;
}

NavResult serviceMove(int command, const TuneRecord& tunable, const NavContext& context)
{
    NavResult result{tunable, {}, false};
    if (tunable.function == kMemoryFunction)
        return result;
    TuneRecord& r = result.record;
    int khz = khzOf(r.frequency);
    if (command == 746) {
        const UserBandHit hit = findUserBand(context.userBands, khz);
        if (hit.next >= 0)
            khz = context.userBands[hit.next].bottom;
    } else {
        khz = serviceTarget(command, khz).value_or(khz);
    }
    r.frequency = frequencyTextOf(khz);
    result.commands.push_back(frequencyCommand(r));
    r = subBandLookup(context.userBands, std::move(r), context.country, context.mwStep);
    r.kind = 'b';
    // The refresh that follows runs the band lookup; take it here so the mode compared
    // below is the one the record ends with.
    r = bandLookup(context.userBands, std::move(r), context.country, context.mwStep);
    if (r.mode != tunable.mode)
        result.commands.push_back(modeCommand(r.mode, context.model));
    result.acted = true;
    return result;
}

}  // namespace ravtune::bands
