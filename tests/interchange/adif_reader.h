/*
 * Parses ADI text in one left-to-right pass and then checks what it collected, using the small
 * validators above `readAdi` for dates, times, numbers and strings. `readAdi` walks from one '<'
 * to the next, reads each data-specifier and its counted value into a field map, and moves that
 * map into the header on <EOH> or onto the record list on <EOR>. Once the whole text is consumed,
 * the header must hold four required fields with a well-formed timestamp. Every record then passes
 * field-by-field checks, including the mode/submode table and the `kBandEdges` frequency ranges.
 * The first failure ends the call, and its reason is written through `error`.
 */
#pragma once

// A small, strict reader of ADIF's ADI form, written from the published ADIF 3.1 format
// and not from our writer: data-specifiers <NAME:LENGTH[:TYPE]> followed by exactly
// LENGTH characters, a header ended by <EOH> when the file does not begin with '<',
// records ended by <EOR>. It refuses what the ADIF format does not allow for the
// fields it knows: bad dates and times, numbers, enumerations, non-ASCII strings,
// a BAND that does not hold FREQ, a MODE that is none of ADIF's, SUBMODE that does not
// belong to MODE.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace adif_test {

using Fields = std::map<std::string, std::string>;

struct AdiFile {
    Fields header;
    std::vector<Fields> records;
};

