// CHIRP generic CSV: rows as CHIRP writes them (columns and number forms from CHIRP's
// generic CSV driver), rows the radios cannot hold, and memory sets that must come
// back byte for byte.

#include "interchange/chirp_csv.h"
#include "interchange/csv_text.h"
#include "memories/memory_set_format.h"

#include <gtest/gtest.h>

#include <string>

using namespace ravtune::interchange;
using namespace ravtune::memories;

namespace {

const std::string kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,"
    "Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

ChannelList blankSet()
{
    ChannelList list;
    fillBlankMemorySet(list);
    return list;
}

}  // namespace

// A file as CHIRP saves a memory list: its header, "%.6f"-style MHz, "%.1f" tones,
// "%03i" DTCS codes, powers as "50W", CR LF, and the first line a Python csv writer
// would quote. Every row is tried; the channels that fit land on their Location.
TEST(ChirpCsv, RowsAsChirpWritesThemLandOnTheirChannels)
{
    const std::string file =
        kHeader +
        "0,WWV,10.000000,,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,AM,5.00,,50W,time signal,,,,\r\n"
        "1,40m net,7.188000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,LSB,5.00,S,100W,,,,,\r\n"
        "2,,14.070000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,USB,1.00,,100W,PSK31 calling,,,,\r\n"
        "3,DX split,14.195000,split,14.225000,,88.5,88.5,023,NN,023,Tone->Tone,USB,5.00,,100W,,,,,\r\n"
        "4,10m rpt out,29.620000,-,0.100000,,88.5,88.5,023,NN,023,Tone->Tone,FM,10.00,,50W,,,,,\r\n"
        "5,up 1k,3.525000,+,0.001000,,88.5,88.5,023,NN,023,Tone->Tone,CW,5.00,,100W,,,,,\r\n"
        "6,RTTY,14.080000,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,RTTY,5.00,,100W,,,,,\r\n"
        "7,\"Smith, J.\",3.790000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,CWR,5.00,,100W,,,,,\r\n"
        "8,fsk rev,7.040000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,RTTYR,5.00,,100W,,,,,\r\n"
        "99,LW,0.198000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,5.00,,100W,,,,,\r\n";
    const CsvImport in = importChirpCsv(file);
    ASSERT_TRUE(in.list) << in.error;
    EXPECT_TRUE(in.skipped.empty()) << in.skipped.front();
    const ChannelList& l = *in.list;
    ASSERT_EQ(l.count(), 100);

    struct Want {
        int channel;
        ChannelRecord record;
    };
    const Want want[] = {
        {0, makeChannelRecord("00", "00010000000", "5", "00000000000", "0", "0", "0", "WWV")},
        {1, makeChannelRecord("01", "00007188000", "1", "00000000000", "0", "0", "1", "40m net")},
        {2, makeChannelRecord("02", "00014070000", "2", "00000000000", "0", "0", "0", "PSK31 calling")},
        {3, makeChannelRecord("03", "00014195000", "2", "00014225000", "2", "0", "0", "DX split")},
        {4, makeChannelRecord("04", "00029620000", "4", "00029520000", "4", "0", "0", "10m rpt out")},
        {5, makeChannelRecord("05", "00003525000", "3", "00003526000", "3", "0", "0", "up 1k")},
        {6, makeChannelRecord("06", "00014080000", "6", "00000000000", "0", "0", "0", "RTTY")},
        {7, makeChannelRecord("07", "00003790000", "7", "00000000000", "0", "0", "0", "Smith, J.")},
        {8, makeChannelRecord("08", "00007040000", "9", "00000000000", "0", "0", "0", "fsk rev")},
        {99, makeChannelRecord("99", "00000198000", "5", "00000000000", "0", "0", "0", "LW")},
        {50, blankSet().at(50)},
    };
    for (const Want& w : want)
        EXPECT_EQ(l.at(w.channel), w.record) << "channel " << w.channel;
}

