// Reading the settings for the frame and for the configuration dialog, and storing the dialog.
#include "windows/configuration.h"

#include "test_support.h"

#include "radiolink/radio_model.h"

#include <gtest/gtest.h>

using namespace ravtune;
using namespace ravtune::windows;
using Country = ConfigurationForm::Country;
using Rtty = ConfigurationForm::Rtty;

// Each of the three profiles holds no readable ravtune keys: an empty text, the key under another
// section, and a file of stray bytes, an unclosed section header and bare equals signs. Each must
// come back with the same frame defaults, so the parser neither fails nor borrows keys from other
// sections.
TEST(ReadConfiguration, MissingKeysGiveTheFrameDefaults)
{
    for (const char* text : {"", "[other]\ncomm port=COM2\n", "\x01\x02garbage\n[ravtune\n=\n==x\n"}) {
        const Configuration c = readConfiguration(Profile::fromText(text), radiolink::radioModelFor(9), 0);
        EXPECT_EQ(c.commPort, "ERRP") << text;  // upper-cased like any port name
        EXPECT_EQ(c.memoryFile, "FAULTIED.MRV");
        EXPECT_EQ(c.utcOffset, 0);
        EXPECT_EQ(c.country, "err");
        EXPECT_EQ(c.rttyOffset, 0);
        EXPECT_FALSE(c.fastLink);
    }
}

// Section and key names match regardless of case, and the port is upper-cased. Other values keep
// their case but are cut to their field's length: the memory file to 12 characters
// ("VERYLONGNAME.RVS" becomes "VERYLONGNAME") and the country to 3 ("canada" becomes "can").
TEST(ReadConfiguration, KeysMatchWithoutCaseAndValuesAreCutToTheirRoom)
{
    const Profile p = Profile::fromText(
        "[RAVTUNE]\nComm Port=com2\nLOAD MEMORIES=VERYLONGNAME.RVS\nutc OFFSET=-10\nCountry=canada\n");
    const Configuration c = readConfiguration(p, radiolink::radioModelFor(4), 0);
    EXPECT_EQ(c.commPort, "COM2");
    EXPECT_EQ(c.memoryFile, "VERYLONGNAME");
    EXPECT_EQ(c.utcOffset, -10);
    EXPECT_EQ(c.country, "can");
}

// As the cases show, the text is cut to three characters before it must read wholly as a number,
// with an optional sign and leading spaces. So "-10x" reads as -10 because the x lies past the
// third character, while "5x" and "x5" read as 0. "autox" shrinks to "aut", which is neither a
// number nor the auto word.
TEST(ReadConfiguration, UtcOffsetThatIsNotANumberReadsAsZero)
{
    const struct {
        const char* stored;
        int hours;
    } cases[] = {{"-6", -6}, {"5", 5}, {" 3", 3}, {"+2", 2}, {"x5", 0}, {"5x", 0}, {"", 0}, {"-", 0},
                 {"-10x", -10}, {"autox", 0}, {"aut", 0}};
    for (const auto& c : cases) {
        const Profile p = Profile::fromText(std::string("[ravtune]\nUTC offset=") + c.stored + "\n");
        EXPECT_EQ(readConfiguration(p, radiolink::radioModelFor(9), 0).utcOffset, UtcOffset(c.hours)) << c.stored;
    }
}

// Only the whole word auto, in any case, gives UtcOffset::automatic() instead of a number of
// hours; "autox" and "aut" in the previous test read as 0.
TEST(ReadConfiguration, UtcOffsetAutoIsTheComputersZone)
{
    for (const char* stored : {"auto", "AUTO", "Auto"}) {
        const Profile p = Profile::fromText(std::string("[ravtune]\nUTC offset=") + stored + "\n");
        EXPECT_EQ(readConfiguration(p, radiolink::radioModelFor(9), 0).utcOffset, UtcOffset::automatic()) << stored;
    }
}

