/*
 * Turns the program's text log into an ADIF file. exportAdif writes a fixed header and then passes
 * each non-blank log line to parseLogEntry, which splits it into date, time, mode, kHz, band and
 * comment. From those fields it writes one record, working out FREQ, MODE, BAND and CALL. Lines
 * that do not parse, are dated before 1930 or have frequency 0 become skipped notes. An unknown
 * mode or a comment outside ASCII is written anyway, with a changed note. adifTimestampNow
 * supplies CREATED_TIMESTAMP and takes SOURCE_DATE_EPOCH when it is set.
 */
#include "interchange/log_adif.h"

#include "common/decimal.h"
#include "radiolink/mode_names.h"

#include <array>
#include <cstdlib>
#include <ctime>

namespace ravtune::interchange {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

// Reads exactly `count` digits at `pos`.
bool digitsAt(std::string_view s, std::size_t pos, std::size_t count, int* value)
{
    // A run that would pass the end fails instead of being read.
    if (pos + count > s.size())
        return false;
    int v = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (!isDigit(s[i]))
            return false;
        // Callers ask for at most 8 digits, and 99,999,999 fits an int.
        v = v * 10 + (s[i] - '0');
    }
    *value = v;
    return true;
}

int daysIn(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2000 is a leap year and 1900 is not. The caller checks the month first, so
    // the table index stays between 0 and 11.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

struct Band {
    const char* name;
    long long lowHz, highHz;
};
// ADIF's band list, edges included, up to the 70 cm band.
constexpr std::array<Band, 19> kBands{{{"2190m", 135'700, 137'800},
                                       {"630m", 472'000, 479'000},
                                       {"560m", 501'000, 504'000},
                                       {"160m", 1'800'000, 2'000'000},
                                       {"80m", 3'500'000, 4'000'000},
                                       {"60m", 5'060'000, 5'450'000},
                                       {"40m", 7'000'000, 7'300'000},
                                       {"30m", 10'100'000, 10'150'000},
                                       {"20m", 14'000'000, 14'350'000},
                                       {"17m", 18'068'000, 18'168'000},
                                       {"15m", 21'000'000, 21'450'000},
                                       {"12m", 24'890'000, 24'990'000},
                                       {"10m", 28'000'000, 29'700'000},
                                       {"6m", 50'000'000, 54'000'000},
                                       {"4m", 70'000'000, 71'000'000},
                                       {"2m", 144'000'000, 148'000'000},
                                       {"1.25m", 222'000'000, 225'000'000},
                                       {"70cm", 420'000'000, 450'000'000},
                                       {"33cm", 902'000'000, 928'000'000}}};

// The core of a callsign: one to three letters or digits (at least one letter), a
// digit, then one to four letters: W1AW, 2E0ABC, 9A1A, 3DA0XX.
bool callsignCore(std::string_view s)
{
    // Tries prefix lengths of 1 to 3, each needing room for the digit and at least one suffix
    // letter. For "2E0ABC", the prefix "2" has no letter. The prefix "2E" is followed by the digit
    // '0' and the suffix "ABC", so it is a callsign. For "DL1ABC", the prefix "D" is followed by
    // 'L', which is not a digit, so the prefix "DL" is what matches.
    for (std::size_t prefix = 1; prefix <= 3 && prefix + 2 <= s.size(); ++prefix) {
        bool letter = false;
        bool ok = true;
        for (std::size_t i = 0; i < prefix; ++i) {
            ok = ok && (isDigit(s[i]) || isUpper(s[i]));
            letter = letter || isUpper(s[i]);
        }
        if (!ok || !letter || !isDigit(s[prefix]))
            continue;
        const std::size_t suffix = s.size() - prefix - 1;
        // The suffix must be one to four characters, and the loop below requires each of them to
        // be a letter.
        if (suffix < 1 || suffix > 4)
            continue;
        bool letters = true;
        for (std::size_t i = prefix + 1; i < s.size(); ++i)
            letters = letters && isUpper(s[i]);
        if (letters)
            return true;
    }
    return false;
}

// A part around the core, such as "P", "MM", "EA8" or "5": one to four uppercase letters or
// digits.
bool portablePart(std::string_view s)
{
    if (s.empty() || s.size() > 4)
        return false;
    for (char c : s) {
        if (!isDigit(c) && !isUpper(c))
            return false;
    }
    return true;
}

std::string mhz(long long hz)
{
    // Trailing zeros of the six-digit fraction are cut, but one digit is kept. 7,074,000 Hz gives
    // "7.074", and 14,000,000 gives "14.0".
    std::string fraction = zeroPadded(hz % 1'000'000, 6);
    while (fraction.size() > 1 && fraction.back() == '0')
        fraction.pop_back();
    return std::to_string(hz / 1'000'000) + "." + fraction;
}

void field(std::string& out, std::string_view name, std::string_view value)
{
    // ADIF's data specifier <NAME:length>value. The length counts the value's bytes, which
    // adifString keeps as one byte per character.
    out += "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + std::string(value) + " ";
}

// ADIF's String type: ASCII 32-126. Every other character (the log holds one byte a
// character) becomes one '?'.
std::string adifString(std::string_view text, bool* changed)
{
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        const bool ascii = b >= 0x20 && b < 0x7F;
        // changed is only ever set to true, so the caller must start it at false.
        out += ascii ? c : '?';
        *changed = *changed || !ascii;
    }
    return out;
}

}  // namespace