// Rows for VHF/UHF radios and rows with tones or DTCS are left out, each with a
// reason that names what does not fit; the rows around them still come in. (Every
// row has the header's 22 fields, the last the Ravtune column.)
TEST(ChirpCsv, RowsTheRadiosCannotHoldAreLeftOutByName)
{
    struct Case {
        const char* row;
        const char* reason;
    };
    const Case cases[] = {
        {"10,2m simplex,146.520000,,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,,",
         "frequency 146.520000 MHz is outside"},
        {"11,W1AW rpt,146.940000,-,0.600000,Tone,100.0,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,,",
         "frequency 146.940000 MHz is outside"},
        {"12,UHF DCS,446.000000,,5.000000,DTCS,88.5,88.5,023,NN,023,Tone->Tone,NFM,12.50,,5.0W,,,,,,",
         "frequency 446.000000 MHz is outside"},
        {"13,10m tone,29.620000,-,0.100000,Tone,107.2,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,,",
         "CTCSS tone (tone mode Tone, 107.2 Hz)"},
        {"14,10m tsql,29.640000,-,0.100000,TSQL,88.5,131.8,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,,",
         "CTCSS tone (tone mode TSQL, 131.8 Hz)"},
        {"15,10m dcs,29.660000,-,0.100000,DTCS,88.5,88.5,754,RN,754,Tone->Tone,FM,5.00,,50W,,,,,,",
         "DTCS (tone mode DTCS, code 754): the radios have no DTCS"},
        {"16,10m cross,29.680000,-,0.100000,Cross,88.5,88.5,023,NN,023,Tone->DTCS,FM,5.00,,50W,,,,,,",
         "tone mode \"Cross\" (Tone->DTCS)"},
        {"17,marine,27.065000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,5.00,,4.0W,,,,,,",
         "mode \"NFM\" is not one the radios have"},
        {"18,dstar,28.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,DV,5.00,,50W,,CQCQCQ,,,,",
         "mode \"DV\" is not one the radios have"},
        {"120,far,7.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,LSB,5.00,,50W,,,,,,",
         "the channel number is over 99"},
        {"x,bad,7.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,LSB,5.00,,50W,,,,,,",
         "Location \"x\" is not a channel number"},
        {"19,VLF,0.020000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,CW,5.00,,50W,,,,,,",
         "frequency 0.020000 MHz is outside"},
        {"20,bad f,14.2500001,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,USB,5.00,,50W,,,,,,",
         "frequency \"14.2500001\" is not a number of MHz"},
        {"21,6m tx,28.500000,split,50.125000,,88.5,88.5,023,NN,023,Tone->Tone,USB,5.00,,50W,,,,,,",
         "transmit frequency 50.125000 MHz is outside"},
        {"22,odd,7.000000,x,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,LSB,5.00,,50W,,,,,,",
         "duplex \"x\" is none of"},
        {"23,ours,7.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,LSB,5.00,,50W,,,,,,flag=1;color=red",
         "\"color=red\", which is not a field"},
        {"24,ours,7.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,LSB,5.00,,50W,,,,,,flag=12",
         "flag is not a valid flag text"},
        {"25,ours,7.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,LSB,5.00,,50W,,,,,,comment=%4",
         "comment is not a valid comment text"},
    };
    for (const Case& c : cases) {
        const std::string header = kHeader.substr(0, kHeader.size() - 2) + ",Ravtune\r\n";
        const std::string file = header + "1,kept,7.050000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,LSB,5.00,,50W,,,,,,\r\n" +
                                 c.row + "\r\n";
        const CsvImport in = importChirpCsv(file);
        ASSERT_TRUE(in.list) << in.error;
        ASSERT_EQ(in.skipped.size(), 1u) << c.row;
        EXPECT_NE(in.skipped[0].find("line 3"), std::string::npos) << in.skipped[0];
        EXPECT_NE(in.skipped[0].find(c.reason), std::string::npos) << in.skipped[0];
        EXPECT_EQ(in.list->at(1).frequency, "00007050000");
        // Nothing of the refused row reached its channel.
        ChannelList expected = blankSet();
        expected.at(1) = in.list->at(1);
        EXPECT_EQ(*in.list, expected) << c.row;
    }
}

