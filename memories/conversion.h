#pragma once

#include "memories/channel_list.h"

#include <string>

namespace ravtune::memories {

// The blank memory set with the old records laid over it by position: old record i
// gives channel i its frequency, mode, reserved, flag and comment (its own channel
// text is not used); second frequency and mode stay "00000000000" and "0". An old
// list with fewer than 100 records converts the records it has.
ChannelList convertOldList(const OldChannelList& old);

// The converted file's name: the old file's name with the extension ".RVS", without
// a directory ("/a/b/OLD.RVM" -> "OLD.RVS"), so it is written in the current directory.
std::string convertedFileName(const std::string& oldPath);

}  // namespace ravtune::memories
