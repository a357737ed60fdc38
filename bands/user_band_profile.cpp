/*
 * Converts between the eleven UserBand_N profile keys and the band collection. Reading goes
 * through storedUserBandLines, then parseUserBandLine, which splits the line with
 * splitUserBandLine and maps the mode name with modeDigitFromName, then UserBands::insert inside
 * loadUserBands. Writing sets all eleven keys and saves the file once, and it restores the earlier
 * in-memory values if that save fails.
 */
#include "bands/user_band_profile.h"

#include "common/decimal.h"
#include "common/profile.h"
#include "radiolink/mode_names.h"

namespace ravtune::bands {

std::string userBandKey(int slot) { return "UserBand_" + std::to_string(slot); }

std::optional<char> modeDigitFromName(std::string_view name)
{
    // Reads past the end as NUL, so a short name such as "c" can be tested at any position and
    // reads as CW ('3').
    auto at = [&](std::size_t i) { return i < name.size() ? name[i] : '\0'; };
    std::optional<char> digit;
    if (at(0) == 'a')
        digit = '5';
    if (at(0) == 'u')
        digit = '2';
    if (at(0) == 'l')
        digit = '1';
    if (at(0) == 'f' && at(1) == 'm')
        digit = '4';
    if (at(0) == 'c')
        digit = at(2) == '-' ? '7' : '3';
    // This test runs last, so any name with 'k' third reads as FSK whatever came before: "fsk-r"
    // gives '9', and "usk" gives '6', not USB.
    if (at(2) == 'k')
        digit = at(3) == '-' ? '9' : '6';
    return digit;
}

std::string modeNameOf(char modeDigit)
{
    // A digit without a name is written as AM, the mode an unreadable name reads back as.
    const radiolink::ModeSpelling* m = radiolink::modeSpelling(modeDigit);
    return m && !m->userBand.empty() ? std::string(m->userBand) : std::string("am");
}

UserBandFields splitUserBandLine(std::string_view line)
{
    UserBandFields out;
    std::size_t start = 0;
    // "a," gives fields "a" and "" with count 2; ",,,," gives five empty fields, count 5;
    // "1,2,3,4,5,6" keeps "5" as the fifth field.
    for (int i = 0; i < 5; ++i) {
        if (start > line.size())
            break;
        const std::size_t comma = line.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
        out.field[static_cast<std::size_t>(i)] = std::string(line.substr(start, end - start));
        out.fieldCount = i + 1;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return out;
}

std::optional<UserBand> parseUserBandLine(std::string_view line)
{
    // A blank bottom field marks an empty slot, which covers ",,,,".
    if (line.empty() || line.front() == ',')
        return std::nullopt;
    const UserBandFields f = splitUserBandLine(line);
    if (f.fieldCount < 5)
        return std::nullopt;
    const std::optional<char> mode = modeDigitFromName(f.field[2]);
    if (!mode)
        return std::nullopt;
    UserBand band;
    band.bottom = toNumber(f.field[0]);
    band.top = toNumber(f.field[1]);
    band.step = toNumber(f.field[3]);
    // A step of 0 or less would stall (or divide by zero in) the scroll-bar arithmetic.
    if (band.step <= 0)
        band.step = 1;
    band.mode = *mode;
    band.label = cut(f.field[4], UserBands::kLabelRoom);
    return band;
}

std::array<std::string, kUserBandSlots> storedUserBandLines(const Profile& profile)
{
    std::array<std::string, kUserBandSlots> lines;
    for (int slot = 0; slot < kUserBandSlots; ++slot) {
        // Absent keys read as ",,,,", and each line is read into at most kUserBandLineRoom
        // characters before any parsing.
        lines[static_cast<std::size_t>(slot)] = profile.readString(
            kUserBandSection, userBandKey(slot), kEmptyUserBandLine, kUserBandLineRoom);
    }
    return lines;
}

UserBands loadUserBands(const Profile& profile)
{
    UserBands bands;
    for (const std::string& line : storedUserBandLines(profile)) {
        // Slots are inserted in order and insert refuses a bottom already taken, so the lower slot
        // wins; with eleven slots and a capacity of eleven, the collection never fills here.
        if (std::optional<UserBand> band = parseUserBandLine(line))
            bands.insert(std::move(*band));
    }
    return bands;
}

bool saveUserBandLines(Profile& profile, const std::array<std::string, kUserBandSlots>& lines)
{
    std::array<std::optional<std::string>, kUserBandSlots> previous;
    for (int slot = 0; slot < kUserBandSlots; ++slot) {
        const std::string key = userBandKey(slot);
        const std::string& line = lines[static_cast<std::size_t>(slot)];
        // Remembered before overwriting so a failed save can put each key back; nullopt records a
        // key that was absent.
        previous[static_cast<std::size_t>(slot)] = profile.find(kUserBandSection, key);
        profile.setString(kUserBandSection, key,
                          line == kDefaultUserBandLine ? kEmptyUserBandLine : std::string_view(line));
    }
    if (profile.save())
        return true;
    // Keep memory and file in step: an unsaved edit must not ride along with a later save.
    for (int slot = 0; slot < kUserBandSlots; ++slot) {
        const auto& old = previous[static_cast<std::size_t>(slot)];
        // A key that was absent comes back as ",,,,", which reads the same as absent.
        profile.setString(kUserBandSection, userBandKey(slot), old ? *old : kEmptyUserBandLine);
    }
    return false;
}

}  // namespace ravtune::bands
