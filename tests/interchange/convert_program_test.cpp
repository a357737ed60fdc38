// ravtune-convert as a person runs it: files on disk, exit status, standard error,
// and what is (or is not) left in the output directory.

#include "adif_reader.h"
#include "memories/conversion.h"
#include "memories/memory_set_format.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace ravtune::memories;
namespace fs = std::filesystem;

namespace {

// Result of one run: the exit status, or -1 when the shell did not exit normally, and all that was
// written to standard error.
struct Outcome {
    int status = -1;
    std::string err;
};

// Each test gets its own scratch area with a "work" subdirectory for the program, and write, read
// and entries name files relative to that subdirectory.
class ConvertProgram : public ::testing::Test {
protected:
    // The program runs in a directory of its own; its standard error goes beside it, so
    // the directory holds only what the program left there.
    void SetUp() override { fs::create_directory(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    void write(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before any later run; binary mode keeps "\r\n" and NUL bytes exactly as given.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const
    {
        // A file that is not there reads back as an empty string, so the comparison fails instead
        // of this helper.
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs the program in the scratch directory with the arguments as given.
    Outcome run(const std::string& args, const std::string& env = "") const
    {
        const std::string errFile = scratch_.file("stderr");
        // The program path comes from the RAVTUNE_CONVERT string-literal macro and is quoted, but
        // args is pasted unquoted so the shell splits it into words, which lets the usage cases
        // pass too few or too many; env prefixes the command, so a variable such as
        // SOURCE_DATE_EPOCH is set for that run only.
        const std::string command =
            "cd '" + dir_.string() + "' && " + env + " '" RAVTUNE_CONVERT "' " + args + " 2>'" + errFile + "' >/dev/null";
        const int raw = std::system(command.c_str());
        Outcome r;
        // A run ended by a signal gets -1, which no case expects.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(errFile);
        std::stringstream s;
        s << in.rdbuf();
        r.err = s.str();
        fs::remove(errFile);
        return r;
    }

    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        // Sorted because directory_iterator order is unspecified; tests compare the whole listing
        // to catch any stray output or temporary file.
        std::sort(names.begin(), names.end());
        return names;
    }

    // scratch_ must stay declared before dir_: members are initialized in declaration order, and
    // dir_'s initializer reads scratch_.path().
    ravtune::testsupport::ScratchDir scratch_{"ravtune-convert"};
    fs::path dir_ = scratch_.path() / "work";
};

// Three filled channels: 0 has a second frequency, 7's comment holds a comma and double quotes
// that CSV must quote, and 42's comment ends in the single byte 0xE9, which the CSV route must
// carry both ways.
ChannelList sampleSet()
{
    ChannelList list;
    fillBlankMemorySet(list);
    list.at(0) = makeChannelRecord("00", "00014250000", "2", "00014300000", "2", "0", "1", "20m net");
    list.at(7) = makeChannelRecord("07", "00003525000", "3", "00000000000", "0", "R", "0", "80m, \"cw\"");
    list.at(42) = makeChannelRecord("42", "00000153000", "5", "00000000000", "0", "0", "0", "caf\xE9");
    return list;
}

// A hundred old records numbered 99 down to 0, so numbers disagree with positions; each i with i %
// 10 == 3 gets a frequency, e.g. i = 3 gives "0000" + "7003000" = "00007003000", and the comment
// "old 3".
OldChannelList oldSet()
{
    OldChannelList old;
    for (int i = 0; i < 100; ++i) {
        OldChannelRecord r{std::to_string(99 - i), "00000000000", "0", "0", "0", "..."};
        if (i % 10 == 3)
            r = {"x", "0000" + std::to_string(7000000 + i * 1000), "1", "Q", "1", "old " + std::to_string(i)};
        old.appendUnsorted(r);
    }
    return old;
}

}  // namespace

// Set to CSV and back must give identical bytes; the upper-case extensions are accepted, and the
// listing shows nothing else was left.
TEST_F(ConvertProgram, MemorySetThroughCsvComesBackTheSame)
{
    const std::string rvs = storeMemorySet(sampleSet());
    write("set.rvs", rvs);
    Outcome r = run("set.rvs out.CSV");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    r = run("out.CSV back.RVS");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read("back.RVS"), rvs);
    EXPECT_EQ(entries(), (std::vector<std::string>{"back.RVS", "out.CSV", "set.rvs"}));
}

// The old format goes straight to a memory set and by way of CSV; both give the set
// the conversion makes (records by position, no second frequency).
TEST_F(ConvertProgram, OldFormatThroughBothRoutes)
{
    write("OLD.RVM", storeOldMemorySet(oldSet()));
    // Both routes are checked against the library's own convertOldList rather than a hand-built
    // set.
    const std::string expected = storeMemorySet(convertOldList(oldSet()));
    ASSERT_EQ(run("OLD.RVM direct.rvs").status, 0);
    ASSERT_EQ(run("OLD.RVM via.csv").status, 0);
    const Outcome r = run("via.csv via.rvs");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read("direct.rvs"), expected);
    EXPECT_EQ(read("via.rvs"), expected);
    EXPECT_EQ(expected.size(), 8809u);
    // Position 3 holds record i = 3: location 3, name "old 3", 7003000 Hz written as 7.003000 MHz,
    // and an empty Duplex field.
    EXPECT_NE(read("via.csv").find("3,old 3,7.003000,,0.000000,"), std::string::npos) << read("via.csv");
}

TEST_F(ConvertProgram, RowsLeftOutAreNamedAndTheRestIsWritten)
{
    write("in.csv",
          "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,Skip,"
          "Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
          "1,40m,7.050000,,0.000000,,88.5,88.5,023,NN,LSB,5.00,,,,,,\r\n"
          "2,2m,146.520000,,0.600000,,88.5,88.5,023,NN,FM,5.00,,,,,,\r\n"
          "3,rpt,29.620000,-,0.100000,TSQL,88.5,146.2,023,NN,FM,5.00,,,,,,\r\n");
    const Outcome r = run("in.csv out.rvs");
    // Rows that cannot be taken are reported on standard error but do not fail the run; the rest
    // are written.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "ravtune-convert: in.csv: line 3 (channel 2 \"2m\"): frequency 146.520000 MHz is outside the radios' "
              "30 kHz to 30 MHz\n"
              "ravtune-convert: in.csv: line 4 (channel 3 \"rpt\"): CTCSS tone (tone mode TSQL, 146.2 Hz): the radios "
              "have no tone squelch or tone encoder\n");
    const auto set = parseMemorySet(read("out.rvs"));
    ASSERT_TRUE(set);
    // 7.050000 MHz becomes 7050000 Hz padded to eleven digits; refused channel 2 keeps the blank
    // set's value.
    EXPECT_EQ(set.value->at(1).frequency, "00007050000");
    EXPECT_EQ(set.value->at(2).frequency, "00000000000");
}