// Each named value gives one offset on model 9 and another on model 3, and the two columns differ
// by 2110 in every named case: MARK 0/2110, SPACE 170/2280, HALF 90/2200, CARRIER -2110/0. A value
// that names nothing returns the offset the caller passed in.
TEST(ReadConfiguration, RttyOffsetFollowsTheValueAndTheModel)
{
    const struct {
        const char* stored;
        int ts850;
        int other;
    } cases[] = {
        {"MARK", 0, 2110}, {"SPACE", 170, 2280}, {"HALF", 90, 2200}, {"CARRIER", -2110, 0},
        {"", 0, 0},
        // A hand-typed lower-case value matches nothing and keeps the offset the frame had.
        {"mark", 555, 555}, {"errp", 555, 555},
    };
    for (const auto& c : cases) {
        const Profile p = Profile::fromText(std::string("[ravtune]\nrtty_freq=") + c.stored + "\n");
        // The third argument, 555, is the frame's current offset; it comes back untouched for
        // unmatched values, so a bad value does not wipe the offset.
        EXPECT_EQ(readConfiguration(p, radiolink::radioModelFor(9), 555).rttyOffset, c.ts850) << c.stored;
        EXPECT_EQ(readConfiguration(p, radiolink::radioModelFor(3), 555).rttyOffset, c.other) << c.stored;
    }
}

// The value must read wholly as a non-zero number: " 1" passes despite its leading space, while
// "1x", "yes" and "on" do not. The frame reader and the dialog reader must agree on every case.
TEST(ReadConfiguration, FastLinkIsOnOnlyForANonZeroNumber)
{
    const struct {
        const char* stored;
        bool on;
    } cases[] = {{"1", true}, {" 1", true}, {"0", false}, {"", false}, {"yes", false}, {"on", false}, {"1x", false}};
    for (const auto& c : cases) {
        const Profile p = Profile::fromText(std::string("[ravtune]\nFast Link=") + c.stored + "\n");
        EXPECT_EQ(readConfiguration(p, radiolink::radioModelFor(9), 0).fastLink, c.on) << c.stored;
        EXPECT_EQ(readConfigurationForm(p).fastLink, c.on) << c.stored;
    }
    // The key belongs to the ravtune section only.
    EXPECT_FALSE(readConfiguration(Profile::fromText("[other]\nfast link=1\n"), radiolink::radioModelFor(9), 0).fastLink);
}

// The dialog's defaults differ from the frame's on the same empty profile. Here it is COM1 with
// button 1, DEFAULT.RVS, auto, USA and Mark, where readConfiguration gives ERRP, FAULTIED.MRV, 0
// and err.
TEST(ConfigurationForm, MissingKeysShowTheDialogDefaults)
{
    const ConfigurationForm f = readConfigurationForm(Profile::fromText(""));
    EXPECT_EQ(f.portText, "COM1");
    EXPECT_EQ(f.port, 1);
    EXPECT_EQ(f.memoryFile, "DEFAULT.RVS");
    EXPECT_EQ(f.utcOffset, "auto") << "a new profile follows the computer's time zone";
    EXPECT_EQ(f.country, Country::Usa);
    EXPECT_EQ(f.rtty, Rtty::Mark);
    EXPECT_FALSE(f.fastLink);
}

// The port button is the number after COM, matched in any case, so "com3" chooses 3. Country and
// RTTY names also match in any case ("Can", "space"). A stored value that fits no button gives 0
// or None, and the dialog shows nothing chosen in that group.
TEST(ConfigurationForm, StoredValuesChooseTheButtons)
{
    const struct {
        const char* port;
        int button;
        const char* country;
        Country shown;
        const char* rtty;
        Rtty rttyShown;
    } cases[] = {
        {"com3", 3, "can", Country::Canada, "space", Rtty::Space},
        {"COM4", 4, "USA", Country::Usa, "HALF", Rtty::Half},
        {"COM2", 2, "Can", Country::Canada, "CARRIER", Rtty::Carrier},
        // Values matching no button leave the group with nothing chosen.
        {"COM9", 0, "GBR", Country::None, "XYZ", Rtty::None},
        {"tty", 0, "", Country::None, "", Rtty::None},
        // The marker itself, stored by hand, reads as missing.
        {"errp", 1, "err", Country::Usa, "twerrps", Rtty::Mark},
    };
    for (const auto& c : cases) {
        const Profile p = Profile::fromText(std::string("[ravtune]\ncomm port=") + c.port + "\ncountry=" + c.country +
                                            "\nrtty_freq=" + c.rtty + "\n");
        const ConfigurationForm f = readConfigurationForm(p);
        EXPECT_EQ(f.port, c.button) << c.port;
        EXPECT_EQ(f.country, c.shown) << c.country;
        EXPECT_EQ(f.rtty, c.rttyShown) << c.rtty;
    }
}