// The comment comes from Name, or from Comment when Name is empty. The file is UTF-8
// and a comment one byte a character: a character Latin-1 has is its byte, any other
// is '?', and the record's 50 bytes hold 50 characters.
TEST(ChirpCsv, CommentIsNameOrCommentOneByteACharacter)
{
    struct Case {
        std::string name, comment, stored;
    };
    const std::string a49(49, 'a');
    const Case cases[] = {
        {"", "from comment", "from comment"},
        {"", "", ""},
        {"Caf\xC3\xA9", "x", "Caf\xE9"},
        {"", "Caf\xC3\xA9", "Caf\xE9"},
        {"\xCE\xA9 loop", "", "? loop"},               // Omega
        {"\xC3\xBF\xC4\x80", "", "\xFF?"},             // y-diaeresis is Latin-1's last, A-macron beyond it
        {"\xF0\x9F\x93\xBB radio", "", "? radio"},     // four bytes of UTF-8, one character
        {a49 + "\xC3\xA9z", "", a49 + "\xE9"},
        {a49 + "\xCE\xA9z", "", a49 + "?"},
    };
    std::string file = kHeader;
    int channel = 0;
    for (const Case& c : cases)
        file += std::to_string(++channel) + "," + c.name +
                ",7.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,LSB,5.00,,50W," + c.comment + ",,,,\r\n";
    const CsvImport in = importChirpCsv(file);
    ASSERT_TRUE(in.list) << in.error;
    EXPECT_TRUE(in.skipped.empty()) << in.skipped.front();
    channel = 0;
    for (const Case& c : cases)
        EXPECT_EQ(in.list->at(++channel).comment, c.stored) << c.name << "|" << c.comment;
}

// A comment goes out as UTF-8, each byte as its character, and reads back from the
// visible name; control bytes show as '?' and the Ravtune column keeps them.
TEST(ChirpCsv, CommentGoesOutAsUtf8)
{
    struct Case {
        std::string comment, shown, ravtune;
    };
    const Case cases[] = {
        {"Caf\xE9", "Caf\xC3\xA9", ""},
        {"\xA0\xFF", "\xC2\xA0\xC3\xBF", ""},
        {"? loop", "? loop", ""},  // an Omega that came in
        {"a\x85" "b", "a?b", "comment=a%85b"},
    };
    for (const Case& c : cases) {
        ChannelList list = blankSet();
        list.at(1) = makeChannelRecord("01", "00007000000", "1", "00000000000", "0", "0", "0", c.comment);
        const std::string text = exportChirpCsv(list);
        std::string error;
        const auto records = parseCsv(text, &error);
        ASSERT_TRUE(records) << error;
        ASSERT_EQ(records->size(), 2u);
        EXPECT_EQ((*records)[1].fields[1], c.shown) << c.comment;
        EXPECT_EQ((*records)[1].fields[16], c.shown) << c.comment;
        EXPECT_EQ((*records)[1].fields[21], c.ravtune) << c.comment;
        const CsvImport back = importChirpCsv(text);
        ASSERT_TRUE(back.list) << back.error;
        EXPECT_EQ(back.list->at(1), list.at(1)) << c.comment;
    }
}

TEST(ChirpCsv, ASecondRowForAChannelIsLeftOut)
{
    const std::string file = kHeader +
                             "5,first,7.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,LSB,5.00,,50W,,,,,\r\n"
                             "5,second,7.100000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,LSB,5.00,,50W,,,,,\r\n";
    const CsvImport in = importChirpCsv(file);
    ASSERT_TRUE(in.list);
    EXPECT_EQ(in.list->at(5).comment, "first");
    ASSERT_EQ(in.skipped.size(), 1u);
    EXPECT_NE(in.skipped[0].find("line 3 (channel 5 \"second\"): channel 5 is already given on line 2"),
              std::string::npos)
        << in.skipped[0];
}

