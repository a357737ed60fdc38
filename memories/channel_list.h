#pragma once

#include "memories/channel_record.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace ravtune::memories {

// Most records any list holds: the radios have channels 00..99.
inline constexpr int kMaxRecords = 100;

// A sorted list of channel records with room for `limit` records (never more than
// kMaxRecords). Records with equal keys are refused. A list loaded from a file keeps
// the file's order; later inserts still search it as if sorted.
template <class Record>
class BasicChannelList {
public:
    BasicChannelList() = default;

    int count() const { return static_cast<int>(records_.size()); }
    bool empty() const { return records_.empty(); }
    std::int16_t limit() const { return limit_; }
    std::int16_t delta() const { return delta_; }

    // Places the record at its sorted place. Returns false, leaving the list as it
    // was, when an equal record is already there or the list is full.
    bool insert(Record record)
    {
        int lo = 0;
        int hi = count() - 1;
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            const int c = compareRecords(records_[static_cast<std::size_t>(mid)], record);
            if (c == 0)
                return false;
            if (c < 0)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
        if (count() >= capacity())
            return false;
        records_.insert(records_.begin() + lo, std::move(record));
        return true;
    }

    // 0-based; an index outside 0..count-1 throws std::out_of_range.
    const Record& at(int index) const { return records_.at(checked(index)); }
    Record& at(int index) { return records_.at(checked(index)); }

    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }
    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }

    void freeAll() { records_.clear(); }

    // For the loader: the header as read and the records in file order, unsorted.
    void setHeader(std::int16_t listLimit, std::int16_t listDelta)
    {
        limit_ = listLimit;
        delta_ = listDelta;
    }
    void appendUnsorted(Record record) { records_.push_back(std::move(record)); }

    bool operator==(const BasicChannelList&) const = default;

private:
    int capacity() const { return limit_ < kMaxRecords ? limit_ : kMaxRecords; }
    static std::size_t checked(int index)
    {
        if (index < 0)
            throw std::out_of_range("channel list index");
        return static_cast<std::size_t>(index);
    }

    std::vector<Record> records_;
    std::int16_t limit_ = kMaxRecords;
    std::int16_t delta_ = 0;
};

using ChannelList = BasicChannelList<ChannelRecord>;
using OldChannelList = BasicChannelList<OldChannelRecord>;

// Replaces the list's content with the 100 blank channels "00".."99": frequencies
// "00000000000", modes, reserved and flag "0", comment "...".
void fillBlankMemorySet(ChannelList& list);

}  // namespace ravtune::memories
