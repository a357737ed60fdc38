#include "common/atomic_file.h"

#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

mode_t modeOf(const std::string& path)
{
    struct stat st{};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Sets the process's umask for one scope, as the shell that started the program would.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskScope() { ::umask(old_); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t old_;
};

// A new file gets 0666 less the umask, as open(2) would give it; an existing file keeps
// the mode it had, whatever the umask.
TEST(AtomicFile, NewFilesFollowTheUmaskAndOldFilesKeepTheirMode)
{
    const struct {
        mode_t umask;
        mode_t created;
    } cases[] = {{022, 0644}, {027, 0640}, {077, 0600}, {002, 0664}, {0, 0666}};
    for (const auto& c : cases) {
        ravtune::testsupport::ScratchDir dir;
        const std::string path = dir.file("NEW.RVS");
        UmaskScope mask(c.umask);
        std::string error;
        ASSERT_TRUE(ravtune::writeFileAtomically(path, "first", &error)) << error;
        EXPECT_EQ(modeOf(path), c.created) << "umask 0" << std::oct << c.umask;

        ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
        ASSERT_TRUE(ravtune::writeFileAtomically(path, "second", &error)) << error;
        EXPECT_EQ(modeOf(path), 0604u) << "umask 0" << std::oct << c.umask;
        std::ifstream in(path);
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(text, "second");
    }
}

}  // namespace
