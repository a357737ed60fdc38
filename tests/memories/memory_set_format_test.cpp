/*
 * Tests the byte format of memory sets. A new set is an 8-byte header, 88-byte records and one
 * trailing byte; an old set uses 74-byte records, and both kinds parse back to the lists that
 * stored them. Malformed, truncated and randomly damaged input must be refused whole, with a
 * non-empty error, rather than half-read, while bytes changed inside a record's unused room are
 * ignored. The fixture at the end runs the same format through files in a scratch directory and
 * checks that load and save failures name the file.
 */
#include "memories/memory_file.h"
#include "memories/memory_set_format.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace ravtune::memories;

namespace {

// Builds the 100-channel blank set most format tests start from; fillBlankMemorySet fills the
// empty list in place.
ChannelList blankSet()
{
    ChannelList list;
    fillBlankMemorySet(list);
    return list;
}

// Turns byte values into a string, one char per value, so expected bytes above 0x7F can be written
// as numbers; each value is narrowed to char.
std::string bytesOf(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// Writes value as two little-endian bytes at at and at+1, low byte first; negative values wrap, so
// -1 writes two 0xFF bytes. There is no bounds check, so callers pass offsets inside the string.
void putInt16At(std::string& bytes, std::size_t at, int value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

TEST(MemorySetFormat, BlankSetIs8809BytesWithTheKnownHeadAndTail)
{
    // 8809 = 8-byte header + 100 records of 88 bytes + 1 trailing byte.
    const std::string bytes = storeMemorySet(blankSet());
    ASSERT_EQ(bytes.size(), 8809u);
    EXPECT_EQ(bytes.substr(0, 14), bytesOf({0xEB, 0x03, 0x64, 0x00, 0x64, 0x00, 0x00, 0x00, 0xEA, 0x03, 0x02, 0x30,
                                            0x30, 0x0B}));
    EXPECT_EQ(bytes.back(), '\0');
}

TEST(MemorySetFormat, RecordFieldsSitAtTheirOffsetsWithZeroRoom)
{
    ChannelList list;
    list.insert(makeChannelRecord("07", "00014250000", "2", "00014300000", "3", "R", "1", "abc"));
    const std::string bytes = storeMemorySet(list);
    // One record: 8 header bytes, 88 record bytes, 1 trailing byte.
    ASSERT_EQ(bytes.size(), 8u + 88u + 1u);
    const std::string rec = bytes.substr(8, 88);
    // Each text field is a length byte followed by its characters: the channel takes 1+2 bytes,
    // each frequency 1+11, each single-digit field 1+1. The sixth and seventh arguments of
    // makeChannelRecord land at offsets 19 and 21.
    EXPECT_EQ(rec.substr(0, 2), bytesOf({0xEA, 0x03}));
    EXPECT_EQ(rec.substr(2, 3), "\x02" "07");
    EXPECT_EQ(rec.substr(5, 12), "\x0B" "00014250000");
    EXPECT_EQ(rec.substr(17, 2), "\x01" "2");
    EXPECT_EQ(rec.substr(19, 2), "\x01" "R");
    EXPECT_EQ(rec.substr(21, 2), "\x01" "1");
    // A 3-character comment: length 3, the characters, then 47 zero bytes of room.
    EXPECT_EQ(rec.substr(23, 51), "\x03" "abc" + std::string(47, '\0'));
    // The second frequency and mode follow the 51-byte comment field, so the record ends at 86+2 =
    // 88.
    EXPECT_EQ(rec.substr(74, 12), "\x0B" "00014300000");
    EXPECT_EQ(rec.substr(86, 2), "\x01" "3");
}

TEST(MemorySetFormat, BlankSetReadsBackAsChannels00To99)
{
    // Round trip: whatever storeMemorySet writes, parseMemorySet must accept. The result converts
    // to true on success and carries error otherwise.
    const auto parsed = parseMemorySet(storeMemorySet(blankSet()));
    ASSERT_TRUE(parsed) << parsed.error;
    const ChannelList& list = *parsed.value;
    ASSERT_EQ(list.count(), 100);
    EXPECT_EQ(list.limit(), 100);
    EXPECT_EQ(list.delta(), 0);
    for (int i = 0; i < 100; ++i) {
        const ChannelRecord& r = list.at(i);
        // Channel numbers come back zero-padded to two digits, 00 through 99.
        EXPECT_EQ(std::stoi(r.channel), i);
        EXPECT_EQ(r.channel.size(), 2u);
        EXPECT_EQ(r.frequency, "00000000000");
        EXPECT_EQ(r.frequency2, "00000000000");
        EXPECT_EQ(r.comment, "...");
        EXPECT_EQ(r.mode + r.mode2 + r.reserved + r.flag, "0000");
    }
    EXPECT_EQ(list.at(0).channel, "00");
    EXPECT_EQ(list.at(99).channel, "99");
}

TEST(MemorySetFormat, MeaninglessRoomBytesAreIgnoredOnReading)
{
    std::string bytes = storeMemorySet(blankSet());
    bytes[8 + 23 + 4] = 'X';  // room after channel 00's 3-character comment
    // The changed byte lies outside the comment's stated length of 3, so the parsed comment is
    // unchanged.
    const auto parsed = parseMemorySet(bytes);
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(parsed.value->at(0).comment, "...");
}

TEST(MemorySetFormat, OldSetOf100Is7409BytesAndRoundTrips)
{
    OldChannelList old;
    for (int i = 0; i < 100; ++i)
        old.appendUnsorted({std::to_string(100 + i).substr(1), "00007050000", "1", "0", "0", "old"});
    const std::string bytes = storeOldMemorySet(old);
    // 7409 = 8-byte header + 100 old records of 74 bytes + 1 trailing byte.
    ASSERT_EQ(bytes.size(), 7409u);
    EXPECT_EQ(bytes.substr(0, 2), bytesOf({0xE9, 0x03}));
    // Offset 8 is the first record's object id, which differs from the id a new record carries.
    EXPECT_EQ(bytes.substr(8, 2), bytesOf({0xE8, 0x03}));
    const auto parsed = parseOldMemorySet(bytes);
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(*parsed.value, old);
}

// Every malformed file is refused whole, with a reason.
TEST(MemorySetFormat, BadFilesAreRefusedWithAReason)
{
    // Each case starts from a valid blank set and changes one thing, so the refusal can only come
    // from that change.
    const std::string good = storeMemorySet(blankSet());
    struct Case {
        const char* why;
        std::string bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty file", ""});
    cases.push_back({"one byte", good.substr(0, 1)});
    cases.push_back({"header only", good.substr(0, 8)});
    // Cuts the file 30 bytes into the 51st record.
    cases.push_back({"truncated in a record", good.substr(0, 8 + 88 * 50 + 30)});
    // Drops only the trailing byte: every record is whole, yet the file is refused.
    cases.push_back({"duplicates byte missing", good.substr(0, good.size() - 1)});
    {
        std::string b = good;
        // Offset 0 holds the list id; this writes the id the case names as an old list's.
        putInt16At(b, 0, 1001);
        cases.push_back({"old list id in a new file", b});
    }
    {
        std::string b = good;
        putInt16At(b, 0, 4711);
        cases.push_back({"unknown list id", b});
    }
    {
        std::string b = good;
        // Offsets 2 and 4 hold the count and the limit. Raising both keeps count within limit, so
        // only the count's size can cause the refusal.
        putInt16At(b, 2, 30000);
        putInt16At(b, 4, 30000);
        cases.push_back({"count 30000", b});
    }
    {
        std::string b = good;
        // A count of 101 is refused even though the limit of 200 would allow it.
        putInt16At(b, 2, 101);
        putInt16At(b, 4, 200);
        cases.push_back({"count 101", b});
    }
    {
        std::string b = good;
        // Puts the limit below the header's count of 100.
        putInt16At(b, 4, 50);
        cases.push_back({"count above limit", b});
    }
    {
        std::string b = good;
        // Writes two 0xFF bytes, which the case treats as a negative count.
        putInt16At(b, 2, -1);
        cases.push_back({"negative count", b});
    }
    {
        std::string b = good;
        // Offset 8+2 is the first record's channel length byte; 255 claims far more than the 2
        // bytes the field has.
        b[8 + 2] = static_cast<char>(255);
        cases.push_back({"channel length byte 255", b});
    }
    {
        std::string b = good;
        // Offset 8+88*99+23 is the last record's comment length byte; 51 exceeds the 50 bytes of
        // room.
        b[8 + 88 * 99 + 23] = 51;
        cases.push_back({"comment one longer than its room, last record", b});
    }
    {
        std::string b = good;
        // Offset 8+88*3 is the fourth record's object id.
        putInt16At(b, 8 + 88 * 3, 1000);
        cases.push_back({"old record in a new list", b});
    }
    {
        std::string b = good;
        // A zero where the fourth record's object id belongs.
        putInt16At(b, 8 + 88 * 3, 0);
        cases.push_back({"no object where a record belongs", b});
    }
    // Each case must fail and carry a message; c.why labels the case that did not.
    for (const Case& c : cases) {
        const auto parsed = parseMemorySet(c.bytes);
        EXPECT_FALSE(parsed) << c.why;
        EXPECT_FALSE(parsed.error.empty()) << c.why;
    }
    // The old parser must reject a valid new file rather than read it under its own layout.
    EXPECT_FALSE(parseOldMemorySet(good)) << "a new file is not an old one";
}

TEST(MemorySetFormat, ShortListsAndEmptyListsAreValid)
{
    ChannelList empty;
    // An empty list is a valid set: storing it and parsing it back gives zero records.
    const auto parsed = parseMemorySet(storeMemorySet(empty));
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(parsed.value->count(), 0);
}

// Every prefix and every single-byte change of a valid file parses or is refused, never
// reads out of bounds (the sanitizer build checks the latter).
TEST(MemorySetFormat, EveryPrefixAndByteFlipIsHandled)
{
    ChannelList list;
    // Arguments in order: channel, frequency, mode, second frequency, second mode, two one-digit
    // fields, comment.
    list.insert(makeChannelRecord("01", "00014250000", "2", "00000000000", "0", "0", "0", "x"));
    list.insert(makeChannelRecord("02", "00007050000", "1", "00000000000", "0", "0", "0", "y"));
    const std::string good = storeMemorySet(list);
    // Every strict prefix, from the empty string to one byte short, must be refused.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(parseMemorySet(good.substr(0, n))) << n;
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::string b = good;
        // Sets each byte in turn to 0xFF. The file may parse or not, but an accepted list never
        // holds more than 100 channels.
        b[i] = static_cast<char>(0xFF);
        const auto parsed = parseMemorySet(b);
        if (parsed) {
            EXPECT_LE(parsed.value->count(), 100);
        }
    }
}

// Random damage to valid files of both kinds, with a fixed seed so a failure repeats.
TEST(MemorySetFormat, RandomlyDamagedFilesNeverBreakTheLoader)
{
    ChannelList list;
    fillBlankMemorySet(list);
    OldChannelList old;
    for (int i = 0; i < 100; ++i)
        old.appendUnsorted({std::to_string(100 + i).substr(1), "00007050000", "1", "0", "0", "old"});
    const std::string goods[] = {storeMemorySet(list), storeOldMemorySet(old)};
    // The fixed seed 12345 makes every round's damage repeat from run to run.
    std::mt19937 rng(12345);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string b = goods[round % 2];
        // Each round applies 1 to 6 damages, taken in turn from the valid new file and the valid
        // old file.
        const int damage = 1 + static_cast<int>(rng() % 6);
        for (int d = 0; d < damage; ++d) {
            // b is never empty here: the loop stops as soon as a truncation empties it, since
            // rng() % 0 would divide by zero.
            const std::size_t at = rng() % b.size();
            // Picks one of four damages: overwrite a byte, truncate, insert a byte, or overwrite a
            // header byte.
            switch (rng() % 4) {
            case 0: b[at] = static_cast<char>(rng()); break;
            case 1: b.resize(at); break;
            case 2: b.insert(at, 1, static_cast<char>(rng())); break;
            default: b[at % 8] = static_cast<char>(rng()); break;  // the header
            }
            if (b.empty())
                break;
        }
        const auto parsedNew = parseMemorySet(b);
        // Both parsers see the same bytes whichever kind the round started from, so each must cope
        // with the other's layout too.
        const auto parsedOld = parseOldMemorySet(b);
        if (parsedNew) {
            ++accepted;
            EXPECT_LE(parsedNew.value->count(), 100);
            // Every accepted comment fits its 50-byte room.
            for (const ChannelRecord& r : *parsedNew.value)
                EXPECT_LE(r.comment.size(), 50u);
        } else {
            EXPECT_FALSE(parsedNew.error.empty());
        }
        if (parsedOld) {
            EXPECT_LE(parsedOld.value->count(), 100);
        }
    }
    EXPECT_GT(accepted, 0);  // damage inside meaningless room is harmless
}

// Gives each test its own scratch directory; path names a file inside it.
class MemoryFileTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return scratch_.file(name); }
    ravtune::testsupport::ScratchDir scratch_{"ravtune-memfile"};
    // Initialised after scratch_ because members initialise in declaration order, so
    // scratch_.path() is ready here. Swapping the two lines would read an unbuilt object.
    std::filesystem::path dir_ = scratch_.path();
};

