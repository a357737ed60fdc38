#pragma once

// The built-in band plan as rows of data. The lookups in band_tables.h read these;
// tests walk them. A row covers From..To kHz, both included.

#include <span>

namespace ravtune::bands {

// Markers inside rows.
inline constexpr int kUnchanged = -1;              // lower / upper / step left as the record has it
inline constexpr int kNoTarget = 0;                // Up or Down leaves the frequency where it is
inline constexpr int kMwBroadcastTarget = -2;      // 530, or 531 with the 9 kHz MW step
inline constexpr int kTenMetrePhoneTarget = -3;    // 28301 (USA), 28201 (CAN), none elsewhere
inline constexpr char kModeUnchanged = '\0';
inline constexpr char kModeCwKeepCwn = 'k';        // CW ('3'), but a CWN record ('7') stays CWN
inline constexpr char kKindUnchanged = '\0';

enum class Country : signed char { Any, Usa, Can };

struct TableRow {
    int from;
    int to;
    const char* label;
    int lower;
    int upper;
    int step;
    char mode;
    char kind;
    int up;
    int down;
    int mwStep;       // 0: every MW step; 9 or 10: only with that step
    Country country;  // Any, or the ham country whose row set this belongs to
};

struct ServiceRow {
    int command;  // 741 Ham .. 745 Marine
    int from;
    int to;
    int target;
};

// Band table, in ascending order of From (MW-step alternatives side by side).
std::span<const TableRow> bandTableRows();
// Sub-band table: the rows for every country, then the USA rows, then the CAN rows.
std::span<const TableRow> subBandTableRows();
// Service start table, grouped by command, ascending within each command.
std::span<const ServiceRow> serviceStartRows();

// The three amateur ranges whose sub-bands depend on the ham country.
struct KhzRange {
    int from;
    int to;
};
inline constexpr KhzRange kCountryHamRanges[] = {{3500, 4000}, {7000, 7300}, {28000, 29700}};
// The medium-wave range whose rows depend on the MW step.
inline constexpr KhzRange kMediumWaveRange = {530, 1700};

}  // namespace ravtune::bands