// Text that is not a CHIRP CSV file at all is refused whole, with the line.
TEST(ChirpCsv, TextThatIsNotAChirpFileIsRefusedWhole)
{
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"", "no column header"},
        {"# only a comment\r\n", "no column header"},
        {"Name,RX Freq,TX Freq\r\nx,7.0,7.0\r\n", "line 1: it is not CHIRP's column header"},
        {kHeader + "1,\"open,7.000000\r\n", "line 2: a quoted field is not closed"},
        {kHeader + "1,\"a\"b,7.000000\r\n", "line 2: a character follows the closing quote"},
        {kHeader + std::string("1,a\0b,7.0\r\n", 11), "NUL bytes"},
        {"# Ravtune memory set in file order: limit 100 delta x\r\n" + kHeader, "line 1: the memory-set line"},
        {"# Ravtune memory set in file order: limit 1 delta 0\r\n" + kHeader +
             "1,a,7.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,LSB,5.00,,50W,,,,,\r\n"
             "2,b,7.100000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,LSB,5.00,,50W,,,,,\r\n",
         "line 4: more channels than the memory set has room for (1)"},
    };
    for (const Case& c : cases) {
        const CsvImport in = importChirpCsv(c.text);
        EXPECT_FALSE(in.list) << c.text;
        EXPECT_NE(in.error.find(c.error), std::string::npos) << in.error;
    }
    // CHIRP's reader takes a byte-order mark at the start (utf-8-sig).
    EXPECT_TRUE(importChirpCsv("\xEF\xBB\xBF" + kHeader).list);
}

// A file saved by a Windows spreadsheet in its own encoding, not UTF-8, is read as
// Windows-1252: its "é" (E9) is the comment's byte E9, its "€" (80), which a comment
// cannot hold, a '?'.
TEST(ChirpCsv, TextThatIsNotUtf8IsReadAsWindows1252)
{
    const std::string row = ",7.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,LSB,5.00,,50W,,,,,\r\n";
    const CsvImport in = importChirpCsv(kHeader + "1,Caf\xE9 \x80\x93 net" + row + "2,\xC0 la carte" + row);
    ASSERT_TRUE(in.list) << in.error;
    EXPECT_TRUE(in.skipped.empty()) << in.skipped.front();
    EXPECT_EQ(in.list->at(1).comment, "Caf\xE9 ?? net");
    EXPECT_EQ(in.list->at(2).comment, "\xC0 la carte");
}

// A row with fewer fields than the header is refused by its line, as CHIRP refuses it;
// the other rows come in. A file of which no row could be taken is no memory set at
// all, so it never stands in for one.
TEST(ChirpCsv, ShortRowsAreRefusedAndAFileWithNoRowTakenIsRefusedWhole)
{
    const std::string good = "1,40m,7.050000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,LSB,5.00,,100W,,,,,\r\n";
    const std::string shortRow = "2,20m,14.200000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,USB\r\n";
    const std::string vhf = "3,2m,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,\r\n";

    const CsvImport some = importChirpCsv(kHeader + good + shortRow);
    ASSERT_TRUE(some.list) << some.error;
    ASSERT_EQ(some.skipped.size(), 1u);
    EXPECT_EQ(some.skipped[0], "line 3: it has 13 fields where the header has 21");
    EXPECT_EQ(some.list->at(1).comment, "40m");
    EXPECT_EQ(some.list->at(2), blankSet().at(2));

    const CsvImport none = importChirpCsv(kHeader + shortRow + vhf);
    EXPECT_FALSE(none.list);
    EXPECT_TRUE(none.noRowTaken);
    EXPECT_NE(none.error.find("none of its 2 rows could be taken"), std::string::npos) << none.error;
    EXPECT_EQ(none.skipped.size(), 2u);

    // A header alone is an empty list of channels, as an empty set exports.
    EXPECT_TRUE(importChirpCsv(kHeader).list);
}

// Whatever the set, the header is the first line: CHIRP tells its CSV files by their
// "Location," start, and its reader takes the first line for the header.
TEST(ChirpCsv, TheHeaderIsTheFirstLineOfEverySet)
{
    ChannelList shortList;
    shortList.setHeader(50, 3);
    shortList.appendUnsorted(makeChannelRecord("07", "00014250000", "2", "00000000000", "0", "0", "0", "seven"));
    ChannelList emptyList;
    emptyList.setHeader(0, 0);
    ChannelList usual = blankSet();
    usual.at(4) = makeChannelRecord("04", "00007050000", "1", "00000000000", "0", "0", "0", "four");
    for (const ChannelList* list : {&shortList, &emptyList, &usual}) {
        const std::string text = exportChirpCsv(*list);
        EXPECT_EQ(text.rfind("Location,Name,Frequency,", 0), 0u) << text;
        EXPECT_EQ(text.find("\r\n#"), std::string::npos) << text;
    }
    // A file from before, with the set's line above the header, still reads.
    const CsvImport old = importChirpCsv("# Ravtune memory set in file order: limit 50 delta 3\r\n" + kHeader +
                                         "7,seven,14.250000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,USB,5.00,,"
                                         "100W,,,,,\r\n");
    ASSERT_TRUE(old.list) << old.error;
    EXPECT_EQ(old.list->count(), 1);
    EXPECT_EQ(old.list->limit(), 50);
    EXPECT_EQ(old.list->delta(), 3);
}

