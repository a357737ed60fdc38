#pragma once

// Lookups in the built-in band plan: what a row writes into a source record and
// where the Up and Down buttons and the service commands go from a frequency.

#include <optional>
#include <string>
#include <string_view>

namespace ravtune::bands {

// What a table row writes into a source record; nullopt = the record keeps its value.
struct Entry {
    std::optional<std::string> label;
    std::optional<int> lower, upper, step;
    std::optional<char> mode;  // mode digit '1'..'9'
    std::optional<char> kind;  // tuning kind, 'f' where a row sets it
    bool operator==(const Entry&) const = default;
};

// Up and Down moves in kHz; nullopt = the frequency stays.
struct Targets {
    std::optional<int> up, down;
    bool operator==(const Targets&) const = default;
};

// Band table. nullopt = the record is left unchanged (medium wave with an MW step
// other than 9 or 10). A frequency no row covers gets the Wideband entry.
std::optional<Entry> bandEntry(int khz, int mwStep);
Targets bandTargets(int khz, int mwStep);

// Sub-band table. `mode` is the record's current mode digit: CW rows keep a CWN record
// CWN, and then the entry's mode is '7'. nullopt = the record is left unchanged: medium
// wave with an MW step other than 9 or 10, and 80, 40 and 10 metres when the country
// is neither "USA" nor "CAN".
std::optional<Entry> subBandEntry(int khz, int mwStep, std::string_view country, char mode);
Targets subBandTargets(int khz, int mwStep, std::string_view country);

// Service start target for commands 741 (Ham) .. 745 (Marine); nullopt when the
// frequency is already inside a band of that service, is outside 100-29999 kHz, or
// the command is not one of these five.
std::optional<int> serviceTarget(int command, int khz);

// The entry for a frequency outside every band.
Entry widebandEntry();

}  // namespace ravtune::bands
