#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ravtune::memories {

// Writes the object stream's primitives: 16-bit little-endian numbers, bytes and
// short strings (a length byte, then the full room, unused room zero).
class StreamWriter {
public:
    void putInt16(std::int16_t value);
    void putUint16(std::uint16_t value);
    void putByte(std::uint8_t value);
    void putString(std::string_view text, std::size_t room);
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Reads the same primitives from a byte range. Every read checks the bytes left;
// after the first failure the reader stays failed and reads give zero or empty.
class StreamReader {
public:
    explicit StreamReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint16_t getUint16();
    std::int16_t getInt16();
    std::uint8_t getByte();
    // A short string of the given room; a length byte above the room fails the read.
    std::string getString(std::size_t room);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    void fail(std::string message);
    std::size_t offset() const { return pos_; }

private:
    bool take(std::size_t n);
    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace ravtune::memories
