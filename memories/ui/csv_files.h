#pragma once

#include "memories/channel_list.h"

#include <functional>
#include <optional>
#include <string>

namespace ravtune::memories {

// CHIRP CSV files for the memory windows (Import CSV, Export CSV). The reader and writer
// live above the memories, in the interchange library; the program hands them in here.
struct CsvFiles {
    struct Import {
        std::optional<ChannelList> list;  // nullopt when the file could not be taken
        std::string error;                // why not, naming the file
        std::string leftOut;              // for a box: the rows left out and why; empty when none
    };
    std::function<Import(const std::string& path)> read;
    // Writes the whole file or nothing; false with a message naming the file.
    std::function<bool(const ChannelList& list, const std::string& path, std::string* error)> write;

    // What Import and Export CSV say when the program gave them no reader or writer.
    static constexpr const char* kMissing = "This build of the program reads and writes no CSV files.";
};

}  // namespace ravtune::memories
