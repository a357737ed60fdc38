#pragma once

// The operator's own bands: at most eleven, kept in ascending order of bottom, no two
// with the same bottom. They take precedence over the built-in plan.

#include <string>
#include <string_view>
#include <vector>

namespace ravtune::bands {

struct UserBand {
    int top = 0;     // kHz
    int bottom = 0;  // kHz
    int step = 1;    // kHz per scroll position
    std::string label;  // at most 20 characters
    char mode = '5';    // mode digit

    bool contains(int khz) const { return bottom <= khz && khz <= top; }
    bool operator==(const UserBand&) const = default;
};

class UserBands {
public:
    static constexpr int kCapacity = 11;
    static constexpr std::size_t kLabelRoom = 20;

    // Puts the band in its place by bottom. Refused (false) when the collection is
    // full or already holds a band with the same bottom.
    bool insert(UserBand band);
    void clear() { bands_.clear(); }

    int size() const { return static_cast<int>(bands_.size()); }
    bool empty() const { return bands_.empty(); }
    bool full() const { return size() >= kCapacity; }
    const UserBand& operator[](int position) const { return bands_[static_cast<std::size_t>(position)]; }
    std::vector<UserBand>::const_iterator begin() const { return bands_.begin(); }
    std::vector<UserBand>::const_iterator end() const { return bands_.end(); }

private:
    std::vector<UserBand> bands_;
};

// Positions in the collection, -1 for none.
struct UserBandHit {
    int found = -1;     // the first band (lowest bottom) containing the frequency
    int previous = -1;  // the band before found, wrapping; -1 when nothing is found
    int next = -1;      // the band after found, wrapping; outside every band the first band
                        // above the frequency, else the first band below it
    bool operator==(const UserBandHit&) const = default;
};
UserBandHit findUserBand(const UserBands& bands, int khz);

// Service command 746 "&User-Defined" is available when there is a band to go to.
inline bool userDefinedServiceEnabled(const UserBands& bands) { return !bands.empty(); }

// Start-up bands from radio memory channels (TS-140S channels 20-30, TS-850S 90-99).
struct MemoryChannelBand {
    std::string frequency;   // 11-digit Hz text: the bottom
    std::string frequency2;  // 11-digit Hz text: the top
    char mode = '\0';
    std::string comment;     // the first 20 characters become the label
};
// Adds a band for each channel, given in ascending channel order, whose top is above 0
// and above its bottom, while the collection holds fewer than eleven. Returns how many
// were added.
int addMemoryChannelBands(UserBands& bands, const std::vector<MemoryChannelBand>& channels);

}  // namespace ravtune::bands