TEST_F(ConvertProgram, LogToAdifReadsBackStrictly)
{
    write("RAVTUNE.LOG", "1992-03-05     14:07\tUSB\t14250.00\t20 Metre Ham\tW1AW 59\r\n"
                         "a note typed into the log window\r\n"
                         "1992-03-05     14:09\tAM\t 9580.00\t\t\tRadio Australia\r\n");
    // The fixed SOURCE_DATE_EPOCH makes the header's CREATED_TIMESTAMP reproducible, so it can be
    // compared exactly.
    const Outcome r = run("RAVTUNE.LOG log.ADIF", "SOURCE_DATE_EPOCH=1700000000");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "ravtune-convert: RAVTUNE.LOG: line 2: it is not a log entry (no date at its start)\n");
    std::string error;
    const auto adif = adif_test::readAdi(read("log.ADIF"), &error);
    ASSERT_TRUE(adif) << error;
    EXPECT_EQ(adif->header.at("CREATED_TIMESTAMP"), "20231114 221320");
    ASSERT_EQ(adif->records.size(), 2u);
    EXPECT_EQ(adif->records[0].at("CALL"), "W1AW");
    // The log gives kHz and ADIF's FREQ is in MHz: 9580.00 kHz is written as 9.58.
    EXPECT_EQ(adif->records[1].at("FREQ"), "9.58");
}

