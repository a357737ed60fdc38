/*
 * Converts a memory set (ChannelList) to and from CHIRP's CSV layout. Export writes CHIRP's
 * columns plus one Ravtune column; whatever a channel holds that the visible columns cannot
 * reproduce goes into that column as percent-encoded key=value pairs, and the column's name
 * carries the set's limit and delta when the set is not channels 00-99 in order. Import cleans and
 * parses the text, drops '#' lines, maps header names to column indexes, then checks each row's
 * location, frequency, mode, tone and duplex, builds a record, and lays the kept fields over it.
 * Rows are either placed by location into a blank set or appended in file order up to the limit.
 * Refused rows are listed in skipped, and the import fails if rows were given but none was taken.
 */
#include "interchange/chirp_csv.h"

#include "common/decimal.h"
#include "interchange/csv_text.h"
#include "memories/channel_record.h"
#include "radiolink/mode_names.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace ravtune::interchange {

using memories::ChannelList;
using memories::ChannelRecord;
namespace room = memories::room;

// The 21 values exportRow returns before its Ravtune value line up with these names position by
// position, and exportChirpCsv appends the Ravtune column's name as the 22nd.
const std::vector<std::string> kChirpColumns = {
    "Location", "Name",     "Frequency", "Duplex", "Offset", "Tone",    "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode", "TStep",
    "Skip",     "Power",    "Comment",   "URCALL", "RPT1CALL", "RPT2CALL", "DVCODE"};