// This is a round trip through the file. The writer cuts the memory file to 12 characters, cuts
// the offset text to 3 and upper-cases the country code. A new Profile on the same path then shows
// what the frame will read.
TEST(ConfigurationForm, WritesEveryKeyAndReadsBackAsTheFrameSeesIt)
{
    wintest::TempDir dir;
    // In a fresh temporary directory, readConfigurationForm gives the dialog defaults, which the
    // lines below then change.
    Profile p(dir.file("RAVTUNE.INI"));
    ConfigurationForm f = readConfigurationForm(p);
    f.port = 3;
    // These are eighteen characters; only the first 12, "LONGER-THAN-", reach the file.
    f.memoryFile = "LONGER-THAN-12.RVS";
    f.utcOffset = "-10x";  // stored as typed, cut to 3
    f.country = Country::Canada;
    f.rtty = Rtty::Carrier;
    f.fastLink = true;
    std::string error;
    ASSERT_TRUE(writeConfigurationForm(p, f, &error)) << error;

    // A second Profile opened on the same path reads the file again, so these checks see what was
    // written rather than p's own copy.
    const Profile reread(dir.file("RAVTUNE.INI"));
    EXPECT_EQ(reread.find("ravtune", "comm port").value_or(""), "COM3");
    EXPECT_EQ(reread.find("ravtune", "load memories").value_or(""), "LONGER-THAN-");
    EXPECT_EQ(reread.find("ravtune", "UTC offset").value_or(""), "-10");
    EXPECT_EQ(reread.find("ravtune", "country").value_or(""), "CAN");
    EXPECT_EQ(reread.find("ravtune", "rtty_freq").value_or(""), "CARRIER");
    EXPECT_EQ(reread.find("ravtune", "fast link").value_or(""), "1");
    // CARRIER becomes -2110 on model 9, as in the RTTY test.
    const Configuration c = readConfiguration(reread, radiolink::radioModelFor(9), 0);
    EXPECT_EQ(c.utcOffset, -10);
    EXPECT_EQ(c.rttyOffset, -2110);
    EXPECT_TRUE(c.fastLink);

    // "auto" is stored whole, and read back as the computer's zone.
    f.utcOffset = "auto";
    // auto has four characters yet is stored whole, unlike "-10x" above, and both readers show it
    // as the automatic zone again.
    ASSERT_TRUE(writeConfigurationForm(p, f, &error)) << error;
    EXPECT_EQ(Profile(dir.file("RAVTUNE.INI")).find("ravtune", "UTC offset").value_or(""), "auto");
    EXPECT_EQ(readConfiguration(Profile(dir.file("RAVTUNE.INI")), radiolink::radioModelFor(9), 0).utcOffset, UtcOffset::automatic());
    EXPECT_EQ(readConfigurationForm(Profile(dir.file("RAVTUNE.INI"))).utcOffset, "auto");

    // Switched off again, the key stays and says so.
    f.fastLink = false;
    ASSERT_TRUE(writeConfigurationForm(p, f, &error)) << error;
    const Profile off(dir.file("RAVTUNE.INI"));
    // The key is written as "0", which the frame reads as off, just as a missing key would be.
    EXPECT_EQ(off.find("ravtune", "fast link").value_or(""), "0");
    EXPECT_FALSE(readConfiguration(off, radiolink::radioModelFor(9), 0).fastLink);
}

// A profile with a port but no country shows Country::Usa in the dialog. Writing the form
// unchanged therefore adds country=USA. A null error pointer is accepted.
TEST(ConfigurationForm, ProfileWithoutCountryGetsUsaOnOk)
{
    wintest::TempDir dir;
    wintest::writeFile(dir.file("RAVTUNE.INI"), "[ravtune]\ncomm port=COM2\n");
    Profile p(dir.file("RAVTUNE.INI"));
    ASSERT_TRUE(writeConfigurationForm(p, readConfigurationForm(p), nullptr));
    EXPECT_EQ(Profile(dir.file("RAVTUNE.INI")).find("ravtune", "country").value_or(""), "USA");
}

