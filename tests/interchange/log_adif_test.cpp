// The log to ADIF: lines made by the log's own writer, read back by a strict ADI
// reader written from the published ADI format, not from our writer (adif_reader.h).

#include "adif_reader.h"
#include "interchange/log_adif.h"
#include "windows/log_line.h"

#include <gtest/gtest.h>

using namespace ravtune::interchange;
using ravtune::radiolink::LocalDateTime;
using ravtune::windows::logLine;

namespace {

// Fixed CREATED_TIMESTAMP handed to every export, so the header can be compared field by field
// with this same text.
constexpr const char* kStamp = "20261213 014500";

// Parses the export with the independent ADI reader. On failure it reports the reader's error and
// the whole exported text, then returns an empty AdiFile, so later checks fail on counts instead
// of reading an empty result.
adif_test::AdiFile readBack(const AdifExport& out)
{
    std::string error;
    const auto file = adif_test::readAdi(out.text, &error);
    EXPECT_TRUE(file) << error << "\n" << out.text;
    return file.value_or(adif_test::AdiFile{});
}

}  // namespace

TEST(LogAdif, EachEntryBecomesOneRecord)
{
    struct Case {
        LocalDateTime utc;
        char mode;
        long long hz;
        const char* band;
        const char* comment;
        adif_test::Fields want;
    };
    // Each case fixes mode, frequency and comment. Frequency comes out in MHz with trailing zeros
    // dropped but one decimal kept: 14'250'000 gives "14.25" and 15'000'000 gives "15.0". BAND
    // comes from the frequency: 9'580'000 and 15'000'000 get none. CALL appears only when the
    // comment starts with a callsign shape, upper-cased as in "dl1abc/p" to "DL1ABC/P". An empty
    // comment gives neither COMMENT nor CALL, and every record carries SWL "Y".
    const Case cases[] = {
        {{1992, 3, 5, 14, 7, 0}, '2', 14'250'000, "20 Metre Ham", "W1AW 59 Boston",
         {{"QSO_DATE", "19920305"}, {"TIME_ON", "1407"}, {"FREQ", "14.25"}, {"MODE", "SSB"}, {"SUBMODE", "USB"},
          {"BAND", "20m"}, {"CALL", "W1AW"}, {"COMMENT", "W1AW 59 Boston"}, {"SWL", "Y"}}},
        {{2000, 2, 29, 0, 0, 0}, '1', 7'050'000, "40 Metre Ham", "dl1abc/p qrm",
         {{"QSO_DATE", "20000229"}, {"TIME_ON", "0000"}, {"FREQ", "7.05"}, {"MODE", "SSB"}, {"SUBMODE", "LSB"},
          {"BAND", "40m"}, {"CALL", "DL1ABC/P"}, {"COMMENT", "dl1abc/p qrm"}, {"SWL", "Y"}}},
        {{1993, 1, 1, 2, 15, 0}, '3', 3'525'120, "80 Metre Ham", "",
         {{"QSO_DATE", "19930101"}, {"TIME_ON", "0215"}, {"FREQ", "3.52512"}, {"MODE", "CW"}, {"BAND", "80m"},
          {"SWL", "Y"}}},
        {{1993, 1, 1, 23, 59, 0}, '7', 10'106'000, "30 Metre Ham", "9A1A, 599",
         {{"QSO_DATE", "19930101"}, {"TIME_ON", "2359"}, {"FREQ", "10.106"}, {"MODE", "CW"}, {"BAND", "30m"},
          {"CALL", "9A1A"}, {"COMMENT", "9A1A, 599"}, {"SWL", "Y"}}},
        {{2024, 6, 30, 12, 0, 0}, '4', 29'620'000, "10 Metre Ham", "20m was dead",
         {{"QSO_DATE", "20240630"}, {"TIME_ON", "1200"}, {"FREQ", "29.62"}, {"MODE", "FM"}, {"BAND", "10m"},
          {"COMMENT", "20m was dead"}, {"SWL", "Y"}}},
        {{1995, 11, 5, 20, 30, 0}, '5', 9'580'000, "31m Broadcast", "Radio Australia",
         {{"QSO_DATE", "19951105"}, {"TIME_ON", "2030"}, {"FREQ", "9.58"}, {"MODE", "AM"},
          {"COMMENT", "Radio Australia"}, {"SWL", "Y"}}},
        {{1995, 11, 5, 20, 31, 0}, '6', 14'080'000, "20 Metre Ham", "RTTY contest",
         {{"QSO_DATE", "19951105"}, {"TIME_ON", "2031"}, {"FREQ", "14.08"}, {"MODE", "RTTY"}, {"BAND", "20m"},
          {"COMMENT", "RTTY contest"}, {"SWL", "Y"}}},
        // Outside every band: the log's band field is a lone tab.
        {{1996, 7, 4, 15, 0, 0}, '5', 15'000'000, "Wideband", "WWV time",
         {{"QSO_DATE", "19960704"}, {"TIME_ON", "1500"}, {"FREQ", "15.0"}, {"MODE", "AM"}, {"COMMENT", "WWV time"},
          {"SWL", "Y"}}},
    };
    // Entries are joined with CRLF, one log line each, in the order of the cases, so record i must
    // match case i.
    std::string log;
    for (const Case& c : cases)
        log += logLine(c.utc, c.mode, c.hz, c.band, c.comment) + "\r\n";
    const AdifExport out = exportAdif(log, "2.40.0", kStamp);
    // Every line here is a real entry, so none may be skipped.
    EXPECT_TRUE(out.skipped.empty()) << out.skipped.front();
    const adif_test::AdiFile file = readBack(out);
    // The header holds exactly these four fields in this order. ADIF_VER is fixed by the writer,
    // while PROGRAMVERSION and CREATED_TIMESTAMP are the arguments passed to exportAdif.
    EXPECT_EQ(file.header, (adif_test::Fields{{"ADIF_VER", "3.1.4"},
                                              {"PROGRAMID", "Ravtune"},
                                              {"PROGRAMVERSION", "2.40.0"},
                                              {"CREATED_TIMESTAMP", kStamp}}));
    // ASSERT rather than EXPECT, so the loop below never indexes past the records that were read.
    ASSERT_EQ(file.records.size(), std::size(cases));
    // The writer's own record count must agree with what the reader found.
    EXPECT_EQ(out.records, static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(file.records[i], cases[i].want) << "entry " << i;
}

// Lines that are not entries, or that ADIF cannot hold, are named and left out; the
// entries around them are written.
TEST(LogAdif, LinesThatDoNotFitAreNamedAndLeftOut)
{
    // A valid entry placed before and after each bad line, to show that a refused line does not
    // disturb its neighbours.
    const std::string good = logLine({1992, 3, 5, 14, 7, 0}, '2', 14'250'000, "20 Metre Ham", "kept");
    struct Case {
        std::string line;
        const char* reason;
    };
    // The time must follow the date after five spaces: a single space gives "no time after the
    // date". 1991 is no leap year and 24:00 is refused, so those count as not a real date or time.
    const Case cases[] = {
        {"Heard lots of QRN today", "not a log entry (no date at its start)"},
        {"1992-03-05 14:07\tUSB\t14250.00\t20 Metre Ham\tx", "no time after the date"},
        {"1992-13-05     14:07\tUSB\t14250.00\t20 Metre Ham\tx", "date or time is not a real one"},
        {"1991-02-29     14:07\tUSB\t14250.00\t20 Metre Ham\tx", "date or time is not a real one"},
        {"1992-03-05     24:00\tUSB\t14250.00\t20 Metre Ham\tx", "date or time is not a real one"},
        {"1925-03-05     14:07\tUSB\t14250.00\t20 Metre Ham\tx", "before 1930"},
        {"1992-03-05     14:07\tUSB\t14,250\t20 Metre Ham\tx", "frequency \"14,250\" is not a number of kHz"},
        {"1992-03-05     14:07\tUSB\t    0.00\t\t\tx", "the frequency is 0"},
        {"1992-03-05     14:07\tUSB", "no frequency"},
        {"1992-03-05     14:07\tUSB\t14250.00\t20 Metre Ham", "no comment field"},
    };
    for (const Case& c : cases) {
        const AdifExport out = exportAdif(good + "\r\n\r\n" + c.line + "\n" + good + "\r\n", "2.40.0", kStamp);
        ASSERT_EQ(out.skipped.size(), 1u) << c.line;
        EXPECT_TRUE(out.changed.empty()) << c.line;
        EXPECT_EQ(out.skipped[0].rfind("line 3: ", 0), 0u) << out.skipped[0];
        EXPECT_NE(out.skipped[0].find(c.reason), std::string::npos) << out.skipped[0];
        // Both good lines still become records.
        EXPECT_EQ(readBack(out).records.size(), 2u) << c.line;
    }
}

// An .adi file holds ASCII only: other characters are written as '?' and the line named.
TEST(LogAdif, CommentOutsideAsciiIsWrittenWithQuestionMarksAndNamed)
{
    // The literal is split after \xDF because "\xDFe" would be read as a single hex escape and
    // swallow the 'e'. The comment holds two non-ASCII bytes and a tab.
    const std::string log = logLine({1999, 12, 31, 23, 0, 0}, '5', 6'000'000, "49m Broadcast", "Gr\xFC\xDF" "e\tDW");
    const AdifExport out = exportAdif(log + "\r\n", "2.40.0", kStamp);
    EXPECT_TRUE(out.skipped.empty());
    ASSERT_EQ(out.changed.size(), 1u);
    EXPECT_NE(out.changed[0].find("line 1: the comment holds characters outside ASCII"), std::string::npos);
    const auto file = readBack(out);
    ASSERT_EQ(file.records.size(), 1u);
    // Each non-ASCII byte becomes one '?', and so does the tab.
    EXPECT_EQ(file.records[0].at("COMMENT"), "Gr??e?DW");
}

// A line whose mode is none of the radios' (the log's "???", or one typed by hand) is
// still a contact: it is written without MODE, and named.
TEST(LogAdif, AnUnknownModeLeavesOutMODEAndNotTheLine)
{
    // The empty string is also an unknown mode: the field between the two tabs is simply blank.
    for (const std::string mode : {"???", "PSK31", ""}) {
        // A hand-built line in the log's column layout, so the mode text can be anything,
        // including ones logLine would never write.
        const std::string log = "1992-03-05     14:07\t" + mode + "\t14070.00\t20 Metre Ham\tDL1ABC\r\n";
        const AdifExport out = exportAdif(log, "2.40.0", kStamp);
        EXPECT_TRUE(out.skipped.empty()) << mode;
        ASSERT_EQ(out.changed.size(), 1u) << mode;
        // The message is compared whole, with the mode quoted exactly as it appeared in the line.
        EXPECT_EQ(out.changed[0], "line 1: the mode \"" + mode +
                                      "\" is none of the radios' modes; the line is written without MODE");
        const auto file = readBack(out);
        ASSERT_EQ(file.records.size(), 1u) << mode;
        EXPECT_EQ(file.records[0].count("MODE"), 0u);
        EXPECT_EQ(file.records[0].count("SUBMODE"), 0u);
        EXPECT_EQ(file.records[0].at("CALL"), "DL1ABC");
        EXPECT_EQ(file.records[0].at("FREQ"), "14.07");
    }
}

// A later radio's log names reversed CW and FSK; ADIF has no reversed modes, so they are
// its CW and RTTY, valid and without a change named. The first radios' lines are as before.
TEST(LogAdif, ReversedModesOfTheLaterRadiosAreCwAndRtty)
{
    struct Case {
        char digit;
        bool reversedNames;
        const char* logged;
        const char* adifMode;  // nullptr: no MODE
    };
    const Case cases[] = {{'7', true, "CW-R", "CW"}, {'9', true, "FSK-R", "RTTY"}, {'3', true, "CW", "CW"},
                          {'7', false, "CWN", "CW"}, {'9', false, "???", nullptr}};
    for (const Case& c : cases) {
        const std::string line = logLine({2024, 6, 30, 12, 0, 0}, c.digit, 14'080'000, "20 Metre Ham", "DL1ABC",
                                         c.reversedNames);
        // The mode field starts at column 21: a 10-character date, five spaces, a 5-character time
        // and a tab.
        EXPECT_EQ(line.substr(21, line.find('\t', 21) - 21), c.logged) << c.digit << c.reversedNames;
        const AdifExport out = exportAdif(line + "\r\n", "2.40.0", kStamp);
        // A change is named only when MODE is left out, so the reversed modes count as valid.
        EXPECT_EQ(out.changed.size(), c.adifMode ? 0u : 1u) << c.logged;
        const auto file = readBack(out);
        ASSERT_EQ(file.records.size(), 1u) << c.logged;
        if (c.adifMode) {
            EXPECT_EQ(file.records[0].at("MODE"), c.adifMode) << c.logged;
        } else {
            EXPECT_EQ(file.records[0].count("MODE"), 0u) << c.logged;
        }
        EXPECT_EQ(file.records[0].count("SUBMODE"), 0u) << c.logged;
    }
}

TEST(LogAdif, AnEmptyLogGivesTheHeaderAlone)
{
    // An empty log still yields a readable header, with no record and no <EOR> anywhere in the
    // text.
    const AdifExport out = exportAdif("", "2.40.0", kStamp);
    EXPECT_EQ(readBack(out).records.size(), 0u);
    EXPECT_EQ(out.text.find("<EOR>"), std::string::npos);
}

TEST(LogAdif, CallsignShapedFirstWords)
{
    struct Case {
        const char* comment;
        const char* call;
    };
    // The call is upper-cased and ends at a space, comma or colon. A leading space, "W1AW/P/MM/X",
    // "W1ABCDE", "ABCD1X" and "W1AW/LONGER" all give none, as do words such as "5nn", "FT8" and
    // "CQ".
    const Case cases[] = {
        {"W1AW", "W1AW"},         {"dl1abc/p qrm", "DL1ABC/P"}, {"DL/W1AW 57", "DL/W1AW"},
        {"VP2E/P", "VP2E/P"},     {"9A1A, 599", "9A1A"},        {"3DA0XX", "3DA0XX"},
        {"2E0ABC: hi", "2E0ABC"}, {"JA1XYZ/MM", "JA1XYZ/MM"},   {"20m dead", ""},
        {"5nn", ""},              {"FT8", ""},                  {"CQ DX", ""},
        {"", ""},                 {" W1AW", ""},                {"W1AW/P/MM/X", ""},
        {"W1ABCDE", ""},          {"ABCD1X", ""},               {"W1AW/LONGER", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leadingCallsign(c.comment), c.call) << '"' << c.comment << '"';
}

TEST(LogAdif, BandsFromAdifsListWithTheirEdges)
{
    struct Case {
        long long hz;
        const char* band;
    };
    // Band edges are inclusive: 1'800'000 and 2'000'000 are both 160m, and one Hz outside either
    // gives "". 29'700'000 is still 10m while 29'700'010 is not. 9'580'000 lies in no amateur
    // band.
    const Case cases[] = {{1'799'999, ""},     {1'800'000, "160m"}, {2'000'000, "160m"}, {2'000'001, ""},
                          {5'357'000, "60m"},  {10'150'000, "30m"}, {18'100'000, "17m"}, {24'990'000, "12m"},
                          {29'700'000, "10m"}, {29'700'010, ""},    {137'000, "2190m"}, {475'000, "630m"},
                          {9'580'000, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(adifBand(c.hz), c.band) << c.hz;
}
