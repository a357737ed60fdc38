/*
 * Turns an old-format memory set into a current one by laying its records, by position, over the
 * blank set, and names the converted file.
 */
#include "memories/conversion.h"

#include <filesystem>

namespace ravtune::memories {

ChannelList convertOldList(const OldChannelList& old)
{
    ChannelList list;
    fillBlankMemorySet(list);
    const int n = old.count() < list.count() ? old.count() : list.count();
    for (int i = 0; i < n; ++i) {
        const OldChannelRecord& from = old.at(i);
        // Channel texts stay "00".."99" in order, so the blank set's sorted order holds whatever
        // fields the old records bring.
        ChannelRecord& to = list.at(i);
        to.frequency = from.frequency;
        to.mode = from.mode;
        to.reserved = from.reserved;
        to.flag = from.flag;
        to.comment = from.comment;
    }
    return list;
}

std::string convertedFileName(const std::string& oldPath)
{
    return std::filesystem::path(oldPath).stem().string() + ".RVS";
}

}  // namespace ravtune::memories