namespace {

// A set that is not channels 00-99 in order is written in file order, and says so in
// the name of its Ravtune column ("Ravtune in file order: limit 50 delta 3"): CHIRP skips
// columns it does not know, and takes the first line for the header, so the header
// comes first. Files from before carried the same words on a comment line above it.
constexpr std::string_view kMarker = "# Ravtune memory set in file order:";
// On import, any header cell that starts with these words is taken as the Ravtune column, and the
// rest of the cell is read for limit and delta.
constexpr std::string_view kOrderColumn = "Ravtune in file order:";
constexpr std::string_view kBlankComment = "...";

// The string must be exactly length characters, all decimal digits. Called with s.size(), it only
// checks for digits, so an empty string passes.
bool allDigits(std::string_view s, std::size_t length)
{
    if (s.size() != length)
        return false;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// There is no overflow check. The callers limit the length first: at most 9 digits in
// parseLocation and 6 whole digits in parseFrequency.
long long digitsValue(std::string_view s)
{
    long long v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}

// CHIRP's frequency form: whole MHz, a point, six digits of Hz.
std::string mhzText(long long hz)
{
    // For example, 14250000 Hz gives "14" + "." + "250000", which is "14.250000".
    return std::to_string(hz / 1'000'000) + "." + zeroPadded(hz % 1'000'000, 6);
}

bool equalNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only; every other byte is compared as it is.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A frequency as CHIRP reads it: "14.250000", "14.25", "7", "7 MHz", "7050 kHz".
std::optional<long long> parseFrequency(std::string_view text)
{
    text = trimmed(text);
    long long scale = 1'000'000;
    // The suffix is stripped only when something comes before it, so " MHz" on its own is left
    // whole and then fails the digit check.
    if (text.size() > 4 && text.substr(text.size() - 4) == " MHz") {
        text.remove_suffix(4);
    } else if (text.size() > 4 && text.substr(text.size() - 4) == " kHz") {
        text.remove_suffix(4);
        scale = 1'000;
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Each unit has a fixed number of decimal places: 6 for MHz and 3 for kHz. Each missing place
    // multiplies the fraction by 10 below.
    const std::size_t places = scale == 1'000'000 ? 6 : 3;
    // "" and "." are refused. So is more than six whole digits, or more places than the unit
    // allows. A leading sign fails the digit check.
    if ((whole.empty() && fraction.empty()) || whole.size() > 6 || fraction.size() > places)
        return std::nullopt;
    if (!allDigits(whole, whole.size()) || !allDigits(fraction, fraction.size()))
        return std::nullopt;
    long long frac = digitsValue(fraction);
    for (std::size_t i = fraction.size(); i < places; ++i)
        frac *= 10;
    // "14.25" gives 14 * 1000000 + 25 * 10^4 = 14250000. "7050 kHz" gives 7050 * 1000 + 0 =
    // 7050000.
    return digitsValue(whole) * scale + frac;
}

std::optional<int> parseLocation(std::string_view text)
{
    text = trimmed(text);
    // Up to nine digits always fits an int. Leading zeros are allowed, so "05" gives 5.
    if (text.empty() || text.size() > 9 || !allDigits(text, text.size()))
        return std::nullopt;
    return static_cast<int>(digitsValue(text));
}

// A CSV name as a memory comment: one byte a character, cut to the record's room.
std::string commentFromCsv(std::string_view utf8)
{
    std::string bytes = bytesFromUtf8(utf8);
    if (bytes.size() > room::Comment)
        bytes.resize(room::Comment);
    return bytes;
}

// What a spreadsheet or CHIRP shows of a comment: each printable byte as its character,
// '?' for a control byte (C0, DEL and C1 alike).
std::string visibleText(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        const bool printable = (b >= 0x20 && b < 0x7F) || b >= 0xA0;
        // Each kept byte is turned into UTF-8 on its own, so the result is UTF-8 text. A '?' put
        // in place of a byte makes the comment differ on the way back, which exportRow then keeps.
        out += printable ? utf8FromBytes(std::string_view(&c, 1)) : std::string("?");
    }
    return out;
}

bool isBlank(const ChannelRecord& r, int position)
{
    // Compares against the record a blank channel holds at that position. Usual-shape export
    // leaves such rows out, and import then keeps whatever fillBlankMemorySet left at that
    // location.
    return r == memories::makeChannelRecord(zeroPadded(position, 2), memories::kEmptyFrequency, "0",
                                            memories::kEmptyFrequency, "0", "0", "0", kBlankComment);
}

bool usualShape(const ChannelList& list)
{
    // Only a set that is full, has limit kMaxRecords and delta 0, and has each channel text equal
    // to its two-digit index is written by Location with blanks skipped.
    if (list.count() != memories::kMaxRecords || list.limit() != memories::kMaxRecords || list.delta() != 0)
        return false;
    for (int i = 0; i < list.count(); ++i) {
        if (list.at(i).channel != zeroPadded(i, 2))
            return false;
    }
    return true;
}

std::vector<std::string> exportRow(const ChannelRecord& r, int position)
{
    // What the visible columns cannot give back goes to the Ravtune column.
    std::vector<std::pair<std::string, std::string>> kept;

    const bool channelPlain = allDigits(r.channel, 2);
    // A channel that is not two digits is written with its position as Location. For example, "A1"
    // at position 5 gives Location 5 and kept channel=A1, which overwrites the record's channel on
    // import.
    const int location = channelPlain ? static_cast<int>(digitsValue(r.channel)) : position;
    if (!channelPlain)
        kept.emplace_back("channel", r.channel);

    // A frequency the radios do not tune is kept too, so the row is read back as ours
    // instead of being refused as a row from elsewhere.
    const auto outside = [](long long hz) { return hz != 0 && (hz < kLowestHz || hz > kHighestHz); };
    const bool frequencyPlain = allDigits(r.frequency, room::Frequency);
    // A frequency that is not exactly room::Frequency digits is shown as 0.000000 and kept as it
    // is.
    const long long hz = frequencyPlain ? digitsValue(r.frequency) : 0;
    if (!frequencyPlain || outside(hz))
        kept.emplace_back("frequency", r.frequency);

    std::string mode = csvModeName(r.mode);
    // A mode digit without a CHIRP name is shown as "Auto", which import reads as "0", so the real
    // digit is kept.
    if (mode.empty()) {
        mode = "Auto";
        kept.emplace_back("mode", r.mode);
    }

    std::string duplex;
    long long offsetHz = 0;
    const bool secondPlain = allDigits(r.frequency2, room::Frequency2);
    // A nonzero second frequency is written as duplex "split", with Offset holding the absolute
    // transmit frequency. That is how import reads "split" back.
    if (secondPlain) {
        offsetHz = digitsValue(r.frequency2);
        if (offsetHz != 0)
            duplex = "split";
    }
    if (!secondPlain || outside(offsetHz))
        kept.emplace_back("frequency2", r.frequency2);
    // Read back, a split channel's second mode is its mode, else "0".
    const std::string derivedMode2 = duplex == "split" ? *modeDigitFromCsv(mode) : "0";
    // Import sets mode2 to the mode when there is a second frequency, else to "0". So mode2 is
    // kept only when it differs. For example, mode "3" with mode2 "3" on a split channel is not
    // kept.
    if (r.mode2 != derivedMode2)
        kept.emplace_back("mode2", r.mode2);

    // Import always writes "0" here, so any other value has to travel in the Ravtune column.
    if (r.reserved != "0")
        kept.emplace_back("reserved", r.reserved);

    // The flag is the channel's scan lockout: CHIRP's Skip "S".
    std::string skip;
    if (r.flag == "1")
        skip = "S";
    else if (r.flag != "0")
        kept.emplace_back("flag", r.flag);

    // A channel without a comment holds "..." (what a new memory set gives each channel):
    // CHIRP gets empty Name and Comment, as it writes for a memory without a name, and
    // the Ravtune column keeps the "..." for the way back.
    const std::string shown = r.comment == kBlankComment ? std::string() : visibleText(r.comment);
    // A "..." comment is shown as empty. Empty gives back "", not "...", so it is kept, as is any
    // comment that visibleText or the length cut would change.
    if (commentFromCsv(shown) != r.comment)
        kept.emplace_back("comment", r.comment);

    std::string ravtune;
    for (const auto& [key, value] : kept) {
        if (!ravtune.empty())
            ravtune += ';';
        // Values are percent-encoded, so ';', '=', ',' and '"' inside them cannot break the list.
        // An example result is "channel=A1;flag=2".
        ravtune += key + "=" + percentEncode(value);
    }
    // Tone is left empty so that import does not refuse the row. The other tone, DTCS, step and
    // power cells only fill CHIRP's columns, and import does not read them.
    return {std::to_string(location), shown, mhzText(hz), duplex, mhzText(offsetHz), "", "88.5", "88.5", "023",
            "NN", "023", "Tone->Tone", mode, "5.00", skip, "100W", shown, "", "", "", "", ravtune};
}

struct Kept {
    std::map<std::string, std::string> fields;
};

// why must point to a string. A missing '=', an unknown key, a bad escape, a value longer than its
// room in the record, or a repeated key each fail with a message there. An empty item, as in
// "a;;b", also fails. A trailing ';' ends the loop.
std::optional<Kept> parseKept(std::string_view text, std::string* why)
{
    static const std::map<std::string, std::size_t> rooms{
        {"channel", room::Channel},   {"frequency", room::Frequency}, {"mode", room::Mode},
        {"reserved", room::Reserved}, {"flag", room::Flag},           {"comment", room::Comment},
        {"frequency2", room::Frequency2}, {"mode2", room::Mode2}};
    Kept kept;
    text = trimmed(text);
    while (!text.empty()) {
        const std::size_t semi = text.find(';');
        const std::string_view item = text.substr(0, semi);
        text = semi == std::string_view::npos ? std::string_view() : text.substr(semi + 1);
        const std::size_t eq = item.find('=');
        const std::string key(item.substr(0, eq));
        const auto r = rooms.find(key);
        if (eq == std::string_view::npos || r == rooms.end()) {
            *why = "the Ravtune column holds \"" + std::string(item) + "\", which is not a field of a channel";
            return std::nullopt;
        }
        const auto value = percentDecode(item.substr(eq + 1));
        if (!value || value->size() > r->second) {
            *why = "the Ravtune column's " + key + " is not a valid " + key + " text";
            return std::nullopt;
        }
        if (!kept.fields.emplace(key, *value).second) {
            *why = "the Ravtune column gives " + key + " twice";
            return std::nullopt;
        }
    }
    return kept;
}

std::string frequencyRefusal(const char* what, long long hz)
{
    return std::string(what) + " " + mhzText(hz) + " MHz is outside the radios' 30 kHz to 30 MHz";
}

}  // namespace

// CHIRP's mode names are Hamlib's (LSB ... RTTY, CWR, RTTYR); "Auto" is a channel
// without a mode (digit "0", shown as "-").
std::string csvModeName(std::string_view modeDigit)
{
    // An empty result tells exportRow that the digit has no CHIRP name, whether it is longer than
    // one character or unknown to modeSpelling.
    if (modeDigit == "0")
        return "Auto";
    if (modeDigit.size() != 1)
        return {};
    const radiolink::ModeSpelling* m = radiolink::modeSpelling(modeDigit[0]);
    return m ? std::string(m->hamlib) : std::string();
}

// The text is trimmed and matched without regard to case. Besides Auto and the Hamlib names, FSK
// and FSKR are accepted and give "6" and "9".
std::optional<std::string> modeDigitFromCsv(std::string_view name)
{
    name = trimmed(name);
    if (equalNoCase(name, "Auto"))
        return "0";
    if (equalNoCase(name, "FSK"))
        return "6";
    if (equalNoCase(name, "FSKR"))
        return "9";
    for (const radiolink::ModeSpelling& m : radiolink::kModeSpellings) {
        if (equalNoCase(name, m.hamlib))
            return std::string(1, m.digit);
    }
    return std::nullopt;
}

std::string percentEncode(std::string_view bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Only bytes 0x21-0x7E other than these five pass as they are. A space, control bytes and
        // bytes from 0x7F up become %XX in upper-case hex, so "a;b" gives "a%3Bb".
        if (b > 0x20 && b < 0x7F && c != '%' && c != ';' && c != '=' && c != ',' && c != '"') {
            out += c;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0x0F];
        }
    }
    return out;
}