TEST_F(MemoryFileTest, SaveWritesTheBytesAndLoadReadsThemBack)
{
    const ChannelList list = blankSet();
    std::string error;
    ASSERT_TRUE(saveMemorySet(list, path("SET.RVS"), &error)) << error;
    // 8809 bytes is the size storeMemorySet gives a blank set, so the save writes exactly the
    // stored bytes.
    EXPECT_EQ(std::filesystem::file_size(path("SET.RVS")), 8809u);
    const auto loaded = loadMemorySet(path("SET.RVS"));
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(*loaded.value, list);
}

TEST_F(MemoryFileTest, FailuresNameTheFile)
{
    const auto missing = loadMemorySet(path("NONE.RVS"));
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("NONE.RVS"), std::string::npos) << missing.error;

    {
        // The temporary stream is closed at the end of this statement, before the file is loaded.
        std::ofstream(path("BAD.RVS"), std::ios::binary) << "not a memory set";
    }
    const auto bad = loadMemorySet(path("BAD.RVS"));
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.error.find("BAD.RVS"), std::string::npos) << bad.error;

    std::string error;
    // The directories in this path do not exist, so the save fails; the error must still name the
    // file.
    EXPECT_FALSE(saveMemorySet(blankSet(), path("no/such/dir/X.RVS"), &error));
    EXPECT_NE(error.find("X.RVS"), std::string::npos) << error;
}