// The CSV a memory set gives is what CHIRP reads: its header first, one row per
// channel in use with 22 fields, MHz with six decimals, Location = channel.
TEST(ChirpCsv, ExportWritesChirpsColumnsAndNumberForms)
{
    ChannelList list = blankSet();
    list.at(3) = makeChannelRecord("03", "00014195000", "2", "00014225000", "2", "0", "0", "DX, \"split\"");
    list.at(42) = makeChannelRecord("42", "00000153000", "5", "00000000000", "0", "0", "1", "LW");
    const std::string text = exportChirpCsv(list);
    std::string error;
    const auto records = parseCsv(text, &error);
    ASSERT_TRUE(records) << error;
    ASSERT_EQ(records->size(), 3u);
    std::vector<std::string> header = kChirpColumns;
    header.emplace_back("Ravtune");
    EXPECT_EQ((*records)[0].fields, header);
    EXPECT_EQ(text.substr(0, kHeader.size() - 2), kHeader.substr(0, kHeader.size() - 2));
    const std::vector<std::string> row3 = {"3",  "DX, \"split\"", "14.195000", "split", "14.225000", "", "88.5",
                                           "88.5", "023", "NN", "023", "Tone->Tone", "USB", "5.00", "", "100W",
                                           "DX, \"split\"", "", "", "", "", ""};
    EXPECT_EQ((*records)[1].fields, row3);
    EXPECT_EQ((*records)[2].fields[2], "0.153000");
    EXPECT_EQ((*records)[2].fields[3], "");
    EXPECT_EQ((*records)[2].fields[12], "AM");
    EXPECT_EQ((*records)[2].fields[14], "S");  // flag 1: scan lockout
    EXPECT_EQ((*records)[2].fields[21], "");
    EXPECT_NE(text.find("3,\"DX, \"\"split\"\"\",14.195000,split,"), std::string::npos) << text;
}

// A channel without a comment holds "..." (what New List gives every channel): CHIRP gets
// empty Name and Comment, as it writes for a memory without a name; our own file brings
// the "..." back, and a CHIRP row without a name still gives an empty comment.
TEST(ChirpCsv, AChannelWithoutACommentHasNoName)
{
    ChannelList list = blankSet();
    list.at(7) = makeChannelRecord("07", "00007050000", "1", "00000000000", "0", "0", "0", "...");
    list.at(8) = makeChannelRecord("08", "00007060000", "1", "00000000000", "0", "0", "0", "");
    const std::string text = exportChirpCsv(list);
    std::string error;
    const auto records = parseCsv(text, &error);
    ASSERT_TRUE(records) << error;
    ASSERT_EQ(records->size(), 3u);
    for (std::size_t row : {1u, 2u}) {
        EXPECT_EQ((*records)[row].fields[1], "") << "Name of row " << row;
        EXPECT_EQ((*records)[row].fields[16], "") << "Comment of row " << row;
    }
    const CsvImport back = importChirpCsv(text);
    ASSERT_TRUE(back.list) << back.error;
    EXPECT_EQ(back.list->at(7).comment, "...");
    EXPECT_EQ(back.list->at(8).comment, "") << "a comment truly empty stays so";

    const CsvImport chirps = importChirpCsv(
        kHeader + "5,,3.525000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,CW,5.00,,100W,,,,,\r\n");
    ASSERT_TRUE(chirps.list) << chirps.error;
    EXPECT_EQ(chirps.list->at(5).comment, "");
}

