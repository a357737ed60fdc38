/*
 * Tests the Telnet layer that carries the radio's serial bytes. escapeData doubles IAC bytes on
 * the way out. ClientSession.feed splits incoming bytes into plain data and a reply to send back,
 * and along the way tracks the COM-PORT-OPTION negotiation and the serial settings the server
 * reports. Wire bytes are built from the codec's own constants. Commands cut across reads, one
 * byte or three bytes at a time, must give the same result as whole ones.
 */
#include "radiolink/telnet_codec.h"

#include <gtest/gtest.h>

using namespace ravtune::radiolink::telnet;

namespace {

// Each int becomes exactly one char, so 0xFF is the single byte 0xFF and not text.
std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (const int v : values)
        out += static_cast<char>(v);
    return out;
}

// The server's reply to one of our COM-PORT-OPTION settings: IAC SB 44 code+100 value IAC SE.
std::string serverSetting(int code, std::string value)
{
    // Adding kServerOffset turns our setting code into the server's reply code, so the baud-rate
    // setting 1 comes back under 101, as the malformed cases below use.
    return bytes({kIac, kSb, kComPortOption, code + kServerOffset}) + value + bytes({kIac, kSe});
}

}  // namespace

TEST(TelnetCodec, DataIsEscapedAndUnescapedBothWays)
{
    struct Case {
        std::string data;
        std::string wire;
    };
    // Only 0xFF is doubled. A NUL and the other command bytes 0xFE, 0xFB and 0xF0 pass through
    // unchanged when no IAC comes before them.
    const Case cases[] = {
        {"", ""},
        {"IF;", "IF;"},
        {std::string("IF;\0", 4), std::string("IF;\0", 4)},
        {bytes({0xFF}), bytes({0xFF, 0xFF})},
        {"a" + bytes({0xFF, 0xFF}) + "b", "a" + bytes({0xFF, 0xFF, 0xFF, 0xFF}) + "b"},
        {bytes({0xFE, 0xFB, 0xF0}), bytes({0xFE, 0xFB, 0xF0})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escapeData(c.data), c.wire);
        ClientSession whole;
        EXPECT_EQ(whole.feed(c.wire).data, c.data);
        // Byte by byte: an IAC at the end of one read and its pair at the start of the next.
        ClientSession split;
        // Data from every one-byte feed is joined, so a session that lost a pending IAC between
        // calls would show here as a wrong or extra byte.
        std::string got;
        for (const char b : c.wire)
            got += split.feed(std::string(1, b)).data;
        EXPECT_EQ(got, c.data);
    }
}

TEST(TelnetCodec, OpeningOffersComPortAndSetsTheRadiosLine)
{
    // The opening is WILL COM-PORT-OPTION and then four settings, each framed IAC SB 44 code value
    // IAC SE, with the baud rate as four big-endian bytes.
    const std::string expected =
        bytes({kIac, kWill, 44}) +
        bytes({kIac, kSb, 44, 1, 0x00, 0x00, 0x12, 0xC0, kIac, kSe}) +  // SET-BAUDRATE 4800
        bytes({kIac, kSb, 44, 2, 8, kIac, kSe}) +                        // SET-DATASIZE 8
        bytes({kIac, kSb, 44, 3, 1, kIac, kSe}) +                        // SET-PARITY none
        bytes({kIac, kSb, 44, 4, 2, kIac, kSe});                         // SET-STOPSIZE 2
    EXPECT_EQ(comPortOpening(), expected);
}

