#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ravtune::testsupport {

// A fresh, uniquely named directory under the system temporary directory, removed with
// everything in it when the test is done. mkdtemp makes the name unique across processes,
// so the same test run from two build trees at once never shares files.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix = "ravtune")
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(tmpl.data()))
            throw std::runtime_error("cannot create a scratch directory from " + tmpl);
        path_ = tmpl;
    }
    ~ScratchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The full name of a file in the directory.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace ravtune::testsupport
