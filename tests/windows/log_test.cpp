// The log line, the log file and a log entry made against the stand-in radio.
#include "radiolink/radio_model.h"
#include "windows/log_entry.h"
#include "windows/log_line.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ravtune;
using namespace ravtune::windows;
using radiolink::LocalDateTime;

TEST(LogLine, Fields)
{
    // The date is followed by five spaces and the time, then the tab-separated mode name,
    // frequency in kHz, band label and comment; mode '2' is "USB" and '3' is "CW".
    EXPECT_EQ(logLine({1992, 3, 5, 14, 7, 33}, '2', 14'250'000, "20 Metre Ham", "comment text"),
              "1992-03-05     14:07\tUSB\t14250.00\t20 Metre Ham\tcomment text");
    // Hours and minutes below 10 get a leading zero; the year is not padded.
    EXPECT_EQ(logLine({993, 1, 1, 2, 5, 0}, '3', 7'050'000, "40 M Ham CW", ""),
              "993-01-01     02:05\tCW\t 7050.00\t40 M Ham CW\t");
}

TEST(LogLine, OutsideEveryBandTheBandFieldIsALoneTab)
{
    // When the band is "Wideband" the band field itself becomes a tab, which gives three tabs in a
    // row between the frequency and the comment.
    const std::string line = logLine({1992, 3, 5, 14, 7, 0}, '5', 5'000'000, "Wideband", "wwv");
    EXPECT_EQ(line, "1992-03-05     14:07\tAM\t 5000.00\t\t\twwv");
    // A user band whose name merely starts with W keeps its name.
    EXPECT_EQ(logBandField("WARC 30 Metres"), "WARC 30 Metres");
    // A long label is cut to its first 15 characters, "A label of more".
    EXPECT_EQ(logBandField("A label of more than 15"), "A label of more");
}

TEST(LogLine, ModeNames)
{
    const char* names[] = {"LSB", "USB", "CW", "FM", "AM", "FSK", "CWN"};
    for (char d = '1'; d <= '7'; ++d)
        EXPECT_EQ(logModeName(d), names[d - '1']);
    for (char d : {'0', '8', '9', '\0', 'x'})
        EXPECT_EQ(logModeName(d), "???");
}

