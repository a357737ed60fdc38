/*
 * Handles the text side of CSV interchange. parseCsv is a single pass over the bytes: it collects
 * fields into records and counts lines for messages. csvLine writes one record back. The remaining
 * functions move text between UTF-8, one byte per character (Latin-1) and Windows-1252.
 * bytesFromUtf8 expects text that isUtf8 accepts; other text can go through utf8FromWindows1252
 * first.
 */
#include "interchange/csv_text.h"

namespace ravtune::interchange {

std::optional<std::vector<CsvRecord>> parseCsv(std::string_view text, std::string* error)
{
    std::vector<CsvRecord> records;
    CsvRecord current;
    std::string field;
    // Counts each line break outside quotes once, with CR LF as one break, and each LF inside
    // quotes, so messages name the line where the trouble is.
    int line = 1;
    bool quoted = false;       // inside a quoted field
    bool afterQuote = false;   // a quoted field has just closed
    // Set by the first character of a line that is not a line break. A line holding only ","
    // therefore gives a record of two empty fields, while an empty line gives none.
    bool recordStarted = false;
    // Lets a quote that is never closed be reported at the line where it opened, not at the end of
    // the text.
    int quoteLine = 1;         // where the open quoted field began
    current.line = 1;

    auto endField = [&] {
        current.fields.push_back(std::move(field));
        field.clear();
        afterQuote = false;
    };
    // The last field is pushed here, since no comma follows it: "a,b" gives two fields.
    auto endRecord = [&] {
        if (recordStarted) {
            endField();
            records.push_back(std::move(current));
        }
        current = CsvRecord{};
        recordStarted = false;
        afterQuote = false;
    };
    auto fail = [&](const std::string& why) {
        if (error)
            *error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Inside quotes, commas and line breaks are field text, and "" stands for one quote
        // character.
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                // Only LF advances the count, so a CR LF inside a quoted field counts as one line.
                if (c == '\n')
                    ++line;
                field += c;
            }
            continue;
        }
        // Skipping the CR of a CR LF lets the LF end the record once. A CR on its own ends a
        // record too.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;  // the LF ends the record
        if (c == '\n' || c == '\r') {
            endRecord();
            ++line;
            current.line = line;
            continue;
        }
        if (!recordStarted) {
            recordStarted = true;
            current.line = line;
        }
        if (c == ',') {
            endField();
            continue;
        }
        // Refuses text such as `"ab"c`, while `"ab",` and `"ab"` followed by a line break are
        // fine.
        if (afterQuote)
            return fail("a character follows the closing quote of a field");
        // A quote opens a field only at its start. In a"b, the quote is kept as a plain character.
        if (c == '"' && field.empty()) {
            quoted = true;
            quoteLine = line;
            continue;
        }
        field += c;
    }
    if (quoted) {
        line = quoteLine;
        return fail("a quoted field is not closed");
    }
    // Flushes a final record that has no line break after it.
    endRecord();
    return records;
}

std::string csvLine(const std::vector<std::string>& fields)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        const std::string& f = fields[i];
        // A field is wrapped in quotes only when it needs them. `say "hi", 5` becomes `"say
        // ""hi"", 5"`.
        if (f.find_first_of(",\"\r\n") == std::string::npos) {
            out += f;
            continue;
        }
        out += '"';
        for (char c : f) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    out += "\r\n";
    return out;
}

// The lead byte sets how many continuation bytes follow and the smallest code point that length
// may carry. C0 80 decodes to 0, which is below 0x80, so it is refused as overlong. Values above
// U+10FFFF and the surrogates U+D800-U+DFFF are refused as well.
bool isUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t n = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if ((b & 0xE0) == 0xC0) {
            n = 1;
            min = 0x80;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            n = 2;
            min = 0x800;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            n = 3;
            min = 0x10000;
            cp = b & 0x07;
        } else {
            return false;
        }
        // All n continuation bytes must fit before the end of the text, so a cut-off sequence at
        // the end fails.
        if (i + n >= bytes.size())
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

std::string bytesFromUtf8(std::string_view utf8)
{
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The length comes from the lead byte alone, and each whole sequence is consumed as one
        // character.
        const std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        // Two bytes starting C2 or C3 are U+0080..U+00FF; anything longer is beyond Latin-1.
        if (n == 1)
            out += utf8[i];
        else if (n == 2 && (b == 0xC2 || b == 0xC3) && i + 1 < utf8.size())
            out += static_cast<char>(((b & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
        else
            out += '?';
        i += n;
    }
    return out;
}

std::string utf8FromBytes(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            // Each byte is its own code point, so 0xE9 becomes C3 A9 and 0x41 stays "A".
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

std::string utf8FromWindows1252(std::string_view bytes)
{
    // Windows-1252's 0x80-0x9F; 0 where the code page defines nothing.
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        char32_t u = b;
        // Bytes 0x80-0x9F are looked up in the table, and the empty slots become U+FFFD. Every
        // other byte is already its own Latin-1 code point.
        if (b >= 0x80 && b < 0xA0)
            u = kHigh[b - 0x80] ? kHigh[b - 0x80] : char32_t{0xFFFD};
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

}  // namespace ravtune::interchange