// Every failure: the status, a message naming the file, and nothing written (a file
// already at OUT stays as it was, and no temporary file is left behind).
TEST_F(ConvertProgram, FailuresWriteNothing)
{
    // Each input fails one check: a truncated set, one padded with 64 KiB of zeros, an old-format
    // set named .rvs, CSV and log files over their size limits, a header that is not CHIRP's, an
    // unclosed quote, and two rows both above 30 MHz.
    const std::string rvs = storeMemorySet(sampleSet());
    write("good.rvs", rvs);
    write("cut.rvs", rvs.substr(0, 4000));
    write("huge.rvs", rvs + std::string(64 * 1024, '\0'));
    write("old.rvs", storeOldMemorySet(oldSet()));
    write("huge.csv", "Location,Frequency\r\n" + std::string(1 << 20, '#'));
    write("notchirp.csv", "Name,RX Freq,TX Freq\r\nx,7.0,7.0\r\n");
    write("open.csv", "Location,Frequency\r\n1,\"7.0\r\n");
    write("norow.csv", "Location,Name,Frequency,Mode\r\n1,2m,146.520000,FM\r\n2,70cm,433.500000,FM\r\n");
    write("huge.log", std::string((16 << 20) + 1, 'x'));
    write("notes.txt", "x");
    // keep.rvs is an existing OUT for the open.csv and norow.csv cases and must survive their
    // failures.
    write("keep.rvs", "old contents");
    // A directory, a symbolic link and a hard link check non-plain inputs, unwritable outputs, and
    // an OUT that is IN under another name.
    fs::create_directory(dir_ / "adir.csv");
    fs::create_symlink("good.rvs", dir_ / "link.csv");
    fs::create_hard_link(dir_ / "good.rvs", dir_ / "hard.csv");

    struct Case {
        std::string args;
        int status;
        std::string message;
    };
    // Messages are matched as substrings; status 1 is a file that cannot be read, parsed or
    // written, status 2 a wrong command line, and only those also print the usage line.
    const Case cases[] = {
        {"missing.rvs out.csv", 1, "Cannot read the file missing.rvs: it does not exist."},
        {"adir.csv out.rvs", 1, "Cannot read the file adir.csv: it is not a plain file."},
        {"cut.rvs out.csv", 1, "The file cut.rvs is not a valid memory set"},
        {"huge.rvs out.csv", 1, "The file huge.rvs is not a memory set: it is too large."},
        {"old.rvs out.csv", 1, "The file old.rvs is not a valid memory set: it holds an old-format memory set"},
        {"good.rvs out.rvm", 2, "cannot convert .rvs to .rvm"},
        {"huge.csv out.rvs", 1, "The file huge.csv is not a CHIRP CSV file: it is larger than 1 MiB."},
        {"notchirp.csv out.rvs", 1, "The file notchirp.csv is not a CHIRP CSV file: line 1: it is not CHIRP's"},
        {"open.csv keep.rvs", 1, "The file open.csv is not a CHIRP CSV file: line 2: a quoted field is not closed."},
        {"norow.csv keep.rvs", 1, "Nothing was taken from the file norow.csv: none of its 2 rows could be taken"},
        {"huge.log out.adi", 1, "The file huge.log is not a log: it is larger than 16 MiB."},
        {"notes.txt out.csv", 2, "cannot convert .txt to .csv"},
        {"good.rvs out", 2, "cannot convert .rvs to a file without extension"},
        {"good.rvs out.adi", 2, "cannot convert .rvs to .adi"},
        {"good.rvs link.csv", 2, "OUT is the same file as IN"},
        {"good.rvs hard.csv", 2, "OUT is the same file as IN"},
        {"good.rvs adir.csv", 1, "Cannot write \"adir.csv\""},
        {"good.rvs no/such/dir/out.csv", 1, "Cannot write \"no/such/dir/out.csv\""},
        {"good.rvs", 2, "usage: ravtune-convert IN OUT"},
        {"", 2, "usage: ravtune-convert IN OUT"},
        {"a.rvs b.csv c.csv", 2, "usage: ravtune-convert IN OUT"},
    };
    // Taken after all inputs exist, so any case that leaves an output or temporary file changes
    // the listing.
    const std::vector<std::string> before = entries();
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        if (c.status == 2) {
            EXPECT_NE(r.err.find("usage: ravtune-convert IN OUT"), std::string::npos) << c.args;
        }
        EXPECT_EQ(entries(), before) << c.args;
    }
    EXPECT_EQ(read("keep.rvs"), "old contents");
    EXPECT_EQ(read("good.rvs"), rvs);
    EXPECT_TRUE(fs::is_directory(dir_ / "adir.csv"));
}
