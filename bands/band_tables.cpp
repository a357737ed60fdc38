/*
 * Answers band-plan lookups by scanning the row tables in order and turning the first matching row
 * into an Entry or Targets. Each public lookup first handles the cases the plan leaves undefined
 * and returns nullopt or empty Targets for them. Those are medium wave with an MW step other than
 * 9 or 10, and, for sub-bands, the country ham ranges under any country other than "USA" or "CAN".
 * Otherwise a frequency with no row gets widebandEntry() but no Up or Down move. Row markers are
 * resolved here against the record's mode, the MW step and the country.
 */
#include "bands/band_tables.h"

#include "bands/band_table_rows.h"

namespace ravtune::bands {
namespace {

bool knownMwStep(int mwStep) { return mwStep == 9 || mwStep == 10; }

bool inside(const KhzRange& r, int khz) { return khz >= r.from && khz <= r.to; }

// Medium wave with an MW step the plan has no rows for: nothing applies, not even Wideband.
bool mediumWaveUndefined(int khz, int mwStep)
{
    return !knownMwStep(mwStep) && inside(kMediumWaveRange, khz);
}

Country hamCountry(std::string_view country)
{
    if (country == "USA")
        return Country::Usa;
    if (country == "CAN")
        return Country::Can;
    return Country::Any;
}

// Outside the USA and Canada the plan has no sub-bands for 80, 40 and 10 metres.
bool hamSubBandsUndefined(int khz, Country country)
{
    // "USA" and "CAN" have their own rows for these ranges, so these ranges are defined for them.
    if (country != Country::Any)
        return false;
    for (const KhzRange& r : kCountryHamRanges) {
        if (inside(r, khz))
            return true;
    }
    return false;
}

const TableRow* findRow(std::span<const TableRow> rows, int khz, int mwStep, Country country)
{
    for (const TableRow& row : rows) {
        // A row with mwStep 0 applies for every step, while a row tagged 9 or 10 applies only with
        // that step. For example, at 530 with step 9 the step-10 530-1700 row is skipped and the
        // "&Tuning" row matches.
        if (row.mwStep != 0 && row.mwStep != mwStep)
            continue;
        if (row.country != Country::Any && row.country != country)
            continue;
        if (khz >= row.from && khz <= row.to)
            return &row;
    }
    return nullptr;
}

std::optional<int> optionalValue(int value)
{
    return value == kUnchanged ? std::nullopt : std::optional<int>(value);
}

Entry entryOf(const TableRow& row, char currentMode)
{
    Entry e;
    e.label = std::string(row.label);
    e.lower = optionalValue(row.lower);
    e.upper = optionalValue(row.upper);
    e.step = optionalValue(row.step);
    // On a CW row, a record in mode '7' keeps '7', and any other mode, such as '1', becomes '3'.
    if (row.mode == kModeCwKeepCwn)
        e.mode = currentMode == '7' ? '7' : '3';
    else if (row.mode != kModeUnchanged)
        e.mode = row.mode;
    if (row.kind != kKindUnchanged)
        e.kind = row.kind;
    return e;
}

std::optional<int> resolveTarget(int target, int mwStep, Country country)
{
    switch (target) {
    case kNoTarget:
        return std::nullopt;
    case kMwBroadcastTarget:
        // This is also reached outside medium wave, where mwStep is not checked, so at 2300 kHz
        // with step 5 the Down move gives 530.
        return mwStep == 9 ? 531 : 530;
    case kTenMetrePhoneTarget:
        if (country == Country::Usa)
            return 28301;
        if (country == Country::Can)
            return 28201;
        return std::nullopt;
    default:
        return target;
    }
}

Targets targetsOf(const TableRow* row, int mwStep, Country country)
{
    if (!row)
        return {};
    return {resolveTarget(row->up, mwStep, country), resolveTarget(row->down, mwStep, country)};
}

}  // namespace

Entry widebandEntry()
{
    Entry e;
    e.label = std::string("Wideband");
    e.lower = 100;
    e.upper = 30000;
    e.step = 1;
    e.kind = 'f';
    return e;
}

std::optional<Entry> bandEntry(int khz, int mwStep)
{
    if (mediumWaveUndefined(khz, mwStep))
        return std::nullopt;
    if (const TableRow* row = findRow(bandTableRows(), khz, mwStep, Country::Any))
        return entryOf(*row, kModeUnchanged);
    // An uncovered frequency such as 4500 kHz still gets a Wideband entry here, though bandTargets
    // gives it no moves.
    return widebandEntry();
}

Targets bandTargets(int khz, int mwStep)
{
    if (mediumWaveUndefined(khz, mwStep))
        return {};
    return targetsOf(findRow(bandTableRows(), khz, mwStep, Country::Any), mwStep, Country::Any);
}

std::optional<Entry> subBandEntry(int khz, int mwStep, std::string_view country, char mode)
{
    const Country c = hamCountry(country);
    if (mediumWaveUndefined(khz, mwStep) || hamSubBandsUndefined(khz, c))
        return std::nullopt;
    if (const TableRow* row = findRow(subBandTableRows(), khz, mwStep, c))
        return entryOf(*row, mode);
    return widebandEntry();
}

Targets subBandTargets(int khz, int mwStep, std::string_view country)
{
    const Country c = hamCountry(country);
    if (mediumWaveUndefined(khz, mwStep) || hamSubBandsUndefined(khz, c))
        return {};
    return targetsOf(findRow(subBandTableRows(), khz, mwStep, c), mwStep, c);
}

std::optional<int> serviceTarget(int command, int khz)
{
    for (const ServiceRow& row : serviceStartRows()) {
        // An unknown command matches no row and yields nullopt.
        if (row.command == command && khz >= row.from && khz <= row.to)
            return row.target;
    }
    return std::nullopt;
}

}  // namespace ravtune::bands
