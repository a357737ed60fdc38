// User band lines ("3500,3600,cw,01,80 CW") as stored in RAVTUNE.INI: any line gives a
// band the scroll-bar arithmetic can use or an empty slot, and any profile gives at
// most eleven bands in ascending order of bottom, no two with the same bottom.

#include "bands/user_band_profile.h"
#include "common/profile.h"
#include "fuzz/fuzz_check.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace ravtune::bands;

constexpr std::string_view kModeDigits = "12345679";

void checkLine(std::string_view line)
{
    const UserBandFields f = splitUserBandLine(line);
    FUZZ_CHECK(f.fieldCount >= 1 && f.fieldCount <= 5);
    // Fewer than five fields: the fields are the whole line, split at its commas.
    if (f.fieldCount < 5) {
        std::string joined = f.field[0];
        for (int i = 1; i < f.fieldCount; ++i)
            joined += "," + f.field[static_cast<std::size_t>(i)];
        FUZZ_CHECK(joined == line);
    }

    const std::optional<UserBand> band = parseUserBandLine(line);
    if (!band)
        return;
    FUZZ_CHECK(band->step >= 1);
    FUZZ_CHECK(band->label.size() <= UserBands::kLabelRoom);
    FUZZ_CHECK(kModeDigits.find(band->mode) != std::string_view::npos);
    // The mode is stored back by name; the name must give the same mode again.
    FUZZ_CHECK(modeDigitFromName(modeNameOf(band->mode)) == band->mode);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkLine(text);

    // The same bytes as a whole profile.
    const ravtune::Profile profile = ravtune::Profile::fromText(text);
    for (const std::string& line : storedUserBandLines(profile)) {
        FUZZ_CHECK(line.size() <= kUserBandLineRoom);
        checkLine(line);
    }
    const UserBands bands = loadUserBands(profile);
    FUZZ_CHECK(bands.size() <= UserBands::kCapacity);
    for (int i = 1; i < bands.size(); ++i)
        FUZZ_CHECK(bands[i - 1].bottom < bands[i].bottom);
    for (const UserBand& band : bands) {
        // Every frequency lookup lands on a band or on none, without stepping outside.
        const UserBandHit hit = findUserBand(bands, band.bottom);
        FUZZ_CHECK(hit.found >= -1 && hit.found < bands.size());
        FUZZ_CHECK(hit.next >= -1 && hit.next < bands.size());
        FUZZ_CHECK(hit.previous >= -1 && hit.previous < bands.size());
        if (band.bottom <= band.top)
            FUZZ_CHECK(hit.found >= 0 && bands[hit.found].contains(band.bottom));
    }
    return 0;
}
