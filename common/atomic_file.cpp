#include "common/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace ravtune {

namespace {

// A new temporary file beside the target, opened for writing. It is created with 0666
// and the umask applies, as to any file a program creates (mkstemp would make it 0600
// and leave the umask out); the name is tried afresh until it is not taken.
int createTemporary(const std::string& dir, std::string* name)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 pick(seed());
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = dir + "/.ravtune-";
        for (int i = 0; i < 6; ++i)
            candidate += kLetters[letter(pick)];
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            *name = std::move(candidate);
            return fd;
        }
    }
    return -1;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view data, std::string* error)
{
    auto fail = [&](const std::string& what) {
        if (error)
            *error = "Cannot write \"" + path + "\": " + what;
        return false;
    };
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    std::string tmpl;
    const int fd = createTemporary(dir, &tmpl);
    if (fd < 0)
        return fail(std::strerror(errno));
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(tmpl.c_str());
            return fail(why);
        }
        done += static_cast<std::size_t>(n);
    }
    // An existing file keeps its permissions; a new one keeps what the umask gave it.
    if (struct stat st{}; ::stat(path.c_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(tmpl.c_str());
        return fail(why);
    }
    if (::rename(tmpl.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(tmpl.c_str());
        return fail(why);
    }
    return true;
}

}  // namespace ravtune
