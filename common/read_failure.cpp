/*
 * Explains why a file could not be read and says whether a path names a plain file; both query the
 * file system through an error code, so a failed query never throws.
 */
#include "common/read_failure.h"

#include <cstring>
#include <filesystem>

namespace ravtune {

namespace fs = std::filesystem;

bool isPlainFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string cannotReadMessage(const std::string& path, int savedErrno)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    std::string why;
    // A status query that failed leaves an unknown status, which also counts as not existing here.
    if (!fs::exists(status)) {
        why = "it does not exist";
    } else if (!fs::is_regular_file(status)) {
        why = "it is not a plain file";
    } else if (savedErrno != 0) {
        why = std::strerror(savedErrno);  // "Permission denied", "Input/output error"
        // Lowercases the system's first letter so the phrase reads mid-sentence, as in "Permission
        // denied" becoming "permission denied".
        if (!why.empty() && why[0] >= 'A' && why[0] <= 'Z')
            why[0] = static_cast<char>(why[0] - 'A' + 'a');
    } else {
        why = "the system could not read it";
    }
    return "Cannot read the file " + path + ": " + why + ".";
}

}  // namespace ravtune
