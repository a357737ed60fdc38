#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ravtune::radiolink::telnet {

// Telnet (RFC 854) bytes and the COM-PORT-OPTION (RFC 2217) client side, as pure
// functions over bytes: the network port feeds what the socket gives and sends what
// comes back; nothing here touches a socket.
inline constexpr unsigned char kIac = 255;
inline constexpr unsigned char kDont = 254;
inline constexpr unsigned char kDo = 253;
inline constexpr unsigned char kWont = 252;
inline constexpr unsigned char kWill = 251;
inline constexpr unsigned char kSb = 250;
inline constexpr unsigned char kSe = 240;

inline constexpr unsigned char kBinary = 0;
inline constexpr unsigned char kSuppressGoAhead = 3;
inline constexpr unsigned char kComPortOption = 44;

// COM-PORT-OPTION commands, client to server; the server answers each with the code plus 100.
inline constexpr unsigned char kSetBaudrate = 1;
inline constexpr unsigned char kSetDatasize = 2;
inline constexpr unsigned char kSetParity = 3;
inline constexpr unsigned char kSetStopsize = 4;
inline constexpr unsigned char kServerOffset = 100;
inline constexpr unsigned char kParityNone = 1;
inline constexpr unsigned char kStopsizeTwo = 2;

// Data bytes as they go on a Telnet connection: every 0xFF doubled.
std::string escapeData(std::string_view data);

// What the client sends first: it will do COM-PORT-OPTION, and asks for the radios'
// line, 4800 baud, 8 data bits, no parity, 2 stop bits.
std::string comPortOpening();

// The far port's settings as the server reported them back.
struct PortSettings {
    std::optional<std::uint32_t> baud;
    std::optional<unsigned> dataSize;
    std::optional<unsigned> parity;
    std::optional<unsigned> stopSize;
    // True once the server has confirmed every setting comPortOpening() asked for.
    bool allReported() const { return baud && dataSize && parity && stopSize; }
};

// The client's side of the option negotiation and the decoder of what the server sends.
// Binary transmission and suppress-go-ahead are agreed to both ways (they keep the line
// 8-bit clean), COM-PORT-OPTION is offered by us; every other option is refused with
// DONT/WONT once, and never answered again while it stays refused (no negotiation loop).
class ClientSession {
public:
    struct Output {
        std::string data;   // the data bytes, unescaped
        std::string reply;  // negotiation answers to send back, already encoded
    };

    // Call once with comPortOpening() sent: COM-PORT-OPTION is then ours-requested, so
    // the server's DO is an acknowledgement, not a request to be answered.
    void offeredComPort() { us_[kComPortOption] = State::Offered; }

    Output feed(std::string_view bytes);

    // The server agreed to COM-PORT-OPTION (DO), or refused it (DONT).
    bool comPortAgreed() const { return us_[kComPortOption] == State::Yes; }
    bool comPortRefused() const { return comPortRefused_; }
    const PortSettings& settings() const { return settings_; }

private:
    // Offered: we sent WILL and wait for the answer; Refused: we said no once and stay quiet.
    enum class State : unsigned char { No, Yes, Offered, Refused };
    enum class Parse : unsigned char { Data, Iac, Option, Sub, SubIac };

    void negotiate(unsigned char verb, unsigned char option, std::string& reply);
    void subnegotiation();

    static bool agreeable(unsigned char option);

    Parse parse_ = Parse::Data;
    unsigned char verb_ = 0;
    std::string sub_;  // the bytes between IAC SB and IAC SE, unescaped (capped)
    State us_[256] = {};
    State him_[256] = {};
    bool comPortRefused_ = false;
    PortSettings settings_;
};

}  // namespace ravtune::radiolink::telnet
