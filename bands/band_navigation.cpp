/*
 * Works out where the tuning window's record sits and where its buttons take it, without touching
 * the radio. Lookups and jumps try the user bands first, then 6 m on radios whose wideband range
 * covers it, then the band and sub-band tables, with the 100 kHz-30 MHz wideband entry stretched
 * to the model's own scale. upDownMove, serviceMove and refreshLookup wrap these into a NavResult:
 * the edited copy of the record and the frequency and "md" commands in sending order. Nothing is
 * kept between calls.
 */
#include "bands/band_navigation.h"

#include "bands/frequency_text.h"
#include "common/decimal.h"

namespace ravtune::bands {
namespace {

// Records whose function is this digit are returned unchanged by upDownMove and serviceMove, with
// acted left false.
constexpr char kMemoryFunction = '2';

// Either target may be nullopt, which the callers treat as staying on the current frequency.
std::optional<int> pick(const Targets& targets, Direction direction)
{
    return direction == Direction::Up ? targets.up : targets.down;
}

// Inside a user band the buttons cycle through the user bands; nullopt when the
// frequency is in none of them.
std::optional<std::optional<int>> userBandJump(const UserBands& bands, int khz, Direction direction)
{
    // found < 0 means outside every user band. Otherwise next and previous are indices into bands.
    // The outer optional tells the callers whether a user band decided the move, and the inner one
    // is the target they return as it is.
    const UserBandHit hit = findUserBand(bands, khz);
    if (hit.found < 0)
        return std::nullopt;
    const int position = direction == Direction::Up ? hit.next : hit.previous;
    return std::optional<int>(bands[position].bottom);
}

// The wideband scale's top in kHz: 30000 on the first radios, 60000 on a 60 MHz one.
int topKhz(const radiolink::RadioModel& model)
{
    // The Hz value is divided by 1000 with truncation, so a wideband top of 60000000 Hz gives
    // 60000.
    return static_cast<int>(model.wideband.highHz / 1000);
}

void moveMegahertzWindow(TuneRecord& r, Direction direction, int top)
{
    if (direction == Direction::Up) {
        r.lower += 1000;
        r.upper += 1000;
        // Once the lower edge passes top - 500 the window wraps to 0-1000; if only the upper edge
        // overshoots, the window is clamped to the last megahertz. With top 30000: 28800-29800
        // goes to 29800-30800 and wraps to 0-1000, while 28200-29200 goes to 29200-30200 and is
        // clamped to 29000-30000.
        if (r.lower > top - 500) {
            r.lower = 0;
            r.upper = 1000;
        } else if (r.upper > top) {
            r.lower = top - 1000;
            r.upper = top;
        }
    } else {
        r.lower -= 1000;
        r.upper -= 1000;
        // Going down, the wrap only happens once the upper edge drops below 1000. 800-1800 becomes
        // -200-800 and snaps to 0-1000, while 500-1500 becomes -500-500 and wraps to 29000-30000.
        if (r.upper < 1000) {
            if (r.upper > 500) {
                r.lower = 0;
                r.upper = 1000;
            } else {
                r.lower = top - 1000;
                r.upper = top;
            }
        }
    }
}

constexpr int kSixLowKhz = 50000, kSixHighKhz = 54000;
constexpr int kTenMetresKhz = 28000, kTopBandKhz = 1800;  // the ham bands either side of 6 m

bool tunesSixMetres(const radiolink::RadioModel& model)
{
    // The radio counts as tuning 6 m only when its wideband range covers the whole 50000-54000 kHz
    // span. The limits are scaled to Hz as long long values for the comparison.
    return model.wideband.lowHz <= kSixLowKhz * 1000LL && model.wideband.highHz >= kSixHighKhz * 1000LL;
}

bool onSixMetres(const radiolink::RadioModel& model, int khz)
{
    // Both ends are inclusive, so 50000 and 54000 kHz both count as 6 m.
    return tunesSixMetres(model) && khz >= kSixLowKhz && khz <= kSixHighKhz;
}

Entry sixMetreEntry(const char* label)
{
    // Only the label, limits and step are set. Mode and kind stay unset, so applyEntry leaves the
    // record's own mode and kind alone.
    Entry e;
    e.label = std::string(label);
    e.lower = kSixLowKhz;
    e.upper = kSixHighKhz;
    e.step = 1;
    return e;
}

// The tables' wideband scale (100 kHz to 30 MHz) is the model's own.
Entry fitted(Entry e, const radiolink::RadioModel& model)
{
    // Only an entry spanning exactly 100-30000 kHz is rewritten; every other table entry passes
    // through unchanged.
    if (e.lower == 100 && e.upper == 30000) {
        e.lower = static_cast<int>(model.wideband.lowHz / 1000);
        e.upper = topKhz(model);
    }
    return e;
}

// A 6 m radio's ham bands run 160 m .. 10 m, 6 m, then 160 m again: a ham row's move
// that wraps round (up to a lower band, down to a higher one) passes 6 m.
std::optional<int> throughSixMetres(const radiolink::RadioModel& model, int khz, std::optional<int> target,
                                    const std::optional<Entry>& entry, Direction direction)
{
    if (!tunesSixMetres(model))
        return target;
    // On 6 m itself the table target is ignored: Up goes to 1800 kHz and Down to 28000 kHz.
    if (onSixMetres(model, khz))
        return direction == Direction::Up ? kTopBandKhz : kTenMetresKhz;
    const bool ham = entry && entry->label && entry->label->find("Ham") != std::string::npos;
    // A move wraps when Up lands lower or Down lands higher. Only a wrapping move from an entry
    // labelled with "Ham" is diverted to 50000. For example, Up from 28500 with a table target of
    // 1800 goes to 6 m instead.
    const bool wraps = target && (direction == Direction::Up ? *target < khz : *target > khz);
    return ham && wraps ? std::optional<int>(kSixLowKhz) : target;
}

Command frequencyCommand(const TuneRecord& r)
{
    // The count is the full length of the text written, the prefix and ";" included.
    std::string text = r.prefix + r.frequency + ";";
    const int count = static_cast<int>(text.size());
    return {std::move(text), count};
}

}  // namespace

TuneRecord applyEntry(TuneRecord record, const Entry& entry)
{
    // Each field left empty in the entry keeps the record's current value.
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

TuneRecord bandLookup(const UserBands& bands, TuneRecord record, std::string_view /*country*/, int mwStep,
                      const radiolink::RadioModel& model)
{
    // The order decides which range wins when they overlap: user band, then 6 m, then the band
    // table. With no matching entry the record comes back unchanged.
    const int khz = khzOf(record.frequency);
    const UserBandHit hit = findUserBand(bands, khz);
    if (hit.found >= 0) {
        const UserBand& band = bands[hit.found];
        record.lower = band.bottom;
        record.upper = band.top;
        record.label = band.label;
        // The step is forced to 1 here, unlike the sub-band lookup, which takes the user band's
        // own step.
        record.step = 1;
        return record;
    }
    if (onSixMetres(model, khz))
        return applyEntry(std::move(record), sixMetreEntry("6 Metre Ham"));
    if (const std::optional<Entry> entry = bandEntry(khz, mwStep))
        return applyEntry(std::move(record), fitted(*entry, model));
    return record;
}

TuneRecord subBandLookup(const UserBands& bands, TuneRecord record, std::string_view country, int mwStep,
                         const radiolink::RadioModel& model)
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
    // 6 m is one sub-band: the mode stays as it is.
    if (onSixMetres(model, khz))
        return applyEntry(std::move(record), sixMetreEntry("6 M Ham"));
    // The sub-band table is searched with the record's current mode digit, so the same frequency
    // can give different entries in different modes.
    if (const std::optional<Entry> entry = subBandEntry(khz, mwStep, country, record.mode))
        return applyEntry(std::move(record), fitted(*entry, model));
    return record;
}

std::optional<int> bandJump(const UserBands& bands, int khz, int mwStep, Direction direction,
                            const radiolink::RadioModel& model)
{
    if (auto user = userBandJump(bands, khz, direction))
        return *user;
    // The "Ham" test for the 6 m detour uses the band entry at the current frequency, not at the
    // target.
    return throughSixMetres(model, khz, pick(bandTargets(khz, mwStep), direction), bandEntry(khz, mwStep), direction);
}

std::optional<int> subBandJump(const UserBands& bands, int khz, std::string_view country, int mwStep,
                               Direction direction, const radiolink::RadioModel& model)
{
    if (auto user = userBandJump(bands, khz, direction))
        return *user;
    // The entry used for the "Ham" test is looked up with the fixed mode digit '2', not the
    // record's mode.
    return throughSixMetres(model, khz, pick(subBandTargets(khz, mwStep, country), direction),
                            subBandEntry(khz, mwStep, country, '2'), direction);
}

int megahertzJump(std::string_view frequencyText, Direction direction, int topMhz)
{
    // A field past the end of the text reads as 0. The megahertz are the two characters at offset
    // 3 and the kilohertz the three at offset 5.
    auto field = [&](std::size_t from, std::size_t width) {
        return from < frequencyText.size() ? toNumber(frequencyText.substr(from, width)) : 0;
    };
    int megahertz = field(3, 2);
    const int kilohertz = field(5, 3);
    if (direction == Direction::Up) {
        // With topMhz 30, Up from 29 MHz 450 kHz sets megahertz to -1 and returns 450. Down from 0
        // MHz 450 kHz becomes 29450.
        if (megahertz == topMhz - 1)
            megahertz = -1;
        return (megahertz + 1) * 1000 + kilohertz;
    }
    if (megahertz == 0)
        megahertz = topMhz;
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
        result.record = bandLookup(context.userBands, tunable, context.country, context.mwStep, context.model);
        result.acted = true;
    } else if (tunable.kind == 's') {
        result.record = subBandLookup(context.userBands, tunable, context.country, context.mwStep, context.model);
        // Only the 's' kind can add an "md" command here; a 'b' lookup never sends one, even if
        // its entry sets a mode.
        if (result.record.mode != tunable.mode)
            result.commands.push_back(modeCommand(result.record.mode, context.model));
        result.acted = true;
    }
    return result;
}