// A line reads: date as year-MM-DD (a year of 1 to 4 digits), five spaces, HH:MM, tab, mode, tab,
// kHz with up to two decimals, tab, band, tab, comment. The lambda puts the reason in *why, which
// must not be null.
std::optional<LogEntry> parseLogEntry(std::string_view line, std::string* why)
{
    auto refuse = [&](const std::string& reason) -> std::optional<LogEntry> {
        *why = reason;
        return std::nullopt;
    };
    LogEntry e;
    std::size_t yearDigits = 0;
    while (yearDigits < line.size() && isDigit(line[yearDigits]))
        ++yearDigits;
    if (yearDigits == 0 || yearDigits > 4 || !digitsAt(line, 0, yearDigits, &e.year))
        return refuse("it is not a log entry (no date at its start)");
    std::size_t p = yearDigits;
    // Each substr starts inside the line, because the check before it consumed those bytes. A
    // short remainder just compares unequal.
    if (line.substr(p, 1) != "-" || !digitsAt(line, p + 1, 2, &e.month) || line.substr(p + 3, 1) != "-" ||
        !digitsAt(line, p + 4, 2, &e.day))
        return refuse("it is not a log entry (no date at its start)");
    p += 6;
    if (line.substr(p, 5) != "     " || !digitsAt(line, p + 5, 2, &e.hour) || line.substr(p + 7, 1) != ":" ||
        !digitsAt(line, p + 8, 2, &e.minute) || line.substr(p + 10, 1) != "\t")
        return refuse("it is not a log entry (no time after the date)");
    p += 11;
    // The range is checked only after parsing, and the month comes first so that daysIn gets a
    // valid month.
    if (e.month < 1 || e.month > 12 || e.day < 1 || e.day > daysIn(e.year, e.month) || e.hour > 23 || e.minute > 59)
        return refuse("its date or time is not a real one");

    const std::size_t modeEnd = line.find('\t', p);
    if (modeEnd == std::string_view::npos)
        return refuse("it is not a log entry (no frequency)");
    // The mode is whatever lies between the tabs, even an empty string. exportAdif decides whether
    // it is known.
    e.mode = std::string(line.substr(p, modeEnd - p));
    p = modeEnd + 1;
    const std::size_t frequencyEnd = line.find('\t', p);
    if (frequencyEnd == std::string_view::npos)
        return refuse("it is not a log entry (no band field)");
    std::string_view khz = line.substr(p, frequencyEnd - p);
    // Leading spaces are dropped, so a right-aligned column parses.
    while (!khz.empty() && khz.front() == ' ')
        khz.remove_prefix(1);
    const std::size_t point = khz.find('.');
    const std::string_view whole = khz.substr(0, point);
    const std::string_view hundredths = point == std::string_view::npos ? std::string_view() : khz.substr(point + 1);
    int wholeValue = 0;
    int fractionValue = 0;
    if (whole.empty() || whole.size() > 8 || !digitsAt(whole, 0, whole.size(), &wholeValue) ||
        (point != std::string_view::npos && (hundredths.empty() || hundredths.size() > 2 ||
                                             !digitsAt(hundredths, 0, hundredths.size(), &fractionValue))))
        return refuse("its frequency \"" + std::string(line.substr(p, frequencyEnd - p)) + "\" is not a number of kHz");
    // One decimal counts tenths of a kHz and two count hundredths. "7074.5" gives 7,074,000 + 500
    // = 7,074,500 Hz, and "7074.25" gives 7,074,250 Hz.
    e.hz = static_cast<long long>(wholeValue) * 1000 + fractionValue * (hundredths.size() == 1 ? 100 : 10);
    p = frequencyEnd + 1;

    const std::string_view rest = line.substr(p);
    // Two tabs right after the frequency are the form for a frequency outside every band: the band
    // stays empty and the comment is everything after both tabs.
    if (rest.substr(0, 2) == "\t\t") {
        e.comment = std::string(rest.substr(2));  // outside every band
    } else {
        const std::size_t bandEnd = rest.find('\t');
        if (bandEnd == std::string_view::npos)
            return refuse("it is not a log entry (no comment field)");
        // exportAdif works out BAND from the frequency and does not use this text.
        e.band = std::string(rest.substr(0, bandEnd));
        e.comment = std::string(rest.substr(bandEnd + 1));
    }
    return e;
}

std::string adifBand(long long hz)
{
    // Band edges are included: 14,350,000 Hz is "20m", while 14,351,000 Hz finds no band and the
    // record gets no BAND.
    for (const Band& b : kBands) {
        if (hz >= b.lowHz && hz <= b.highHz)
            return b.name;
    }
    return {};
}