// Memory set -> CSV -> memory set gives the same file bytes, whatever the fields hold.
TEST(ChirpCsv, MemorySetsComeBackByteForByte)
{
    std::vector<std::pair<const char*, ChannelList>> sets;
    sets.emplace_back("blank", blankSet());
    {
        ChannelList l = blankSet();
        l.at(0) = makeChannelRecord("00", "00014250000", "2", "00014300000", "3", "R", "1", "20m, \"net\"\r\nline 2");
        l.at(1) = makeChannelRecord("01", "00000000000", "3", "00000000000", "0", "0", "0", "empty but kept");
        l.at(2) = makeChannelRecord("02", "00007050000", "8", "00007060000", "", "", "", "");
        l.at(3) = makeChannelRecord("03", "00146520000", "4", "00000000000", "4", "0", "0", "2 m, from a file");
        l.at(4) = makeChannelRecord("04", "0001425000x", "x", "abc", "9", "0", "%", "caf\xE9 \x01 ;=% tab\there");
        l.at(5) = makeChannelRecord("05", "00003500000", "1", "99999999999", "1", " ", ";", std::string(50, 'z'));
        l.at(6) = makeChannelRecord("06", "00021000000", "6", "00021000000", "9", "0", "1", "  padded  ");
        l.at(7) = makeChannelRecord("07", "00010000000", "5", "00000000000", "0", "0", "0", "# not a comment line");
        l.at(8) = makeChannelRecord("08", "00007000000", "7", "00000000000", "0", "0", "0", "\xC3\xA9t\xC3\xA9");
        l.at(99) = makeChannelRecord("99", "00029999999", "0", "00000000000", "0", "0", "0", "...");
        sets.emplace_back("every field", l);
    }
    {
        ChannelList l;  // not the usual shape: short, out of order, odd channel texts, another limit
        l.setHeader(50, 3);
        l.appendUnsorted(makeChannelRecord("07", "00014250000", "2", "00000000000", "0", "0", "0", "seven"));
        l.appendUnsorted(makeChannelRecord("03", "00007000000", "1", "00000000000", "0", "0", "0", "three"));
        l.appendUnsorted(makeChannelRecord("ab", "00007000000", "1", "00000000000", "0", "0", "0", "letters"));
        l.appendUnsorted(makeChannelRecord("", "00000000000", "0", "00000000000", "0", "0", "0", "..."));
        l.appendUnsorted(makeChannelRecord("03", "00007000000", "1", "00000000000", "0", "0", "0", "three"));
        sets.emplace_back("file order", l);
    }
    {
        ChannelList l;
        l.setHeader(0, 0);
        sets.emplace_back("empty list", l);
    }
    for (const auto& [name, list] : sets) {
        const CsvImport back = importChirpCsv(exportChirpCsv(list));
        ASSERT_TRUE(back.list) << name << ": " << back.error;
        EXPECT_TRUE(back.skipped.empty()) << name << ": " << back.skipped.front();
        EXPECT_EQ(storeMemorySet(*back.list), storeMemorySet(list)) << name;
    }
}

// Only the Ravtune column's own fields are taken from it; what a person edits in the
// visible columns of a row is what comes in.
TEST(ChirpCsv, EditedVisibleColumnsWin)
{
    ChannelList list = blankSet();
    list.at(10) = makeChannelRecord("10", "00014250000", "2", "00000000000", "0", "0", "1", "old name");
    std::string text = exportChirpCsv(list);
    const std::size_t at = text.find("10,old name,14.250000");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, 21, "10,new name,14.260000");
    const std::size_t skip = text.find("USB,5.00,S,");
    ASSERT_NE(skip, std::string::npos) << text;
    text.replace(skip, 11, "USB,5.00,,");  // lockout taken off
    const CsvImport back = importChirpCsv(text);
    ASSERT_TRUE(back.list) << back.error;
    EXPECT_EQ(back.list->at(10), makeChannelRecord("10", "00014260000", "2", "00000000000", "0", "0", "0", "new name"));
}

TEST(ChirpCsv, PercentEncodingKeepsEveryByte)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string encoded = percentEncode(all);
    EXPECT_EQ(encoded.find_first_of(" ;=,\"\r\n"), std::string::npos);
    EXPECT_EQ(percentDecode(encoded), all);
    EXPECT_FALSE(percentDecode("%G0"));
    EXPECT_FALSE(percentDecode("ab%"));
}
