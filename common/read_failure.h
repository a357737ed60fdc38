#pragma once

#include <string>

namespace ravtune {

// "Cannot read the file PATH: WHY." for a file that could not be opened or read: it does
// not exist, it is not a plain file (a folder, a device), or what the system said
// (`savedErrno`, taken right after the failed call; 0 when there is none).
std::string cannotReadMessage(const std::string& path, int savedErrno);

// True for a path that names a plain file (symbolic links followed).
bool isPlainFile(const std::string& path);

}  // namespace ravtune
