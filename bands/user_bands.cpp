/*
 * Keeps user bands sorted by bottom through insert and finds the band that holds a frequency, or
 * the nearest one. Memory-channel bands are added through the same insert, so the capacity, order
 * and duplicate rules hold for them too.
 */
#include "bands/user_bands.h"

#include "common/decimal.h"

#include <algorithm>

namespace ravtune::bands {

bool UserBands::insert(UserBand band)
{
    if (full())
        return false;
    // First band whose bottom is not below the new one; inserting there keeps the order, and an
    // equal bottom at that place is a duplicate.
    auto at = std::lower_bound(bands_.begin(), bands_.end(), band.bottom,
                               [](const UserBand& b, int bottom) { return b.bottom < bottom; });
    if (at != bands_.end() && at->bottom == band.bottom)
        return false;
    band.label = cut(band.label, kLabelRoom);
    bands_.insert(at, std::move(band));
    return true;
}

UserBandHit findUserBand(const UserBands& bands, int khz)
{
    UserBandHit hit;
    const int count = bands.size();
    for (int i = 0; i < count; ++i) {
        if (bands[i].contains(khz)) {
            hit.found = i;
            hit.next = i + 1 < count ? i + 1 : 0;
            hit.previous = i > 0 ? i - 1 : count - 1;
            return hit;
        }
    }
    // With 3500-3600 and 7000-7100: 3550 finds 0, with next and previous both 1; 5000 gives next
    // 1; 8000 has no band above it, so next is 0, the first band below.
    for (int i = 0; i < count; ++i) {
        if (bands[i].bottom > khz)
            return {-1, -1, i};
    }
    for (int i = 0; i < count; ++i) {
        if (bands[i].top < khz)
            return {-1, -1, i};
    }
    return hit;
}

namespace {

int khzField(std::string_view frequencyText) { return toNumber(frequencyText.substr(0, 8)); }

}  // namespace

int addMemoryChannelBands(UserBands& bands, const std::vector<MemoryChannelBand>& channels)
{
    int added = 0;
    for (const MemoryChannelBand& ch : channels) {
        if (bands.full())
            break;
        // The first eight of eleven Hz digits are the kHz: "00018068000" gives 18068.
        const int bottom = khzField(ch.frequency);
        const int top = khzField(ch.frequency2);
        if (top <= 0 || top <= bottom)
            continue;
        UserBand band{.top = top, .bottom = bottom, .step = 1,
                      .label = cut(ch.comment, UserBands::kLabelRoom), .mode = ch.mode};
        if (bands.insert(std::move(band)))
            ++added;
    }
    return added;
}

}  // namespace ravtune::bands
