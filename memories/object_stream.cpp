/*
 * Writes little-endian 16-bit numbers, bytes and fixed-room strings onto a growing byte string,
 * and reads them back from a view with a cursor. Every reader method goes through take, which
 * checks the bytes left. fail keeps only the first message, so after one failure every later read
 * returns zero or empty and the first cause stays reported.
 */
#include "memories/object_stream.h"

namespace ravtune::memories {

void StreamWriter::putUint16(std::uint16_t value)
{
    bytes_ += static_cast<char>(value & 0xFF);
    bytes_ += static_cast<char>((value >> 8) & 0xFF);
}

void StreamWriter::putInt16(std::int16_t value)
{
    putUint16(static_cast<std::uint16_t>(value));
}

void StreamWriter::putByte(std::uint8_t value)
{
    bytes_ += static_cast<char>(value);
}

void StreamWriter::putString(std::string_view text, std::size_t room)
{
    // Text longer than the room is cut to it: "abcdef" in room 4 writes 4 then "abcd", while "ab"
    // in room 4 writes 2, "ab" and two zero bytes.
    const std::size_t n = text.size() < room ? text.size() : room;
    putByte(static_cast<std::uint8_t>(n));
    bytes_.append(text.substr(0, n));
    bytes_.append(room - n, '\0');
}

bool StreamReader::take(std::size_t n)
{
    if (!ok())
        return false;
    // Subtracting first cannot overflow as pos_ + n could, and pos_ never passes the size because
    // it only advances after a successful take.
    if (bytes_.size() - pos_ < n) {
        fail("the file ends early, at byte " + std::to_string(bytes_.size()));
        return false;
    }
    return true;
}

void StreamReader::fail(std::string message)
{
    if (ok())
        error_ = std::move(message);
}

std::uint16_t StreamReader::getUint16()
{
    if (!take(2))
        return 0;
    const auto lo = static_cast<unsigned char>(bytes_[pos_]);
    const auto hi = static_cast<unsigned char>(bytes_[pos_ + 1]);
    pos_ += 2;
    // Low byte first: bytes 0x34 then 0x12 give 0x1234.
    return static_cast<std::uint16_t>(lo | (hi << 8));
}

std::int16_t StreamReader::getInt16()
{
    // The same two bytes reinterpreted, so 0xFFFF reads as -1.
    return static_cast<std::int16_t>(getUint16());
}

std::uint8_t StreamReader::getByte()
{
    if (!take(1))
        return 0;
    return static_cast<std::uint8_t>(bytes_[pos_++]);
}

std::string StreamReader::getString(std::size_t room)
{
    // The length byte's offset, kept for the message because getByte moves the cursor.
    const std::size_t at = pos_;
    const std::uint8_t length = getByte();
    if (!ok())
        return {};
    if (length > room) {
        fail("a text at byte " + std::to_string(at) + " claims " + std::to_string(length) +
             " characters where there is room for " + std::to_string(room));
        return {};
    }
    // The whole room is consumed, not just the length, so the next field starts after the padding.
    if (!take(room))
        return {};
    std::string text(bytes_.substr(pos_, length));
    pos_ += room;
    return text;
}

}  // namespace ravtune::memories