TEST(TelnetCodec, NegotiationAgreesToBinaryAndGoAheadAndRefusesTheRestOnce)
{
    struct Case {
        std::string from;      // what the server sends (after our opening)
        std::string answer;    // what we send back
        bool agreed, refused;  // COM-PORT-OPTION afterwards
        const char* why;
    };
    // Accepted options (binary both ways, go-ahead) are answered DO or WILL, and the rest DONT or
    // WONT. A repeated request gets no second answer. DO 44 after our WILL marks the option agreed
    // without a reply, and DONT 44 marks it refused.
    const Case cases[] = {
        {bytes({kIac, kDo, 44}), "", true, false, "DO COM-PORT acknowledges our WILL: no answer"},
        {bytes({kIac, kDont, 44}), "", false, true, "the server has no RFC 2217"},
        {bytes({kIac, kWill, 0}), bytes({kIac, kDo, 0}), false, false, "binary from the server"},
        {bytes({kIac, kDo, 0}), bytes({kIac, kWill, 0}), false, false, "binary to the server"},
        {bytes({kIac, kWill, 3, kIac, kWill, 3}), bytes({kIac, kDo, 3}), false, false, "go-ahead, repeated: once"},
        {bytes({kIac, kWill, 1}), bytes({kIac, kDont, 1}), false, false, "echo refused"},
        {bytes({kIac, kWill, 1, kIac, kWill, 1}), bytes({kIac, kDont, 1}), false, false, "refused once only"},
        {bytes({kIac, kDo, 24, kIac, kDo, 24}), bytes({kIac, kWont, 24}), false, false, "terminal type refused once"},
        {bytes({kIac, kDo, 34}), bytes({kIac, kWont, 34}), false, false, "line mode refused"},
        {bytes({kIac, kWont, 1}), "", false, false, "WONT for an option that is off: no answer"},
        {bytes({kIac, kWill, 0, kIac, kWont, 0}), bytes({kIac, kDo, 0, kIac, kDont, 0}), false, false,
         "binary taken back: acknowledged"},
        {bytes({kIac, kDo, 44, kIac, kDont, 44}), bytes({kIac, kWont, 44}), false, true,
         "COM-PORT taken back after it was agreed"},
        {bytes({kIac, 241, kIac, 249}), "", false, false, "NOP and go-ahead are ignored"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh session that has already been told of our WILL, so one case's
        // answers cannot suppress another's.
        ClientSession s;
        s.offeredComPort();
        const ClientSession::Output out = s.feed(c.from);
        EXPECT_EQ(out.reply, c.answer) << c.why;
        // Negotiation bytes must never leak into the data.
        EXPECT_EQ(out.data, "") << c.why;
        EXPECT_EQ(s.comPortAgreed(), c.agreed) << c.why;
        EXPECT_EQ(s.comPortRefused(), c.refused) << c.why;
    }
}

TEST(TelnetCodec, TheServersSettingsAreReadAndOtherSubnegotiationsSkipped)
{
    ClientSession s;
    s.offeredComPort();
    // The data bytes "ID", "0", "09" and ";" are interleaved with the DO acknowledgement, the four
    // setting replies, a modem-state notice and another option's subnegotiation. Only the data may
    // come out, in order.
    const std::string wire = "ID" + bytes({kIac, kDo, 44}) + serverSetting(1, bytes({0, 0, 0x12, 0xC0})) + "0" +
                             serverSetting(2, bytes({8})) + serverSetting(3, bytes({1})) +
                             bytes({kIac, kSb, 44, 107, 0x30, kIac, kSe}) +  // a modem-state notice
                             bytes({kIac, kSb, 24, 0, 'x', kIac, kSe}) +     // another option's
                             "09" + serverSetting(4, bytes({2})) + ";";
    std::string data;
    // Three-byte pieces put command boundaries inside reads. For example, the first piece is "ID"
    // plus the IAC of the DO.
    for (std::size_t cut = 0; cut < wire.size(); cut += 3)  // in pieces that split the commands
        data += s.feed(wire.substr(cut, 3)).data;
    EXPECT_EQ(data, "ID009;");
    // ASSERT stops the test here, because the four dereferences below need every optional to be
    // set.
    ASSERT_TRUE(s.settings().allReported());
    EXPECT_EQ(*s.settings().baud, 4800u);
    EXPECT_EQ(*s.settings().dataSize, 8u);
    EXPECT_EQ(*s.settings().parity, 1u);
    EXPECT_EQ(*s.settings().stopSize, 2u);
    EXPECT_TRUE(s.comPortAgreed());

    // A value with 0xFF in it comes doubled: 65535 baud.
    ClientSession t;
    // The value bytes 0,0,0xFF,0xFF,0xFF,0xFF un-double to 0,0,0xFF,0xFF, which is 0x0000FFFF.
    t.feed(serverSetting(1, bytes({0, 0, 0xFF, 0xFF, 0xFF, 0xFF})));
    EXPECT_EQ(t.settings().baud, 65535u);
}

TEST(TelnetCodec, MalformedSubnegotiationIsDroppedAndDataGoesOn)
{
    struct Case {
        std::string wire;
        std::string data;
        const char* why;
    };
    // Each bad subnegotiation is discarded whole, and the session resynchronises at IAC SE or at
    // the foreign command, so the following "FA;" still arrives as data. The 500-byte case exceeds
    // what the session will hold of one subnegotiation.
    const Case cases[] = {
        {bytes({kIac, kSb, 44, 101, 0, 0, kIac, 241}) + "FA;", "FA;", "a command inside: dropped"},
        {bytes({kIac, kSb, 44, 101, 0, kIac, kSe}) + "FA;", "FA;", "a baud rate cut short"},
        {bytes({kIac, kSb, kIac, kSe}) + "FA;", "FA;", "empty"},
        {bytes({kIac, kSb}) + std::string(500, 'x') + bytes({kIac, kSe}) + "FA;", "FA;", "over-long"},
    };
    for (const Case& c : cases) {
        ClientSession s;
        EXPECT_EQ(s.feed(c.wire).data, c.data) << c.why;
        // No setting may be taken from a dropped subnegotiation.
        EXPECT_FALSE(s.settings().baud) << c.why;
    }
}