// When no button matched on reading, an unchanged save keeps what was stored. The port text tty
// comes back upper-cased as TTY, while GBR and odd stay exactly as they were because their groups
// had nothing chosen.
TEST(ConfigurationForm, NothingChosenKeepsThePortTextAndLeavesOtherGroupsAlone)
{
    wintest::TempDir dir;
    wintest::writeFile(dir.file("RAVTUNE.INI"), "[ravtune]\ncomm port=tty\ncountry=GBR\nrtty_freq=odd\n");
    Profile p(dir.file("RAVTUNE.INI"));
    const ConfigurationForm f = readConfigurationForm(p);
    ASSERT_TRUE(writeConfigurationForm(p, f, nullptr));
    const Profile reread(dir.file("RAVTUNE.INI"));
    EXPECT_EQ(reread.find("ravtune", "comm port").value_or(""), "TTY");
    EXPECT_EQ(reread.find("ravtune", "country").value_or(""), "GBR");
    EXPECT_EQ(reread.find("ravtune", "rtty_freq").value_or(""), "odd");
}

// The profile points into a subdirectory that is never created, so the save fails. The function
// returns false and writes a message naming the file into the error string.
TEST(ConfigurationForm, FailedSaveIsReportedWithTheFileName)
{
    wintest::TempDir dir;
    Profile p(dir.file("missing-dir/RAVTUNE.INI"));
    std::string error;
    EXPECT_FALSE(writeConfigurationForm(p, readConfigurationForm(p), &error));
    EXPECT_NE(error.find("RAVTUNE.INI"), std::string::npos) << error;
}

// followUpAfterDialog tells the frame what to do once a dialog closes. Every accepted command in
// the table rereads the configuration; 714 also copies the country to the tuning window, and 717
// copies the RTTY offset. A dialog that was not accepted asks for nothing.
TEST(ConfigurationFollowUp, OnlyOkRereadsAndOnlyItsOwnCommandsPushToTheTuningWindow)
{
    const struct {
        int command;
        bool accepted;
        ConfigurationFollowUp expected;
    } cases[] = {
        {711, true, {true, false, false}}, {712, true, {true, false, false}}, {713, true, {true, false, false}},
        {714, true, {true, true, false}},  {717, true, {true, false, true}},  {714, false, {false, false, false}},
        {717, false, {false, false, false}},
    };
    for (const auto& c : cases) {
        const ConfigurationFollowUp f = followUpAfterDialog(c.command, c.accepted);
        EXPECT_EQ(f.rereadConfiguration, c.expected.rereadConfiguration) << c.command;
        EXPECT_EQ(f.copyCountryToTuning, c.expected.copyCountryToTuning) << c.command;
        EXPECT_EQ(f.copyRttyOffsetToTuning, c.expected.copyRttyOffsetToTuning) << c.command;
    }
}

TEST(ReadConfiguration, SharingIsOffUnlessAPortIsGivenAndListensOnLoopbackByDefault)
{
    const struct {
        const char* text;
        int port;
        const char* address;
    } cases[] = {
        {"[ravtune]\ncomm port=COM1\n", 0, "127.0.0.1"},
        {"[ravtune]\nrigctld port=4532\n", 4532, "127.0.0.1"},
        {"[ravtune]\nrigctld port=0\nrigctld address=0.0.0.0\n", 0, "0.0.0.0"},
        {"[ravtune]\nrigctld port=65536\n", 0, "127.0.0.1"},
        {"[ravtune]\nrigctld port=45x\n", 0, "127.0.0.1"},
        {"[ravtune]\nrigctld port=-4532\n", 0, "127.0.0.1"},
        {"[ravtune]\nrigctld port=4600\nrigctld address=192.0.2.7\n", 4600, "192.0.2.7"},
        {"[ravtune]\nrigctld port=4600\nrigctld address=\n", 4600, "127.0.0.1"},
    };
    for (const auto& c : cases) {
        const Configuration conf = readConfiguration(Profile::fromText(c.text), ravtune::radiolink::radioModelFor(9), 0);
        EXPECT_EQ(conf.rigctldPort, c.port) << c.text;
        EXPECT_EQ(conf.rigctldAddress, c.address) << c.text;
    }
    for (const char* loopback : {"127.0.0.1", "127.1.2.3", "::1", "localhost"})
        EXPECT_TRUE(isLoopbackAddress(loopback)) << loopback;
    for (const char* open : {"0.0.0.0", "192.0.2.7", "::", "1270.0.0.1x"})
        EXPECT_FALSE(isLoopbackAddress(open)) << open;
}

