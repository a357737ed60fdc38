/*
 * Interprets the radio's text protocol. feedByte() gathers characters up to ';'. execute() then
 * upper-cases the command, splits it into two letters and a parameter, and checks that the model
 * serves it. It either answers a query or changes state_: set commands reply with nothing, and
 * refusals reply "?;". While auto-information is on, feedByte() and frontPanel() compare the IF
 * report before and after a command and send the new one only if it differs. Channel numbers
 * travel in a three-character field whose layout depends on the model; channelField() and
 * channelFromField() convert between the two.
 */
#include "radiosim/radio.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace ravtune::radiosim {

namespace {

// Once 64 characters gather without a ';', the partial command is discarded, and the next ';' is
// answered with a refusal.
constexpr std::size_t kMaxCommand = 64;  // longer input without ";" is garbage, not a command
// The offset is clamped to -9990..9990 Hz before it is reported and on each RU/RD step.
constexpr int kOffsetLimit = 9990;       // four digits of the offset field, 10 Hz steps
constexpr int kOffsetStep = 10;
// feedByte() compares replies with this exact string to count refusals.
const std::string kRefused = "?;";
constexpr std::size_t kLongFields = 22;  // TS-2000 "MR"/"MW": tone type .. group
constexpr std::size_t kNameLength = 8;

// Empty text does not count as digits, so a missing field fails every check that uses this
// function.
bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Callers check allDigits() first. The widest field used has 11 digits, and 99999999999 fits
// easily in 64 bits.
std::int64_t digitsValue(std::string_view text)
{
    std::int64_t value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return value;
}

// Negative values print as 0, and values wider than width are not cut. Examples: padded(7, 3)
// gives "007" and padded(1234, 2) gives "1234".
std::string padded(std::int64_t value, int width)
{
    std::string text = std::to_string(value < 0 ? 0 : value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

std::string flagDigit(bool on) { return on ? "1" : "0"; }

// "0" or "1" as a switch value; -1 for anything else.
int switchValue(std::string_view param)
{
    if (param == "0")
        return 0;
    if (param == "1")
        return 1;
    return -1;
}

}  // namespace

Radio::Radio(int modelCode) : model_(modelCode), facts_(simModel(modelCode)) {}

int Radio::channelCount() const { return facts_.channels; }

// The channel is clamped to 0..99 before formatting. Channel 37 gives "307" in the banked form,
// "037" in the three-digit form and " 37" in the blank form.
std::string Radio::channelField(int channel) const
{
    const std::string two = padded(std::clamp(channel, 0, 99), 2);
    switch (facts_.channelForm) {
    case ChannelForm::Banked: return std::string{two[0], '0', two[1]};
    case ChannelForm::ThreeDigits: return "0" + two;
    case ChannelForm::BlankTwoDigits: break;
    }
    return " " + two;
}

// Returns -1 when the field is not three characters, is malformed, or names a channel this model
// lacks.
int Radio::channelFromField(std::string_view field) const
{
    if (field.size() != 3)
        return -1;
    int channel = -1;
    if (facts_.channelForm == ChannelForm::Banked) {
        // A blank bank is the current one: other software sends "MC 05" for channel 5 of it.
        const int bank = field[0] == ' ' ? state_.channel / 10 : field[0] - '0';
        if ((field[0] == ' ' || allDigits(field.substr(0, 1))) && field[1] == '0' && allDigits(field.substr(2)))
            channel = bank * 10 + (field[2] - '0');
    } else if ((field[0] == ' ' || field[0] == '0') && allDigits(field.substr(1))) {
        // A blank or '0' followed by two digits: " 37" and "037" both give 37.
        channel = static_cast<int>(digitsValue(field.substr(1)));
    }
    return hasChannel(channel) ? channel : -1;
}

std::int64_t Radio::currentFrequencyHz() const
{
    // Any function value other than 0 or 1 reads as memory.
    switch (state_.function) {
    case 0: return state_.vfoAHz;
    case 1: return state_.vfoBHz;
    // A channel out of range reads as 0 Hz; an empty channel already holds 0.
    default: return hasChannel(state_.channel) ? state_.memories[static_cast<std::size_t>(state_.channel)].frequencyHz : 0;
    }
}

// Outside memory mode the VFO mode applies. On a channel, a mode set by "MD" wins; otherwise the
// channel's stored mode applies, or the VFO mode if the channel is empty.
char Radio::currentMode() const
{
    if (state_.function != 2 || !hasChannel(state_.channel))
        return state_.mode;
    if (state_.memoryWorkingMode != 0)
        return state_.memoryWorkingMode;
    const MemoryChannel& memory = state_.memories[static_cast<std::size_t>(state_.channel)];
    return memory.frequencyHz != 0 ? memory.mode : state_.mode;
}

bool Radio::acceptsMode(char digit) const { return facts_.modes.find(digit) != std::string_view::npos; }

// Fields in order: "IF", frequency (11), five blanks, signed offset (5), RIT, XIT, channel field
// (3), transmit, mode, function, scan, split, tone (4) and ';'. That adds up to 38 bytes.
std::string Radio::statusReport() const
{
    // Example: an offset of -250 is written "-0250".
    const int offset = std::clamp(state_.offsetHz, -kOffsetLimit, kOffsetLimit);
    std::string report = "IF";
    report += padded(currentFrequencyHz(), 11);
    report += "     ";
    report += (offset < 0 ? '-' : '+') + padded(offset < 0 ? -offset : offset, 4);
    report += flagDigit(state_.ritOn) + flagDigit(state_.xitOn);
    report += channelField(state_.channel);
    report += flagDigit(state_.transmit);
    report += currentMode();
    report += static_cast<char>('0' + std::clamp(state_.function, 0, 2));
    report += flagDigit(state_.scan) + flagDigit(state_.split);
    report += facts_.toneFields ? "0000" : "    ";
    report += ';';
    return report;
}

// Recalling a channel drops any "MD" change made on the previous one, so the new channel's own
// mode applies again.
void Radio::enterMemory()
{
    state_.function = 2;
    state_.memoryWorkingMode = 0;
}

// The channel changes even on a VFO. The working mode is reset only when the radio is already in
// memory mode.
bool Radio::selectChannel(std::string_view field)
{
    const int channel = channelFromField(field);
    if (channel < 0)
        return false;
    state_.channel = channel;
    if (state_.function == 2)
        enterMemory();
    return true;
}

std::string Radio::memoryRead(std::string_view param) const
{
    // param is P followed by the channel field. P '0' reads the first frequency and mode; P '1'
    // reads the second.
    if (param.size() != 4 || (param[0] != '0' && param[0] != '1'))
        return kRefused;
    const int channel = channelFromField(param.substr(1));
    if (channel < 0)
        return kRefused;
    const MemoryChannel& memory = state_.memories[static_cast<std::size_t>(channel)];
    const bool second = param[0] == '1';
    std::string reply = "MR";
    reply += param[0];
    reply += channelField(channel);
    reply += padded(second ? memory.frequency2Hz : memory.frequencyHz, 11);
    reply += second ? memory.mode2 : memory.mode;
    reply += memory.flag;
    // The long form adds the stored 22 digits and name; other models send four blanks in that
    // place.
    if (facts_.memory == MemoryForm::Long) {
        const LongMemoryFields& more = state_.longMemories[static_cast<std::size_t>(channel)];
        return reply + more.digits + more.name + ";";
    }
    reply += "    ;";
    return reply;
}

bool Radio::memoryWrite(std::string_view param)
{
    // P, channel field (3), frequency (11), mode, flag, then four free characters; or on
    // the TS-2000 22 digits (tone type, tone, CTCSS, DCS, reverse, shift, offset, step,
    // group) and a name of up to 8 characters.
    const bool longForm = facts_.memory == MemoryForm::Long;
    // The short form is exactly 21 characters: 1 + 3 + 11 + 1 + 1 + 4, with the last four not
    // checked. The long form is 17 + 22 digits + a name of 0..8 characters, so 39 to 47.
    if (longForm ? (param.size() < 17 + kLongFields || param.size() > 17 + kLongFields + kNameLength)
                 : param.size() != 21)
        return false;
    if (param[0] != '0' && param[0] != '1')
        return false;
    if (longForm && !allDigits(param.substr(17, kLongFields)))
        return false;
    const int channel = channelFromField(param.substr(1, 3));
    const std::string_view frequency = param.substr(4, 11);
    const char mode = param[15];
    const char flag = param[16];
    if (channel < 0 || !allDigits(frequency) || !std::isdigit(static_cast<unsigned char>(mode))
        || !std::isdigit(static_cast<unsigned char>(flag)))
        return false;
    MemoryChannel& memory = state_.memories[static_cast<std::size_t>(channel)];
    // The long fields and name are stored only by a P '0' write; a P '1' write leaves them
    // unchanged.
    if (longForm && param[0] == '0')
        state_.longMemories[static_cast<std::size_t>(channel)] = {std::string(param.substr(17, kLongFields)),
                                                                   std::string(param.substr(17 + kLongFields))};
    if (param[0] == '0') {
        memory.frequencyHz = digitsValue(frequency);
        memory.mode = mode;
    } else {
        memory.frequency2Hz = digitsValue(frequency);
        memory.mode2 = mode;
    }
    // The flag is shared, so a write of either frequency overwrites it.
    memory.flag = flag;
    return true;
}

std::string Radio::execute(std::string_view command)
{
    // Replies are built from this upper-case copy or from letters, which is why they are never
    // lower case.
    std::string upper(command);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.size() < 2)
        return kRefused;
    const std::string letters = upper.substr(0, 2);
    const std::string_view param = std::string_view(upper).substr(2);
    // A bare "AI" is looked up as "AI;", and an "AI" with a parameter as "AI", so the model allows
    // the query and the setter separately.
    if (!facts_.serves(param.empty() && letters == "AI" ? "AI;" : letters))
        return kRefused;
    // The whole command, parameter included, must equal the model's meter query. Example: a signal
    // of 15 gives the command followed by "0015;", clamped to 0..meterTop.
    if (letters == "SM") {
        // A query only, in the model's own form ("SM;", or "SM0;" for the main receiver).
        if (upper != facts_.meterQuery)
            return kRefused;
        return upper + padded(std::clamp(state_.signal, 0, facts_.meterTop), 4) + ";";
    }
    // Every other command without a parameter goes to query(), including actions such as "RU" and
    // "TX".
    if (param.empty())
        return query(letters, param);

    // Accepts only "0" or "1" and returns an empty reply on success.
    auto setSwitch = [&](bool& target) {
        const int value = switchValue(param);
        if (value < 0)
            return kRefused;
        target = value == 1;
        return std::string();
    };

    // Values 1 and 2 both turn auto-information on.
    if (letters == "AI") {
        if (param.size() != 1 || param[0] < '0' || param[0] > '2')
            return kRefused;
        state_.autoInfo = param[0] != '0';
        return {};
    }
    // Exactly 11 digits in Hz; "FA00014200000" sets VFO A to 14.2 MHz.
    if (letters == "FA" || letters == "FB") {
        if (param.size() != 11 || !allDigits(param))
            return kRefused;
        (letters == "FA" ? state_.vfoAHz : state_.vfoBHz) = digitsValue(param);
        return {};
    }
    if (letters == "FN") {
        if (param.size() != 1 || param[0] < '0' || param[0] > '2')
            return kRefused;
        // Choosing memory goes through enterMemory(), so any earlier "MD" change is forgotten.
        if (param[0] == '2')
            enterMemory();
        else
            state_.function = param[0] - '0';
        return {};
    }
    if (letters == "MC")
        return selectChannel(param) ? std::string() : kRefused;
    // On a memory channel the mode goes to memoryWorkingMode, and the channel's stored mode is
    // left unchanged.
    if (letters == "MD") {
        if (param.size() != 1 || !acceptsMode(param[0]))
            return kRefused;
        (state_.function == 2 ? state_.memoryWorkingMode : state_.mode) = param[0];
        return {};
    }
    // The transmit function is set whether split goes on or off: 1 when receiving on VFO A,
    // otherwise 0, which also covers memory.
    if (letters == "SP") {
        std::string reply = setSwitch(state_.split);
        if (reply.empty())
            state_.transmitFunction = state_.function == 0 ? 1 : 0;  // the other VFO
        return reply;
    }
    if (letters == "RT")
        return setSwitch(state_.ritOn);
    if (letters == "XT")
        return setSwitch(state_.xitOn);
    if (letters == "FR" || letters == "FT")
        return selectVfo(letters, param);
    if (letters == "LO")
        return setSwitch(state_.lock);
    if (letters == "PS")
        return setSwitch(state_.power);
    if (letters == "AN") {
        if (param != "1" && param != "2")
            return kRefused;
        state_.antenna = param[0] - '0';
        return {};
    }
    if (letters == "MR")
        return memoryRead(param);
    if (letters == "MW")
        return memoryWrite(param) ? std::string() : kRefused;
    if (letters == "CK") {
        // param is non-empty here, because empty ones went to query(). which is 0 for '1' and 1
        // for '2'; any other digit is refused.
        const int which = param[0] - '1';
        if (which != 0 && which != 1)
            return kRefused;
        if (param.size() == 1) {
            const ClockTime& t = state_.clocks[static_cast<std::size_t>(which)];
            return "CK" + std::string(1, param[0]) + padded(t.hh, 2) + padded(t.mm, 2) + padded(t.ss, 2) + ";";
        }
        // "CKn" hh mm, then seconds or two blanks. The length is checked first: a shorter
        // command ("CK12;") must be refused, not cut apart past its end.
        if (param.size() != 7)
            return kRefused;
        const std::string_view hh = param.substr(1, 2), mm = param.substr(3, 2), ss = param.substr(5, 2);
        const bool secondsOk = ss == "  " || allDigits(ss);
        if (!allDigits(hh) || !allDigits(mm) || !secondsOk)
            return kRefused;
        // Two blank seconds store 0. Example: "CK11230  " sets clock 1 to 12:30:00.
        ClockTime t{static_cast<int>(digitsValue(hh)), static_cast<int>(digitsValue(mm)),
                    ss == "  " ? 0 : static_cast<int>(digitsValue(ss))};
        if (t.hh > 23 || t.mm > 59 || t.ss > 59)
            return kRefused;
        state_.clocks[static_cast<std::size_t>(which)] = t;
        return {};
    }
    if (letters == "FL") {
        if (param.size() != 6 || !allDigits(param))
            return kRefused;
        // Two three-digit filter codes; "007007" stores 7 and 7.
        state_.filters = {static_cast<int>(digitsValue(param.substr(0, 3))), static_cast<int>(digitsValue(param.substr(3)))};
        return {};
    }
    if (letters == "FW") {
        if (param.size() != 4 || !allDigits(param))
            return kRefused;
        state_.filterWidth = static_cast<int>(digitsValue(param));
        return {};
    }
    if (letters == "DA")
        return setSwitch(state_.dataMode);
    if (letters == "SH" || letters == "SL" || letters == "VB") {
        if (param.size() != 2 || !allDigits(param))
            return kRefused;
        // "SH", "SL" and "VB" share one format, and the letters pick the target field.
        int& value = letters == "SH" ? state_.hiCut : letters == "SL" ? state_.loCut : state_.passband;
        value = static_cast<int>(digitsValue(param));
        return {};
    }
    // Any other served command that has a parameter is refused.
    return kRefused;
}

// "FR" chooses what the radio receives on (VFO A, B or the memory channel) and transmits
// on the same; "FT" then chooses what it transmits on, which makes it work split.
std::string Radio::selectVfo(std::string_view letters, std::string_view param)
{
    // When not split, the radio transmits on whatever it receives on.
    const int transmit = state_.split ? state_.transmitFunction : state_.function;
    if (param.empty())
        return std::string(letters) + static_cast<char>('0' + (letters == "FR" ? state_.function : transmit)) + ";";
    if (param.size() != 1 || param[0] < '0' || param[0] > '2')
        return kRefused;
    const int function = param[0] - '0';
    if (letters == "FR") {
        if (function == 2)
            enterMemory();
        else
            state_.function = function;
        // "FR" always cancels split.
        state_.split = false;
    } else {
        state_.transmitFunction = function;
        // Example: while receiving on VFO A (0), "FT1" turns split on and "FT0" turns it off
        // again.
        state_.split = function != state_.function;
    }
    return {};
}

// Commands without parameters: queries, and the few actions that take none.
std::string Radio::query(std::string_view letters, std::string_view)
{
    // Replies echo the two letters, then the value, then ';'.
    auto answer = [&](const std::string& value) { return std::string(letters) + value + ";"; };
    if (letters == "ID")
        return answer(padded(facts_.code, 3));
    if (letters == "IF")
        return statusReport();
    if (letters == "AI")
        return answer(flagDigit(state_.autoInfo));
    if (letters == "FA")
        return answer(padded(state_.vfoAHz, 11));
    if (letters == "FB")
        return answer(padded(state_.vfoBHz, 11));
    if (letters == "FN")
        return answer(std::string(1, static_cast<char>('0' + state_.function)));
    if (letters == "MC")
        return answer(channelField(state_.channel));
    if (letters == "MD")
        return answer(std::string(1, currentMode()));
    if (letters == "SP")
        return answer(flagDigit(state_.split));
    if (letters == "RT")
        return answer(flagDigit(state_.ritOn));
    if (letters == "XT")
        return answer(flagDigit(state_.xitOn));
    if (letters == "FR" || letters == "FT")
        return selectVfo(letters, {});
    if (letters == "PS")
        return answer(flagDigit(state_.power));
    if (letters == "AN")
        return answer(std::string(1, static_cast<char>('0' + state_.antenna)));
    if (letters == "SH")
        return answer(padded(state_.hiCut, 2));
    if (letters == "SL")
        return answer(padded(state_.loCut, 2));
    if (letters == "VB")
        return answer(padded(state_.passband, 2));
    if (letters == "FL")
        return answer(padded(state_.filters[0], 3) + padded(state_.filters[1], 3));
    if (letters == "RU" || letters == "RD") {
        // Each step is 10 Hz with clamping; from 9985, "RU" gives 9990.
        const int step = letters == "RU" ? kOffsetStep : -kOffsetStep;
        state_.offsetHz = std::clamp(state_.offsetHz + step, -kOffsetLimit, kOffsetLimit);
        return {};
    }
    if (letters == "RC") {
        state_.offsetHz = 0;
        return {};
    }
    // These actions take no parameter and reply with nothing; the change shows in the IF report.
    if (letters == "TX" || letters == "RX") {
        state_.transmit = letters == "TX";
        return {};
    }
    if (letters == "FW")
        return answer(padded(state_.filterWidth, 4));
    if (letters == "IS")  // TS-870S IF shift: sign and 4 digits, never shifted here
        return answer("+0000");
    if (letters == "DA")
        return answer(flagDigit(state_.dataMode));
    if (letters == "FV")
        return answer("1.14");
    if (letters == "SA")  // TS-2000 satellite mode: never on here
        return answer("0000000");
    if (letters == "LO") {  // back to local control: releases the lock
        state_.lock = false;
        return {};
    }
    // Parameterless commands with no branch here are refused, even if the model serves them.
    return kRefused;
}

std::string Radio::feedByte(char c)
{
    // CR, LF and NUL are dropped wherever they appear, even in the middle of a command.
    if (c == '\0' || c == '\r' || c == '\n')
        return {};
    if (c != ';') {
        // The 65th character without a ';' clears the buffer and marks overflow, then starts a new
        // buffer. Gathering goes on this way until the ';' arrives.
        if (pending_.size() >= kMaxCommand) {
            overflow_ = true;
            pending_.clear();
        }
        pending_ += c;
        return {};
    }
    std::string command;
    // The swap leaves pending_ empty for the next command.
    command.swap(pending_);
    if (overflow_) {
        overflow_ = false;
        ++refusals_;
        lastRefused_ = "(too long)";
        return kRefused;
    }
    // The report is captured before execute(), so any change the command makes shows up in the
    // comparison.
    const std::string before = statusReport();
    std::string reply = execute(command);
    if (reply == kRefused) {
        ++refusals_;
        // lastRefused_ keeps the command in the case it arrived in.
        lastRefused_ = command;
    }
    // Example: "FA00007000000" while on VFO A changes the frequency field, so the reply is
    // followed by the new report. A query or a set that changes nothing adds no report.
    if (state_.autoInfo) {
        std::string after = statusReport();
        if (after != before)
            reply += after;
    }
    return reply;
}

std::optional<std::string> Radio::frontPanel(std::string_view command)
{
    const std::string before = statusReport();
    // An empty reply from execute() means an accepted set command. This path leaves pending_ and
    // the refusal count untouched.
    if (!execute(command).empty())  // refused, or a query's answer: nothing changed
        return std::nullopt;
    std::string after = statusReport();
    // An empty string means the change was made but sends no report.
    if (!state_.autoInfo || after == before)
        return std::string();
    return after;
}

// The refusal count and the radio's state are kept.
void Radio::clearInput()
{
    pending_.clear();
    overflow_ = false;
}

// Replies are joined in the order their commands completed.
std::string Radio::feed(std::string_view bytes)
{
    std::string out;
    for (char c : bytes)
        out += feedByte(c);
    return out;
}

}  // namespace ravtune::radiosim