inline std::string upperCase(std::string s)
{
    // Only ASCII a-z are shifted, so other bytes pass through unchanged whatever the locale.
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

inline bool allDigits(std::string_view s)
{
    // An empty view is not "all digits", so an empty length, date part or number part is refused
    // by its callers.
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

inline bool validDate(const std::string& d)
{
    if (d.size() != 8 || !allDigits(d))
        return false;
    // The size and digit checks above let `stoi` run only on plain digits, so it cannot throw
    // here.
    const int y = std::stoi(d.substr(0, 4)), m = std::stoi(d.substr(4, 2)), day = std::stoi(d.substr(6, 2));
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: years divisible by 4 are leap years, except century years not divisible by
    // 400; 2000 is a leap year, 2100 is not.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // Years before 1930 are refused. February 29 passes only in a leap year.
    return y >= 1930 && m >= 1 && m <= 12 && day >= 1 && day <= (m == 2 && leap ? 29 : days[m - 1]);
}

inline bool validTime(const std::string& t)
{
    if ((t.size() != 4 && t.size() != 6) || !allDigits(t))
        return false;
    // Seconds are optional. "2359" and "235959" pass, while "2360" fails because its minutes
    // exceed 59.
    return std::stoi(t.substr(0, 2)) <= 23 && std::stoi(t.substr(2, 2)) <= 59 &&
           (t.size() == 4 || std::stoi(t.substr(4, 2)) <= 59);
}

// ADIF Number: an optional minus, digits, at most one point.
inline bool validNumber(const std::string& n)
{
    std::string_view s(n);
    if (!s.empty() && s[0] == '-')
        s.remove_prefix(1);
    const std::size_t point = s.find('.');
    const std::string_view a = s.substr(0, point);
    // Worked forms: "-14.07" splits into "14" and "07" and passes; "5." and ".5" pass; "." and "-"
    // leave both parts empty and fail.
    const std::string_view b = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    // A second point turns up in the fraction part, so "1.2.3" is refused.
    if (point != std::string_view::npos && b.find('.') != std::string_view::npos)
        return false;
    return (a.empty() || allDigits(a)) && (b.empty() || allDigits(b)) && !(a.empty() && b.empty());
}

inline bool validString(const std::string& s)
{
    // The range 32-126 excludes tab, CR and LF, so a multi-line value fails.
    for (char c : s)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
            return false;
    return true;
}

// Band edges in MHz from the ADIF Band enumeration, up to 33 cm.
struct BandEdge {
    const char* band;
    double lowMHz, highMHz;
};
// Both edges are inclusive in the BAND check further down.
inline const BandEdge kBandEdges[] = {
    {"2190M", 0.1357, 0.1378}, {"630M", 0.472, 0.479}, {"560M", 0.501, 0.504},  {"160M", 1.8, 2.0},
    {"80M", 3.5, 4.0},         {"60M", 5.06, 5.45},    {"40M", 7.0, 7.3},        {"30M", 10.1, 10.15},
    {"20M", 14.0, 14.35},      {"17M", 18.068, 18.168}, {"15M", 21.0, 21.45},    {"12M", 24.890, 24.99},
    {"10M", 28.0, 29.7},       {"6M", 50, 54},         {"4M", 70, 71},           {"2M", 144, 148},
    {"1.25M", 222, 225},       {"70CM", 420, 450},     {"33CM", 902, 928}};

// Returns the file or, in *error, why it is not a valid ADI file.
inline std::optional<AdiFile> readAdi(std::string_view text, std::string* error)
{
    auto fail = [&](const std::string& why) -> std::optional<AdiFile> {
        *error = why;
        return std::nullopt;
    };
    AdiFile file;
    std::size_t pos = 0;
    // A file whose first byte is not '<' starts with header text. The free text before the first
    // specifier is not checked, because the between-fields check skips the header.
    const bool hasHeader = !text.empty() && text[0] != '<';
    bool inHeader = hasHeader;
    Fields current;
    while (true) {
        const std::size_t open = text.find('<', pos);
        // At the end of the input, the header must be closed, no record may be left open, and only
        // whitespace may follow.
        if (open == std::string_view::npos) {
            if (inHeader)
                return fail("the header has no <EOH>");
            if (!current.empty())
                return fail("the last record has no <EOR>");
            for (char c : text.substr(pos))
                if (c != ' ' && c != '\r' && c != '\n' && c != '\t')
                    return fail("text after the last record");
            break;
        }
        if (!inHeader) {
            for (char c : text.substr(pos, open - pos))
                if (c != ' ' && c != '\r' && c != '\n' && c != '\t')
                    return fail("text between fields: " + std::string(text.substr(pos, open - pos)));
        }
        const std::size_t close = text.find('>', open);
        if (close == std::string_view::npos)
            return fail("a data-specifier is not closed");
        // Uppercasing the tag makes field names case-insensitive and stores every key in upper
        // case.
        const std::string tag = upperCase(std::string(text.substr(open + 1, close - open - 1)));
        pos = close + 1;
        if (tag == "EOH") {
            if (!inHeader)
                return fail("<EOH> outside a header");
            file.header = current;
            current.clear();
            inHeader = false;
            continue;
        }
        if (tag == "EOR") {
            if (inHeader)
                return fail("<EOR> inside the header");
            if (current.empty())
                return fail("an empty record");
            file.records.push_back(current);
            current.clear();
            continue;
        }
        // A tag with no colon, or with nothing before its colon such as "<:4>", has no name or no
        // length and is refused.
        const std::size_t colon = tag.find(':');
        if (colon == std::string::npos || colon == 0)
            return fail("data-specifier without a length: <" + tag + ">");
        const std::string name = tag.substr(0, colon);
        for (char c : name)
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
                return fail("bad field name " + name);
        // The optional type after a second colon is dropped and never checked.
        std::string lengthText = tag.substr(colon + 1);
        if (const std::size_t typeColon = lengthText.find(':'); typeColon != std::string::npos)
            lengthText = lengthText.substr(0, typeColon);
        if (!allDigits(lengthText))
            return fail("bad length in <" + tag + ">");
        const std::size_t length = std::stoul(lengthText);
        // The value is exactly `length` bytes, taken verbatim even if it holds '<' or '>'. For
        // example, "<CALL:4>W1AW" gives CALL = "W1AW".
        if (pos + length > text.size())
            return fail("field " + name + " runs past the end of the file");
        const std::string value(text.substr(pos, length));
        pos += length;
        // `emplace` keeps the first value, so repeating a name in one record or in the header is
        // an error.
        if (!current.emplace(name, value).second)
            return fail("field " + name + " given twice");
    }

    const auto& h = file.header;
    // A header is required, so a file that starts directly with '<' fails here even if its records
    // are sound.
    if (!hasHeader || !h.count("ADIF_VER") || !h.count("PROGRAMID") || !h.count("PROGRAMVERSION") ||
        !h.count("CREATED_TIMESTAMP"))
        return fail("the header lacks ADIF_VER, PROGRAMID, PROGRAMVERSION or CREATED_TIMESTAMP");
    const std::string ts = h.at("CREATED_TIMESTAMP");
    // The timestamp must be eight date digits, one space and six time digits, with the parts split
    // at index 8.
    if (ts.size() != 15 || ts[8] != ' ' || !validDate(ts.substr(0, 8)) || !validTime(ts.substr(9)))
        return fail("CREATED_TIMESTAMP is not YYYYMMDD HHMMSS: " + ts);

    // Keys are the accepted MODE values; AM and FM have empty lists, so any SUBMODE given with
    // them fails.
    static const std::map<std::string, std::vector<std::string>> submodes{
        {"SSB", {"LSB", "USB"}}, {"CW", {"PCW"}}, {"RTTY", {"ASCI"}}, {"AM", {}}, {"FM", {}}};
    for (const Fields& r : file.records) {
        for (const auto& [name, value] : r) {
            static const std::vector<std::string> known{"QSO_DATE", "TIME_ON", "FREQ",    "MODE", "SUBMODE",
                                                        "BAND",     "CALL",    "COMMENT", "SWL"};
            // Any field outside this list rejects the record, even one that ADIF itself defines.
            if (std::find(known.begin(), known.end(), name) == known.end())
                return fail("unexpected field " + name);
            if (!validString(value))
                return fail(name + " holds characters outside ASCII 32-126");
        }
        // These three are the only fields this reader requires in every record.
        if (!r.count("QSO_DATE") || !validDate(r.at("QSO_DATE")))
            return fail("QSO_DATE missing or not a date");
        if (!r.count("TIME_ON") || !validTime(r.at("TIME_ON")))
            return fail("TIME_ON missing or not a time");
        if (!r.count("FREQ") || !validNumber(r.at("FREQ")))
            return fail("FREQ missing or not a number");
        // ADIF asks for no field in a record; a MODE given must be one of its modes,
        // and a SUBMODE needs its MODE.
        if (r.count("MODE") && !submodes.count(r.at("MODE")))
            return fail("MODE is not a mode");
        if (r.count("SUBMODE") && !r.count("MODE"))
            return fail("SUBMODE without MODE");
        if (r.count("SUBMODE")) {
            // `at` cannot throw here, because the two checks above guarantee MODE is present and
            // in the table.
            const auto& allowed = submodes.at(r.at("MODE"));
            if (std::find(allowed.begin(), allowed.end(), r.at("SUBMODE")) == allowed.end())
                return fail("SUBMODE " + r.at("SUBMODE") + " is not one of MODE " + r.at("MODE"));
        }
        if (r.count("BAND")) {
            // FREQ has already passed `validNumber`, so `stod` gets a plain decimal.
            const double f = std::stod(r.at("FREQ"));
            bool ok = false;
            for (const BandEdge& b : kBandEdges)
                ok = ok || (upperCase(r.at("BAND")) == b.band && f >= b.lowMHz && f <= b.highMHz);
            if (!ok)
                return fail("BAND " + r.at("BAND") + " does not hold FREQ " + r.at("FREQ"));
        }
        // Only the exact letters "Y" and "N" are accepted; lower case fails.
        if (r.count("SWL") && r.at("SWL") != "Y" && r.at("SWL") != "N")
            return fail("SWL is not a Boolean");
    }
    return file;
}

}  // namespace adif_test