TEST(LogLine, FrequencyInKhzWithTwoDecimalsInWidthEight)
{
    // 14,082,115 Hz rounds up to "14082.12" and 14,082,114 Hz rounds down to "14082.11", and
    // 29,999,999 rounds to "30000.00". Values narrower than eight characters, negative ones
    // included, are padded on the left, and 12,345,678,901 Hz, which is wider than eight, is
    // printed in full rather than cut.
    const struct {
        long long hz;
        const char* text;
    } cases[] = {
        {14'250'000, "14250.00"}, {7'050'000, " 7050.00"}, {14'082'110, "14082.11"}, {14'082'115, "14082.12"},
        {14'082'114, "14082.11"}, {100'000, "  100.00"},   {0, "    0.00"},          {-2'110, "   -2.11"},
        {29'999'999, "30000.00"}, {12'345'678'901, "12345678.90"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(logFrequencyText(c.hz), c.text) << c.hz;
}

TEST(LogLine, CommentIsCutTo50CharactersAndKeptOnOneLine)
{
    const std::string line = logLine({1992, 3, 5, 14, 7, 0}, '2', 14'250'000, "x", std::string(60, 'c'));
    EXPECT_TRUE(line.ends_with("\t" + std::string(50, 'c')));
    // With 1 Hz and band "x" the comment begins at offset 36: 20 for the date and time, 5 for the
    // tab-framed mode, 8 for the frequency, then a tab, "x" and a tab. CR and LF each become a
    // space.
    EXPECT_EQ(logLine({1992, 3, 5, 14, 7, 0}, '2', 1, "x", "a\r\nb").substr(36), "a  b");
    // One byte a character, whatever its value.
    EXPECT_TRUE(logLine({1992, 3, 5, 14, 7, 0}, '2', 1, "x", std::string(60, '\xE9')).ends_with("\t" + std::string(50, '\xE9')));
    // A text shorter than the limit comes back unchanged.
    EXPECT_EQ(cutCharacters("abc", 5), "abc");
}

TEST(LogFile, AppendCreatesTheFileAndEndsEachLineWithCrLf)
{
    wintest::TempDir dir;
    const std::string path = dir.file("RAVTUNE.LOG");
    std::string error;
    // The file does not exist before the first call, and each line gets its own CRLF.
    ASSERT_TRUE(appendLogLine(path, "first", &error)) << error;
    ASSERT_TRUE(appendLogLine(path, "second", &error)) << error;
    EXPECT_EQ(wintest::readFile(path), "first\r\nsecond\r\n");
}

TEST(LogFile, FailureNamesTheFile)
{
    wintest::TempDir dir;
    std::string error;
    // The missing directory makes the append fail, and the error text must still contain the file
    // name.
    EXPECT_FALSE(appendLogLine(dir.file("no-such-dir/RAVTUNE.LOG"), "x", &error));
    EXPECT_NE(error.find("RAVTUNE.LOG"), std::string::npos) << error;

    std::string data;
    ::mkdir(dir.file("RAVTUNE.LOG").c_str(), 0700);  // a directory where the file should be
    // Reading a directory fails, and the error names the path.
    EXPECT_FALSE(readLogFile(dir.file("RAVTUNE.LOG"), &data, &error));
    EXPECT_NE(error.find("RAVTUNE.LOG"), std::string::npos) << error;
}

TEST(LogFile, MissingLogReadsAsEmpty)
{
    wintest::TempDir dir;
    // The output starts non-empty to show that a missing file replaces it with an empty string
    // instead of leaving it as it was.
    std::string data = "old";
    std::string error;
    EXPECT_TRUE(readLogFile(dir.file("RAVTUNE.LOG"), &data, &error));
    EXPECT_EQ(data, "");
    EXPECT_TRUE(logTextFromFile(data).lines.empty());
}

TEST(LogFile, WindowTextLimits)
{
    const std::string longFirst(13'000, 'a');
    const std::string longLine(150, 'b');
    // The text gives four lines: the 13,000-character first line is cut to 12,000, the
    // 150-character line is cut to 120, a bare LF also ends a line, and a last line without CRLF
    // still counts. linesCut records that something was cut.
    const LogText t = logTextFromFile(longFirst + "\r\n" + longLine + "\r\nshort\nlast-no-crlf");
    ASSERT_EQ(t.lines.size(), 4u);
    EXPECT_EQ(t.lines[0].size(), 12'000u);
    EXPECT_EQ(t.lines[1], std::string(120, 'b'));
    EXPECT_EQ(t.lines[2], "short");
    EXPECT_EQ(t.lines[3], "last-no-crlf");
    EXPECT_TRUE(t.linesCut);

    // A final CRLF ends the last line without adding an empty one, while an empty line between two
    // CRLFs is kept.
    const LogText plain = logTextFromFile("one\r\n\r\ntwo\r\n");
    EXPECT_EQ(plain.lines, (std::vector<std::string>{"one", "", "two"}));
    EXPECT_FALSE(plain.linesCut);
}

TEST(LogFile, SavedLinesAreCutTo140)
{
    // Every line, empty ones included, is written with CRLF, and no lines give an empty file.
    EXPECT_EQ(logFileFromLines({"a", std::string(150, 'z'), ""}), "a\r\n" + std::string(140, 'z') + "\r\n\r\n");
    EXPECT_EQ(logFileFromLines({}), "");
}

namespace {

// bandFor records each status text it is handed and always names the same band. askComment returns
// the comment member, so a test can cancel by resetting it.
struct LogEntryFixture : ::testing::Test {
    wintest::SimRadio radio{3};
    wintest::TempDir dir;
    std::vector<std::string> bandQueries;
    std::optional<std::string> comment = std::string("cq dx");

    LogEntryRequest request(int rttyOffset, int utcOffset)
    {
        // The two empty members are filled just below, and the log goes to a file in a fresh
        // temporary directory.
        LogEntryRequest r{*radio.link, rttyOffset, UtcClock(radio.clock, utcOffset), {}, {}, dir.file("RAVTUNE.LOG")};
        r.bandFor = [this](const std::string& reply) -> LogBand {
            bandQueries.push_back(reply);
            return std::string("20 M Ham Rtty");
        };
        r.askComment = [this] { return comment; };
        return r;
    }
};

}  // namespace

TEST_F(LogEntryFixture, ReadsTheStatusAndAppendsTheLine)
{
    radio.clock.setLocal({1992, 12, 31, 20, 15, 0});
    radio.state().vfoAHz = 14'250'000;
    radio.state().mode = '2';
    // Local 20:15 on 1992-12-31 with a UTC offset of -6 becomes 02:15 on 1993-01-01, since six
    // hours are added. The radio gets one four-byte write ending in a NUL byte and one wait of
    // 165.
    const LogEntryResult r = makeLogEntry(request(2110, -6));
    ASSERT_EQ(r.status, LogEntryResult::Status::Written) << r.error;
    EXPECT_EQ(radio.writes(), std::vector<std::string>{std::string("IF;\0", 4)});
    EXPECT_EQ(radio.clock.sleeps(), std::vector<int>{165});
    EXPECT_EQ(r.line, "1993-01-01     02:15\tUSB\t14250.00\t20 M Ham Rtty\tcq dx");
    EXPECT_EQ(wintest::readFile(dir.file("RAVTUNE.LOG")), r.line + "\r\n");
}

TEST_F(LogEntryFixture, FskFrequencyIsCorrectedByTheRttyOffset)
{
    radio.state().vfoAHz = 14'082'110;
    radio.state().mode = '6';
    // In mode '6' the rtty offset is subtracted: 14,082,110 - 2,110 = 14,080,000 Hz, logged as
    // 14080.00.
    const LogEntryResult r = makeLogEntry(request(2110, 0));
    ASSERT_EQ(r.status, LogEntryResult::Status::Written);
    EXPECT_NE(r.line.find("\tFSK\t14080.00\t"), std::string::npos) << r.line;
    ASSERT_EQ(bandQueries.size(), 1u);
    // The band lookup receives the status text already corrected, so its frequency digits read
    // 00014080000.
    EXPECT_EQ(bandQueries[0].substr(2, 11), "00014080000");
}

TEST_F(LogEntryFixture, BandModeReplacesTheRadiosMode)
{
    radio.state().vfoAHz = 14'050'000;
    radio.state().mode = '2';
    LogEntryRequest r = request(0, 0);
    // A band that returns a mode of its own makes the line show that mode, '3' as "CW", instead of
    // the radio's '2'.
    r.bandFor = [](const std::string&) { return LogBand("20 M Ham CW", '3'); };
    EXPECT_NE(makeLogEntry(r).line.find("\tCW\t14050.00\t20 M Ham CW\t"), std::string::npos);
}

TEST_F(LogEntryFixture, CancelWritesNothing)
{
    // An empty optional from askComment cancels the entry before any file is created.
    comment.reset();
    const LogEntryResult r = makeLogEntry(request(0, 0));
    EXPECT_EQ(r.status, LogEntryResult::Status::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(dir.file("RAVTUNE.LOG")));
}

TEST_F(LogEntryFixture, SilentRadioLogsNothing)
{
    radio.sim->radio().setFault(radiosim::Fault::Silent);
    bool asked = false;
    LogEntryRequest r = request(0, 0);
    r.askComment = [&] {
        asked = true;
        return std::optional<std::string>("x");
    };
    // Without a reply the entry stops before asking for a comment or a band, and no file appears.
    const LogEntryResult result = makeLogEntry(r);
    EXPECT_EQ(result.status, LogEntryResult::Status::NoReply);
    EXPECT_FALSE(result.error.empty());
    EXPECT_FALSE(asked);
    EXPECT_TRUE(bandQueries.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("RAVTUNE.LOG")));
}

TEST_F(LogEntryFixture, WriteFailureIsReportedWithTheFileName)
{
    LogEntryRequest r = request(0, 0);
    // A path inside a missing directory makes the append fail after the line is built, and the
    // error names the file.
    r.logPath = dir.file("gone/RAVTUNE.LOG");
    const LogEntryResult result = makeLogEntry(r);
    EXPECT_EQ(result.status, LogEntryResult::Status::WriteFailed);
    EXPECT_NE(result.error.find("RAVTUNE.LOG"), std::string::npos);
}

// A later radio's log entry names reversed CW and FSK as its row does; the TS-850S's
// entries keep the names the log has always had.
TEST(LogEntry, ReversedModesAreLoggedByTheRowsNames)
{
    struct Case {
        int model;
        char mode;
        const char* logged;
    };
    const Case cases[] = {{19, '7', "\tCW-R\t"}, {19, '9', "\tFSK-R\t"}, {21, '3', "\tCW\t"},
                          {9, '7', "\tCWN\t"},   {9, '9', "\t???\t"}};
    for (const Case& c : cases) {
        wintest::SimRadio radio{c.model};
        const radiolink::RadioModel& model = radiolink::radioModelFor(c.model);
        // The link and the request are both given the same row, so reading the radio and naming
        // the mode use one model.
        radio.link->setModel(model);
        radio.state().vfoAHz = 14'025'000;
        radio.state().mode = c.mode;
        wintest::TempDir dir;
        LogEntryRequest r{*radio.link, 0, UtcClock(radio.clock, 0), {}, [] { return std::optional<std::string>("x"); },
                          dir.file("RAVTUNE.LOG")};
        r.reversedModeNames = model.reversedModeNames;
        const LogEntryResult result = makeLogEntry(r);
        ASSERT_EQ(result.status, LogEntryResult::Status::Written) << c.model << " " << result.error;
        EXPECT_NE(result.line.find(std::string(c.logged) + "14025.00\t"), std::string::npos) << result.line;
    }
}