NavResult upDownMove(const TuneRecord& tunable, Direction direction, const NavContext& context)
{
    NavResult result{tunable, {}, false};
    // This check comes first, so a memory channel gets no command at all.
    if (tunable.function == kMemoryFunction)
        return result;
    TuneRecord& r = result.record;
    int khz = khzOf(r.frequency);
    // Every kind, including the ones no case handles, still rewrites the frequency text and sends
    // a frequency command, so a move with no target resends the current frequency.
    switch (r.kind) {
    case 's':
        khz = subBandJump(context.userBands, khz, context.country, context.mwStep, direction, context.model)
                  .value_or(khz);
        break;
    case 'b':
        khz = bandJump(context.userBands, khz, context.mwStep, direction, context.model).value_or(khz);
        break;
    case 'm':
        // The jump is computed from the old frequency text before the window moves; for example, a
        // top of 30000 kHz gives topMhz 30.
        khz = megahertzJump(r.frequency, direction, topKhz(context.model) / 1000);
        moveMegahertzWindow(r, direction, topKhz(context.model));
        break;
    case 'f':
        khz = megahertzJump(r.frequency, direction, topKhz(context.model) / 1000);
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
    // Command 746 moves only when findUserBand reports a next user band; otherwise the frequency
    // stays.
    if (command == 746) {
        const UserBandHit hit = findUserBand(context.userBands, khz);
        if (hit.next >= 0)
            khz = context.userBands[hit.next].bottom;
    } else {
        khz = serviceTarget(command, khz).value_or(khz);
    }
    r.frequency = frequencyTextOf(khz);
    // The frequency command is queued before the lookups, so it always comes ahead of any "md"
    // command.
    result.commands.push_back(frequencyCommand(r));
    // The sub-band lookup may set the mode from a user band or the sub-band table; the kind is
    // then forced to band tuning.
    r = subBandLookup(context.userBands, std::move(r), context.country, context.mwStep, context.model);
    r.kind = 'b';
    // The refresh that follows runs the band lookup; take it here so the mode compared
    // below is the one the record ends with.
    r = bandLookup(context.userBands, std::move(r), context.country, context.mwStep, context.model);
    // The mode is compared with the one the record had on entry, so "md" is sent only for a real
    // change.
    if (r.mode != tunable.mode)
        result.commands.push_back(modeCommand(r.mode, context.model));
    result.acted = true;
    return result;
}

}  // namespace ravtune::bands
