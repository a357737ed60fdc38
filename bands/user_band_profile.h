#pragma once

// User bands in RAVTUNE.INI: section "ravtune", keys UserBand_0 .. UserBand_10, each a
// line "bottom,top,mode name,step,label" (for example "3500,3600,cw,01,80 CW") or the
// empty slot ",,,,".

#include "bands/user_bands.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ravtune {
class Profile;
}

namespace ravtune::bands {

inline constexpr int kUserBandSlots = 11;
inline constexpr std::string_view kUserBandSection = "ravtune";
inline constexpr std::string_view kEmptyUserBandLine = ",,,,";
// The row the dialog shows for an empty slot; saved unchanged it stays empty.
inline constexpr std::string_view kDefaultUserBandLine = "100,30000,am,01,Wideband";
// A stored line is read into 39 characters at most.
inline constexpr std::size_t kUserBandLineRoom = 39;

std::string userBandKey(int slot);  // "UserBand_0" .. "UserBand_10"

// The mode digit for a mode name: "lsb" 1, "usb" 2, "cw" 3, "fm" 4, "am" 5, "fsk" 6,
// "cw-r" 7, "fsk-r" 9. Decided by the name's first, second, third and fourth letters,
// a later test winning, so near spellings are taken too; nullopt when no test matches.
std::optional<char> modeDigitFromName(std::string_view name);
// "lsb" .. "fsk-r" for a mode digit; "am" for any digit without a name.
std::string modeNameOf(char modeDigit);

// The five fields of a line split at commas from the left; text after a fifth comma is
// dropped, missing fields are empty. `fieldCount` tells how many fields the line had.
struct UserBandFields {
    std::array<std::string, 5> field;
    int fieldCount = 0;
};
UserBandFields splitUserBandLine(std::string_view line);

// The band a stored line describes, or nullopt for an empty slot. A line that cannot be
// a band (fewer than five fields, or a mode name that names no mode) reads as an empty
// slot. Numbers that do not convert read 0; a step that is not a positive number reads 1.
std::optional<UserBand> parseUserBandLine(std::string_view line);

// The collection as stored: slots 0..10 in order, a later slot with a bottom already
// taken dropped.
UserBands loadUserBands(const Profile& profile);
// The stored line of each slot (",,,," for an absent key), cut as the loader cuts it.
std::array<std::string, kUserBandSlots> storedUserBandLines(const Profile& profile);

// Writes all eleven keys and saves the file once. A line equal to the default row is
// stored as the empty slot. On failure the profile in memory keeps its previous lines,
// the function returns false and profile.lastError() names the file.
bool saveUserBandLines(Profile& profile, const std::array<std::string, kUserBandSlots>& lines);

}  // namespace ravtune::bands
