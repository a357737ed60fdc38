/*
 * Encodes what a Telnet client sends to ask for a serial line, and decodes what the server sends
 * back. feed() runs a byte-by-byte parser whose state lives in the session between calls, so a
 * command split across socket reads is still decoded. It passes data bytes out, hands
 * WILL/WONT/DO/DONT to negotiate(), and hands each completed subnegotiation to subnegotiation().
 * negotiate() keeps one state per option for each side and appends any answer to the output's
 * reply; subnegotiation() records the port settings the server confirms.
 */
#include "radiolink/telnet_codec.h"

namespace ravtune::radiolink::telnet {

namespace {

constexpr std::size_t kSubRoom = 64;  // longer subnegotiations are cut: none we read is near it

std::string command(unsigned char verb, unsigned char option)
{
    return {static_cast<char>(kIac), static_cast<char>(verb), static_cast<char>(option)};
}

// IAC SB COM-PORT-OPTION code value... IAC SE, the value's 0xFF bytes doubled.
std::string comPortCommand(unsigned char code, std::string_view value)
{
    std::string out{static_cast<char>(kIac), static_cast<char>(kSb), static_cast<char>(kComPortOption),
                    static_cast<char>(code)};
    // Escaping the value matters: a setting byte equal to 0xFF would otherwise be read as IAC.
    out += escapeData(value);
    out += static_cast<char>(kIac);
    out += static_cast<char>(kSe);
    return out;
}

std::string oneByte(unsigned value)
{
    return std::string(1, static_cast<char>(value));
}

}  // namespace

std::string escapeData(std::string_view data)
{
    std::string out;
    out.reserve(data.size());
    for (const char c : data) {
        out += c;
        if (static_cast<unsigned char>(c) == kIac)
            out += c;
    }
    return out;
}

std::string comPortOpening()
{
    constexpr std::uint32_t baud = 4800;
    // Most significant byte first: 4800 is 0x000012C0, sent as 00 00 12 C0.
    const std::string baudBytes{static_cast<char>(baud >> 24), static_cast<char>((baud >> 16) & 0xFF),
                                static_cast<char>((baud >> 8) & 0xFF), static_cast<char>(baud & 0xFF)};
    return command(kWill, kComPortOption) + comPortCommand(kSetBaudrate, baudBytes) +
           comPortCommand(kSetDatasize, oneByte(8)) + comPortCommand(kSetParity, oneByte(kParityNone)) +
           comPortCommand(kSetStopsize, oneByte(kStopsizeTwo));
}

bool ClientSession::agreeable(unsigned char option)
{
    return option == kBinary || option == kSuppressGoAhead;
}

ClientSession::Output ClientSession::feed(std::string_view bytes)
{
    Output out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        switch (parse_) {
        case Parse::Data:
            // An IAC at the end of one call leaves parse_ at Iac, and the next call goes on from
            // there.
            if (b == kIac)
                parse_ = Parse::Iac;
            else
                out.data += c;
            break;
        case Parse::Iac:
            if (b == kIac) {
                out.data += c;
                parse_ = Parse::Data;
            } else if (b == kWill || b == kWont || b == kDo || b == kDont) {
                verb_ = b;
                parse_ = Parse::Option;
            } else if (b == kSb) {
                sub_.clear();
                parse_ = Parse::Sub;
            } else {
                // NOP, go-ahead, data mark, break...: nothing for a serial line's client.
                parse_ = Parse::Data;
            }
            break;
        case Parse::Option:
            negotiate(verb_, b, out.reply);
            parse_ = Parse::Data;
            break;
        case Parse::Sub:
            // Bytes past kSubRoom are dropped while the parser still waits for IAC SE, so an
            // over-long subnegotiation cannot grow sub_ without bound.
            if (b == kIac)
                parse_ = Parse::SubIac;
            else if (sub_.size() < kSubRoom)
                sub_ += c;
            break;
        case Parse::SubIac:
            if (b == kIac) {
                // IAC IAC inside a subnegotiation is one 0xFF of its value.
                if (sub_.size() < kSubRoom)
                    sub_ += c;
                parse_ = Parse::Sub;
            } else {
                // IAC SE ends it; any other command there is malformed and the
                // subnegotiation is dropped unread.
                if (b == kSe)
                    subnegotiation();
                parse_ = Parse::Data;
            }
            break;
        }
    }
    return out;
}

void ClientSession::negotiate(unsigned char verb, unsigned char option, std::string& reply)
{
    // Every option byte 0-255 indexes the 256-entry state tables, so no option is out of range.
    State& him = him_[option];
    State& us = us_[option];
    switch (verb) {
    case kWill:  // the server offers to do the option
        // Answering only a change of state is what stops a loop: a repeated WILL for an option
        // already agreed or refused gets no reply.
        if (him == State::Yes || him == State::Refused)
            return;
        him = agreeable(option) ? State::Yes : State::Refused;
        reply += command(him == State::Yes ? kDo : kDont, option);
        return;
    case kWont:
        // DONT acknowledges the server's withdrawal only when the option was on; a WONT for an
        // option already off is left unanswered.
        if (him == State::Yes)
            reply += command(kDont, option);
        him = State::No;
        return;
    case kDo:  // the server asks us to do the option
        if (us == State::Yes || us == State::Refused)
            return;
        if (us == State::Offered) {
            us = State::Yes;  // the acknowledgement of our WILL: not answered
            return;
        }
        // COM-PORT-OPTION is accepted when the server asks first, though agreeable() does not
        // allow it.
        us = agreeable(option) || option == kComPortOption ? State::Yes : State::Refused;
        reply += command(us == State::Yes ? kWill : kWont, option);
        return;
    case kDont:
        // The flag stays set: a later DO makes the option Yes again but does not clear
        // comPortRefused_.
        if (option == kComPortOption && (us == State::Offered || us == State::Yes))
            comPortRefused_ = true;
        if (us == State::Yes)
            reply += command(kWont, option);
        us = State::No;
        return;
    default:
        return;
    }
}

void ClientSession::subnegotiation()
{
    // Needs the option byte, a code and at least one value byte, so byte(0) below always has a
    // byte to read.
    if (sub_.size() < 3 || static_cast<unsigned char>(sub_[0]) != kComPortOption)
        return;
    const auto code = static_cast<unsigned char>(sub_[1]);
    // Codes up to 100 are the client's own commands, not the server's answers, and are ignored.
    if (code <= kServerOffset)
        return;
    const std::string_view value = std::string_view(sub_).substr(2);
    const auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(value[i])); };
    switch (code - kServerOffset) {
    case kSetBaudrate:
        // A baud reply shorter than four bytes leaves baud unset, so allReported() stays false.
        if (value.size() >= 4)
            settings_.baud = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
        break;
    case kSetDatasize:
        settings_.dataSize = byte(0);
        break;
    case kSetParity:
        settings_.parity = byte(0);
        break;
    case kSetStopsize:
        settings_.stopSize = byte(0);
        break;
    default:
        // Line-state and modem-state notices, flow-control suspends: nothing to do with them.
        break;
    }
}

}  // namespace ravtune::radiolink::telnet
