#pragma once

#include <string>
#include <string_view>

namespace ravtune {

// Writes data to path through a temporary file in the same directory and a rename,
// so a failure never leaves a short file. On failure returns false and sets error
// to a message naming the file.
bool writeFileAtomically(const std::string& path, std::string_view data, std::string* error);

}  // namespace ravtune