std::string leadingCallsign(std::string_view comment)
{
    std::size_t end = 0;
    // The first word ends at a space, tab, comma, semicolon or colon. It is uppercased, so
    // "dl1abc/p 599" yields "DL1ABC/P".
    while (end < comment.size() && comment[end] != ' ' && comment[end] != '\t' && comment[end] != ',' &&
           comment[end] != ';' && comment[end] != ':')
        ++end;
    std::string word(comment.substr(0, end));
    for (char& c : word) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    std::vector<std::string_view> parts;
    std::string_view rest(word);
    while (true) {
        const std::size_t slash = rest.find('/');
        parts.push_back(rest.substr(0, slash));
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    // A word with three or more slashes is not taken as a callsign.
    if (parts.size() > 3)
        return {};
    // One part must be a callsign core and every other part a portable part. "EA8/DL1ABC/P" passes
    // with its core in the middle. An empty comment gives one empty part and no call.
    for (std::size_t core = 0; core < parts.size(); ++core) {
        if (!callsignCore(parts[core]))
            continue;
        bool others = true;
        for (std::size_t i = 0; i < parts.size(); ++i)
            others = others && (i == core || portablePart(parts[i]));
        if (others)
            return word;
    }
    return {};
}

AdifExport exportAdif(std::string_view logText, std::string_view programVersion, std::string_view createdTimestamp)
{
    AdifExport out;
    std::string& t = out.text;
    // ADIF allows free text before the first tag, and <EOH> closes the header.
    t = "Ravtune log export\r\n";
    field(t, "ADIF_VER", "3.1.4");
    t += "\r\n";
    field(t, "PROGRAMID", "Ravtune");
    t += "\r\n";
    field(t, "PROGRAMVERSION", programVersion);
    t += "\r\n";
    field(t, "CREATED_TIMESTAMP", createdTimestamp);
    t += "\r\n<EOH>\r\n";

    int lineNumber = 0;
    std::size_t pos = 0;
    // Splits on LF and drops a trailing CR, so CR LF logs read the same. A last line without a
    // line break is still read.
    while (pos < logText.size()) {
        std::size_t end = logText.find('\n', pos);
        if (end == std::string_view::npos)
            end = logText.size();
        std::string_view line = logText.substr(pos, end - pos);
        pos = end + 1;
        // Blank lines are counted too, so every note names the line as it stands in the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            continue;  // blank lines hold nothing to lose
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        std::string why;
        const auto e = parseLogEntry(line, &why);
        if (!e) {
            out.skipped.push_back(where + why);
            continue;
        }
        // A year of 1930 or later always has four digits, so the QSO_DATE written below is always
        // eight digits.
        if (e->year < 1930) {
            out.skipped.push_back(where + "the date " + std::to_string(e->year) +
                                  " is before 1930, the earliest ADIF holds");
            continue;
        }
        // The parser only yields values of zero or more, so this refuses exactly a frequency of 0.
        if (e->hz <= 0) {
            out.skipped.push_back(where + "the frequency is 0");
            continue;
        }
        // The log's mode names are the log writer's own; one typed by hand that is none
        // of them costs the record its MODE, not the contact.
        const radiolink::ModeSpelling* m = radiolink::modeSpellingNamed(e->mode);
        if (!m)
            out.changed.push_back(where + "the mode \"" + e->mode +
                                  "\" is none of the radios' modes; the line is written without MODE");
        std::string& r = out.text;
        field(r, "QSO_DATE", zeroPadded(e->year, 4) + zeroPadded(e->month, 2) + zeroPadded(e->day, 2));
        field(r, "TIME_ON", zeroPadded(e->hour, 2) + zeroPadded(e->minute, 2));
        field(r, "FREQ", mhz(e->hz));
        if (m) {
            field(r, "MODE", m->adif);
            if (!m->adifSubmode.empty())
                field(r, "SUBMODE", m->adifSubmode);
        }
        if (const std::string band = adifBand(e->hz); !band.empty())
            field(r, "BAND", band);
        // CALL is written only when the comment's first word has the shape of a callsign.
        if (const std::string call = leadingCallsign(e->comment); !call.empty())
            field(r, "CALL", call);
        bool changed = false;
        const std::string comment = adifString(e->comment, &changed);
        if (changed)
            out.changed.push_back(where + "the comment holds characters outside ASCII, which an .adi file "
                                          "cannot carry; each is written as '?'");
        if (!comment.empty())
            field(r, "COMMENT", comment);
        // Every record is marked as a short-wave listener's report.
        field(r, "SWL", "Y");
        r += "<EOR>\r\n";
        // Counts only the records written, not the skipped lines.
        ++out.records;
    }
    return out;
}

std::string adifTimestampNow()
{
    std::time_t now = std::time(nullptr);
    // A set, non-empty SOURCE_DATE_EPOCH is read as seconds since the epoch and replaces the
    // clock, so the same input gives the same file.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch)
        now = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // UTC as "YYYYMMDD HHMMSS", the form ADIF's CREATED_TIMESTAMP takes.
    std::strftime(text, sizeof text, "%Y%m%d %H%M%S", &utc);
    return text;
}

}  // namespace ravtune::interchange
