/*
 * Tests Profile's lookups, its in-place writes and findProfileFile's search. Text given to
 * fromText is searched by section and key without regard to case, with a default returned when
 * either is missing. The ProfileFile fixture gives each file test its own scratch directory and
 * reads the file back byte for byte, so line ends and untouched lines are checked exactly. Failed
 * writes must name the file in lastError and leave no temporary file behind.
 */
#include "common/profile.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using ravtune::Profile;

TEST(Profile, MatchesSectionAndKeyWithoutCaseAndCutsToRoom)
{
    const Profile p = Profile::fromText("; comment\r\n[RAVTUNE]\r\nComm Port = com2\r\nload memories=VERYLONGNAME123.RVS\r\n"
                                        "[other]\r\ncountry=CAN\r\n");
    EXPECT_EQ(p.readString("ravtune", "comm port", "errp", 4), "com2");
    // The last argument caps the length: the 19-character value asked for at 12 comes back as
    // VERYLONGNAME.
    EXPECT_EQ(p.readString("ravtune", "LOAD MEMORIES", "FAULTIED.MRV", 12), "VERYLONGNAME");
    EXPECT_EQ(p.readString("ravtune", "country", "err", 3), "err") << "key of another section";
    EXPECT_EQ(p.readString("ravtune", "UTC offset", "err", 3), "err");
    EXPECT_EQ(p.readString("nosection", "x", "", 10), "");
}

TEST(Profile, GarbageLinesNeverBreakReading)
{
    // The unclosed header, keyless and equals-less lines and control bytes are passed over, and
    // the quotes around MARK are stripped, since four characters with quotes kept would not give
    // MARK.
    const Profile p = Profile::fromText("[ravtune\n=novalue\nnoequals\n\x01\x02=\x03\n[ravtune]\nrtty_freq=\"MARK\"\n");
    EXPECT_EQ(p.readString("ravtune", "rtty_freq", "errp", 4), "MARK");
}

class ProfileFile : public ::testing::Test {
protected:
    std::string contents() const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Must stay declared before dir and path: members are initialised in declaration order and
    // both are taken from scratch.
    ravtune::testsupport::ScratchDir scratch{"ravtune-profile"};
    fs::path dir = scratch.path();
    std::string path = scratch.file("RAVTUNE.INI");
};

TEST_F(ProfileFile, WritingOneKeyKeepsEveryOtherLine)
{
    {
        std::ofstream out(path, std::ios::binary);
        out << "; my radio\r\n[ravtune]\r\ncomm port=COM1\r\ncountry=USA\r\n[ports]\r\nCOM1=/dev/ttyUSB0\r\n";
    }
    Profile p(path);
    ASSERT_TRUE(p.writeString("RAVTUNE", "Comm Port", "COM3"));
    // A key new to its section goes after that section's last line, before the next header, with
    // the same CRLF ending.
    ASSERT_TRUE(p.writeString("ravtune", "rtty_freq", "SPACE"));
    EXPECT_EQ(contents(), "; my radio\r\n[ravtune]\r\ncomm port=COM3\r\ncountry=USA\r\nrtty_freq=SPACE\r\n"
                          "[ports]\r\nCOM1=/dev/ttyUSB0\r\n");
    EXPECT_EQ(Profile(path).readString("ravtune", "comm port", "errp", 4), "COM3");
}

TEST_F(ProfileFile, NewFileGetsItsSection)
{
    Profile p(path);
    // A path with no file yet is not an error; the first write creates it with the section header.
    EXPECT_FALSE(p.exists());
    ASSERT_TRUE(p.writeString("ravtune", "country", "CAN"));
    EXPECT_EQ(contents(), "[ravtune]\r\ncountry=CAN\r\n");
}

TEST_F(ProfileFile, FailedWriteNamesTheFileAndLeavesNothingBehind)
{
    const std::string missingDir = (dir / "gone" / "RAVTUNE.INI").string();
    Profile p(missingDir);
    EXPECT_FALSE(p.writeString("ravtune", "country", "CAN"));
    EXPECT_NE(p.lastError().find(missingDir), std::string::npos) << p.lastError();

    // A target that cannot be replaced (a directory) fails after the temporary file
    // was written; the temporary file must not be left behind.
    fs::create_directories(dir / "RAVTUNE.INI");
    Profile q(path);
    EXPECT_FALSE(q.writeString("ravtune", "country", "CAN"));
    int leftovers = 0;
    // Temporary files are named with a .ravtune- prefix, so any such name still present counts as
    // left behind.
    for (const auto& e : fs::directory_iterator(dir))
        leftovers += e.path().filename().string().starts_with(".ravtune-") ? 1 : 0;
    EXPECT_EQ(leftovers, 0);
}

TEST_F(ProfileFile, FoundInCurrentDirectoryThenPathThenProfileDirectory)
{
    const fs::path old = fs::current_path();
    const fs::path work = dir / "work";
    const fs::path onPath = dir / "bin";
    const fs::path profileDir = dir / "config";
    fs::create_directories(work);
    fs::create_directories(onPath);
    fs::create_directories(profileDir);
    // The working directory and PATH are process-wide, so both are put back at the end of the
    // test.
    fs::current_path(work);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", onPath.c_str(), 1);
    ::setenv("RAVTUNE_PROFILE_DIR", profileDir.c_str(), 1);

    EXPECT_FALSE(ravtune::findProfileFile().has_value());
    // Copies are added from the lowest-priority place to the highest, so each lookup must switch
    // to the copy just added.
    std::ofstream((profileDir / "RAVTUNE.INI").string()) << "[ravtune]\n";
    EXPECT_EQ(ravtune::findProfileFile(), (profileDir / "RAVTUNE.INI").string());
    std::ofstream((onPath / "RAVTUNE.INI").string()) << "[ravtune]\n";
    EXPECT_EQ(ravtune::findProfileFile(), (onPath / "RAVTUNE.INI").string());
    std::ofstream("RAVTUNE.INI") << "[ravtune]\n";
    // The current-directory copy comes back as the bare relative name, not a full path.
    EXPECT_EQ(ravtune::findProfileFile(), "RAVTUNE.INI");

    fs::current_path(old);
    ::setenv("PATH", oldPath.c_str(), 1);
    ::unsetenv("RAVTUNE_PROFILE_DIR");
}
