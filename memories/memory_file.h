#pragma once

#include "memories/memory_set_format.h"

#include <string>

namespace ravtune::memories {

// Reads a memory-set file ("*.RVS"). A missing, unreadable or invalid file gives an
// error naming the file; the caller's data is never touched by a failed load.
Parsed<ChannelList> loadMemorySet(const std::string& path);
// Reads an old-format file ("*.RVM").
Parsed<OldChannelList> loadOldMemorySet(const std::string& path);

// Writes the list to path, replacing any file there; the old file survives a failed
// write. On failure returns false with a message naming the file in *error.
bool saveMemorySet(const ChannelList& list, const std::string& path, std::string* error);

}  // namespace ravtune::memories