// Hex digits in either case are accepted. Unescaped bytes pass through unchanged, so text that was
// never encoded also decodes.
std::optional<std::string> percentDecode(std::string_view text)
{
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // An escape needs two characters after the '%'. "%4" at the end fails, while "%41" reads
        // as one byte.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int hi = nibble(text[i + 1]);
        const int lo = nibble(text[i + 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::string exportChirpCsv(const ChannelList& list)
{
    const bool usual = usualShape(list);
    std::vector<std::string> header = kChirpColumns;
    // For limit 50 and delta 3, the name is "Ravtune in file order: limit 50 delta 3", and
    // import's readOrder reads " limit 50 delta 3" back.
    header.emplace_back(usual ? std::string(kRavtuneColumn)
                              : std::string(kOrderColumn) + " limit " + std::to_string(list.limit()) + " delta " +
                                    std::to_string(list.delta()));
    std::string text = csvLine(header);
    for (int i = 0; i < list.count(); ++i) {
        const ChannelRecord& r = list.at(i);
        if (usual && isBlank(r, i))
            continue;
        text += csvLine(exportRow(r, i));
    }
    return text;
}

CsvImport importChirpCsv(std::string_view text)
{
    CsvImport result;
    // Returns a copy of result with the error set, so the rows skipped so far go out with the
    // failure.
    auto fail = [&](const std::string& why) {
        result.error = why;
        return result;
    };
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (text.find('\0') != std::string_view::npos)
        return fail("it is not text (it holds NUL bytes)");
    // Not UTF-8: a spreadsheet's own encoding on Windows, whose first half is Latin-1.
    std::string converted;
    if (!isUtf8(text)) {
        // converted is declared outside the if because text goes on viewing it after the
        // conversion.
        converted = utf8FromWindows1252(text);
        text = converted;
    }
    std::string error;
    const auto records = parseCsv(text, &error);
    if (!records)
        return fail(error);

    // Lines whose first field starts with '#' are comments to us; an older file of ours
    // says on one, above the header, that the rows are a list in file order.
    std::optional<std::pair<int, int>> fileOrder;
    auto readOrder = [&](std::string_view rest) {
        int limit = 0;
        int delta = 0;
        char extra = 0;
        // The trailing %c makes any character after delta count as a third field, so " limit 50
        // delta 3x" is refused. The ranges keep both values fit for the int16_t casts below.
        if (std::sscanf(std::string(rest).c_str(), " limit %d delta %d%c", &limit, &delta, &extra) != 2 || limit < 0 ||
            limit > 32767 || delta < -32768 || delta > 32767)
            return false;
        fileOrder.emplace(limit, delta);
        return true;
    };
    std::vector<const CsvRecord*> rows;
    for (const CsvRecord& rec : *records) {
        if (!rec.fields.empty() && !rec.fields[0].empty() && rec.fields[0][0] == '#') {
            const std::string& f = rec.fields[0];
            // Only a single-field '#' line that starts with the marker is read; other '#' lines
            // are passed over. A later order from the header column replaces one taken here.
            if (rec.fields.size() == 1 && f.rfind(kMarker, 0) == 0 &&
                !readOrder(std::string_view(f).substr(kMarker.size())))
                return fail("line " + std::to_string(rec.line) + ": the memory-set line is not valid");
            continue;
        }
        rows.push_back(&rec);
    }
    if (rows.empty())
        return fail("it has no column header");

    std::map<std::string, std::size_t> column;
    for (std::size_t i = 0; i < rows[0]->fields.size(); ++i) {
        const std::string& name = rows[0]->fields[i];
        if (name.rfind(kOrderColumn, 0) == 0) {
            if (!readOrder(std::string_view(name).substr(kOrderColumn.size())))
                return fail("line " + std::to_string(rows[0]->line) + ": the column \"" + name + "\" is not valid");
            // The order column is filed under kRavtuneColumn, so rows read their kept fields under
            // one key whichever header form the file used. If a name repeats, the first index
            // stays.
            column.emplace(kRavtuneColumn, i);
            continue;
        }
        column.emplace(name, i);
    }
    const std::size_t headerFields = rows[0]->fields.size();
    // Only these two columns are required. Any other missing column reads as empty through get.
    if (!column.count("Location") || !column.count("Frequency"))
        return fail("line " + std::to_string(rows[0]->line) +
                    ": it is not CHIRP's column header (Location, Name, Frequency, ...)");

    ChannelList list;
    if (fileOrder) {
        list.setHeader(static_cast<std::int16_t>(fileOrder->first), static_cast<std::int16_t>(fileOrder->second));
    } else {
        memories::fillBlankMemorySet(list);
    }
    // Capacity only matters in file order. A limit of 0 there makes the first row fail the whole
    // import.
    const int capacity = fileOrder ? std::min(fileOrder->first, memories::kMaxRecords) : 0;
    std::map<int, int> lineOfChannel;
    std::size_t taken = 0;

    for (std::size_t k = 1; k < rows.size(); ++k) {
        const CsvRecord& row = *rows[k];
        auto get = [&](const char* name) -> std::string {
            const auto c = column.find(name);
            // A column the header lacks, or a row too short to reach it, gives "".
            if (c == column.end() || c->second >= row.fields.size())
                return {};
            return row.fields[c->second];
        };
        const std::string name = get("Name");
        std::string where = "line " + std::to_string(row.line);
        auto skip = [&](const std::string& why) { result.skipped.push_back(where + ": " + why); };
        // CHIRP refuses such a row too: its fields cannot be told apart.
        if (row.fields.size() < headerFields) {
            skip("it has " + std::to_string(row.fields.size()) + " fields where the header has " +
                 std::to_string(headerFields));
            continue;
        }

        const std::string locationText = get("Location");
        const auto location = parseLocation(locationText);
        if (!location) {
            skip("Location \"" + locationText + "\" is not a channel number");
            continue;
        }
        where += " (channel " + std::to_string(*location) + (name.empty() ? "" : " \"" + name + "\"") + ")";
        if (*location > 99) {
            skip("the channel number is over 99");
            continue;
        }

        Kept kept;
        // A row with a non-empty Ravtune column counts as written from a memory set. Its range
        // checks on receive and transmit frequency are skipped, and its kept fields are laid over
        // the record.
        const bool ours = column.count(kRavtuneColumn) && !get(kRavtuneColumn).empty();
        if (ours) {
            std::string why;
            auto parsed = parseKept(get(kRavtuneColumn), &why);
            if (!parsed) {
                skip(why);
                continue;
            }
            kept = std::move(*parsed);
        }
        const auto keptField = [&](const char* key) -> const std::string* {
            const auto f = kept.fields.find(key);
            return f == kept.fields.end() ? nullptr : &f->second;
        };

        const std::string frequencyText = get("Frequency");
        const auto hz = parseFrequency(frequencyText);
        if (!hz) {
            skip("frequency \"" + frequencyText + "\" is not a number of MHz");
            continue;
        }
        // A row from a memory set keeps what the set held; one from elsewhere must be
        // a frequency the radios tune (0 is an empty channel).
        if (!ours && *hz != 0 && (*hz < kLowestHz || *hz > kHighestHz)) {
            skip(frequencyRefusal("frequency", *hz));
            continue;
        }

        const std::string modeText = get("Mode");
        // An empty Mode is read as Auto, which gives "0".
        const auto mode = modeDigitFromCsv(modeText.empty() ? "Auto" : modeText);
        if (!mode) {
            skip("mode \"" + modeText + "\" is not one the radios have");
            continue;
        }

        const std::string tone = std::string(trimmed(get("Tone")));
        if (tone == "DTCS" || tone == "DTCS-R") {
            skip("DTCS (tone mode " + tone + ", code " + get("DtcsCode") + "): the radios have no DTCS");
            continue;
        }
        if (tone == "Tone" || tone == "TSQL" || tone == "TSQL-R") {
            skip("CTCSS tone (tone mode " + tone + ", " + get(tone == "Tone" ? "rToneFreq" : "cToneFreq") +
                 " Hz): the radios have no tone squelch or tone encoder");
            continue;
        }
        // Any Tone value other than empty refuses the row, which export's empty Tone passes.
        if (!tone.empty()) {
            skip("tone mode \"" + tone + "\" (" + get("CrossMode") + "): the radios have no tones or DTCS");
            continue;
        }

        const std::string duplex = std::string(trimmed(get("Duplex")));
        long long second = 0;
        if (duplex == "split" || duplex == "+" || duplex == "-") {
            const std::string offsetText = get("Offset");
            const auto offset = parseFrequency(offsetText);
            if (!offset) {
                skip("offset \"" + offsetText + "\" is not a number of MHz");
                continue;
            }
            // "+" and "-" are relative to the frequency: 14250000 with "+" and Offset 0.600000
            // gives 14850000. "split" takes Offset as the transmit frequency itself.
            second = duplex == "split" ? *offset : duplex == "+" ? *hz + *offset : *hz - *offset;
            if (!ours && (second < kLowestHz || second > kHighestHz)) {
                skip(frequencyRefusal("transmit frequency", second));
                continue;
            }
        } else if (!duplex.empty() && duplex != "off") {
            skip("duplex \"" + duplex + "\" is none of \"\", +, -, split, off");
            continue;
        }
        // Eleven digits of Hz is what zeroPadded writes into the record. A second frequency below
        // zero can only come from "-" with an offset above the frequency.
        if (*hz > 99'999'999'999LL || second > 99'999'999'999LL || second < 0) {
            skip("the frequency does not fit 11 digits of Hz");
            continue;
        }

        // The Name is taken first, and the Comment column only when Name is empty.
        const std::string comment = commentFromCsv(name.empty() ? get("Comment") : name);
        const std::string flag = trimmed(get("Skip")) == "S" ? "1" : "0";
        ChannelRecord r = memories::makeChannelRecord(zeroPadded(*location, 2), zeroPadded(*hz, 11), *mode,
                                                      second ? zeroPadded(second, 11) : memories::kEmptyFrequency,
                                                      second ? *mode : "0", "0", flag, comment);
        if (auto v = keptField("channel"))
            r.channel = *v;
        if (auto v = keptField("frequency"))
            r.frequency = *v;
        if (auto v = keptField("mode"))
            r.mode = *v;
        if (auto v = keptField("reserved"))
            r.reserved = *v;
        if (auto v = keptField("flag"))
            r.flag = *v;
        if (auto v = keptField("comment"))
            r.comment = *v;
        if (auto v = keptField("frequency2"))
            r.frequency2 = *v;
        if (auto v = keptField("mode2"))
            r.mode2 = *v;

        if (fileOrder) {
            // In file order, running past the capacity fails the whole import instead of skipping
            // the row, and locations may repeat.
            if (list.count() >= capacity)
                return fail("line " + std::to_string(row.line) + ": more channels than the memory set has room for (" +
                            std::to_string(capacity) + ")");
            list.appendUnsorted(std::move(r));
            ++taken;
            continue;
        }
        // Placed by location, the first row for a channel wins. Each later one is skipped with the
        // line of the earlier one.
        const auto [earlier, fresh] = lineOfChannel.emplace(*location, row.line);
        if (!fresh) {
            skip("channel " + std::to_string(*location) + " is already given on line " +
                 std::to_string(earlier->second));
            continue;
        }
        list.at(*location) = std::move(r);
        ++taken;
    }
    // Rows, and none of them taken: whatever this is, it is no memory set to keep.
    const std::size_t given = rows.size() - 1;
    // given counts the rows after the header. A file with only a header succeeds with an unchanged
    // list. Every refused row adds to skipped, and the message quotes the first reason.
    if (given > 0 && taken == 0) {
        result.noRowTaken = true;
        return fail("none of its " + std::to_string(given) + (given == 1 ? " row" : " rows") +
                    " could be taken (" + result.skipped.front() + ")");
    }
    result.list = std::move(list);
    return result;
}

}  // namespace ravtune::interchange