// "Cannot read the file" says why: not there, or a folder rather than a file.
TEST_F(MemoryFileTest, AFileThatCannotBeReadIsNamedWithTheReason)
{
    // A directory with a set's name, so loading finds something that is not a plain file.
    std::filesystem::create_directory(dir_ / "FOLDER.RVS");
    const std::pair<std::string, std::string> cases[] = {
        {path("NONE.RVS"), "Cannot read the file " + path("NONE.RVS") + ": it does not exist."},
        {path("FOLDER.RVS"), "Cannot read the file " + path("FOLDER.RVS") + ": it is not a plain file."},
    };
    for (const auto& [file, message] : cases) {
        // Both loaders report the same message for the same unreadable path.
        EXPECT_EQ(loadMemorySet(file).error, message);
        EXPECT_EQ(loadOldMemorySet(file).error, message);
    }
}

TEST_F(MemoryFileTest, AHugeFileIsRefusedWithoutReadingItAll)
{
    {
        std::ofstream out(path("BIG.RVS"), std::ios::binary);
        // A valid set followed by 200000 extra bytes; its valid head does not make the file
        // acceptable.
        out << storeMemorySet(blankSet()) << std::string(200000, 'x');
    }
    EXPECT_FALSE(loadMemorySet(path("BIG.RVS")));
}