// The device text is stored under the port's name in the ports section. It must name a host
// without spaces and a TCP port from 1 to 65535, and a refusal returns false with a reason in the
// error string. In the refused cases, the fast link flag set on the form never reaches the profile
// either.
TEST(ConfigurationForm, NetworkDevicesAreStoredAndMalformedOnesRefusedWithTheReason)
{
    struct Case {
        const char* device;
        const char* says;  // empty: stored as typed
    };
    const Case cases[] = {
        {"rfc2217://shack-pi:3001", ""},
        {"tcp://192.168.1.20:3002", ""},
        {"rfc2217://shack-pi", "names no TCP port"},
        {"tcp://:3002", "names no host"},
        {"tcp://bad host:3002", "is not a host name or address"},
        {"tcp://shack-pi:70000", "not a number from 1 to 65535"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh directory and file, so a device stored by one case cannot be seen
        // by the next.
        wintest::TempDir dir;
        wintest::writeFile(dir.file("RAVTUNE.INI"), "[ravtune]\ncomm port=COM1\n[ports]\nCOM1=/dev/ttyUSB0\n");
        Profile p(dir.file("RAVTUNE.INI"));
        ConfigurationForm f = readConfigurationForm(p);
        f.portDevice = c.device;
        f.fastLink = true;
        std::string error;
        const bool stored = writeConfigurationForm(p, f, &error);
        const Profile reread(dir.file("RAVTUNE.INI"));
        if (*c.says == '\0') {
            EXPECT_TRUE(stored) << c.device << ": " << error;
            EXPECT_EQ(reread.find("ports", "COM1").value_or(""), c.device);
        } else {
            EXPECT_FALSE(stored) << c.device;
            EXPECT_NE(error.find(c.says), std::string::npos) << c.device << ": " << error;
            // Nothing of the form is stored, in the file or in the profile in use.
            EXPECT_EQ(reread.find("ports", "COM1").value_or(""), "/dev/ttyUSB0") << c.device;
            EXPECT_EQ(p.find("ports", "COM1").value_or(""), "/dev/ttyUSB0") << c.device;
            EXPECT_FALSE(p.find("ravtune", "fast link")) << c.device;
        }
    }
}

// Only recognised rates are taken: 9600, 1200 and 115200 pass, while 9601 and fast fall back to
// 4800. There are two stop bits at 1200 and 4800 and one at 9600 and 115200. Handshake needs the
// value 1, so "yes" leaves it off.
TEST(ReadConfiguration, LineSpeedAndFraming)
{
    const struct {
        const char* ini;
        int baud;
        int stopBits;
        bool handshake;
        const char* description;
    } cases[] = {
        {"", 4800, 2, false, "4800 baud, 8 data bits, no parity, 2 stop bits (8N2)"},
        {"[ravtune]\nbaud=9600\n", 9600, 1, false, "9600 baud, 8 data bits, no parity, 1 stop bit (8N1)"},
        {"[ravtune]\nbaud=1200\nhandshake=1\n", 1200, 2, true,
         "1200 baud, 8 data bits, no parity, 2 stop bits (8N2), RTS/CTS handshake"},
        {"[ravtune]\nbaud=115200\n", 115200, 1, false, "115200 baud, 8 data bits, no parity, 1 stop bit (8N1)"},
        {"[ravtune]\nbaud=9601\nhandshake=yes\n", 4800, 2, false, "4800 baud, 8 data bits, no parity, 2 stop bits (8N2)"},
        {"[ravtune]\nbaud=fast\n", 4800, 2, false, "4800 baud, 8 data bits, no parity, 2 stop bits (8N2)"},
    };
    for (const auto& c : cases) {
        const Configuration conf = readConfiguration(Profile::fromText(c.ini), radiolink::radioModelFor(9), 0);
        EXPECT_EQ(conf.line.baud, c.baud) << c.ini;
        EXPECT_EQ(conf.line.stopBits(), c.stopBits) << c.ini;
        EXPECT_EQ(conf.line.hardwareHandshake, c.handshake) << c.ini;
        EXPECT_EQ(conf.line.description(), c.description) << c.ini;
    }
    // A byte: start, 8 data and the stop bits.
    EXPECT_DOUBLE_EQ((radiolink::LineSpeed{4800, false}.byteMs()), 11.0 * 1000.0 / 4800.0);
    EXPECT_DOUBLE_EQ((radiolink::LineSpeed{9600, true}.byteMs()), 10.0 * 1000.0 / 9600.0);
}
