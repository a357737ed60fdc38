/*
 * Loads and saves memory-set files on disk. Loading checks the path, reads at most one byte past
 * the size limit, and hands the bytes to the format's parser, wrapping any refusal in a message
 * naming the file. Saving stores the list's bytes through an atomic write.
 */
#include "memories/memory_file.h"

#include "common/atomic_file.h"
#include "common/read_failure.h"

#include <cerrno>

#include <fstream>
#include <iterator>

namespace ravtune::memories {

namespace {

// No memory set is anywhere near this; a bigger file is not one and is not read whole.
constexpr std::streamsize kMaxFileBytes = 64 * 1024;

template <class List>
Parsed<List> loadFile(const std::string& path, Parsed<List> (*parse)(std::string_view))
{
    Parsed<List> result;
    if (!isPlainFile(path)) {
        result.error = cannotReadMessage(path, 0);
        return result;
    }
    // Cleared so the message gets the errno left by opening the stream, or 0 when opening set
    // none.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = cannotReadMessage(path, errno);
        return result;
    }
    std::string bytes(static_cast<std::size_t>(kMaxFileBytes) + 1, '\0');
    // Asking for one byte past the limit judges the size without reading more: a 65536-byte file
    // is parsed, a 65537-byte one refused. A short file only sets eof and fail, so bad() alone
    // marks a read error.
    in.read(bytes.data(), kMaxFileBytes + 1);
    if (in.bad()) {
        result.error = cannotReadMessage(path, errno);
        return result;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > static_cast<std::size_t>(kMaxFileBytes)) {
        result.error = "The file " + path + " is not a memory set: it is too large.";
        return result;
    }
    result = parse(bytes);
    if (!result)
        result.error = "The file " + path + " is " + result.error + ".";
    return result;
}

}  // namespace

Parsed<ChannelList> loadMemorySet(const std::string& path)
{
    return loadFile<ChannelList>(path, &parseMemorySet);
}

Parsed<OldChannelList> loadOldMemorySet(const std::string& path)
{
    return loadFile<OldChannelList>(path, &parseOldMemorySet);
}

bool saveMemorySet(const ChannelList& list, const std::string& path, std::string* error)
{
    return writeFileAtomically(path, storeMemorySet(list), error);
}

}  // namespace ravtune::memories
