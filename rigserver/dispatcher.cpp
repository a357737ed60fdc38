#include "rigserver/dispatcher.h"

#include "common/decimal.h"
#include "radiolink/radio_link.h"
#include "radiolink/signal_meter.h"
#include "rigserver/dump_state.h"

#include <algorithm>
#include <cstdio>

namespace ravtune::rigserver {

namespace {

bool allDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const char* vfoName(char function)
{
    switch (function) {
    case '0': return "VFOA";
    case '1': return "VFOB";
    default: return "MEM";
    }
}

Answer one(std::string_view label, std::string value)
{
    Answer a;
    a.values.emplace_back(label, std::move(value));
    return a;
}

// The check rigctld's rig information ends with: CRC-32 (as zlib's) of the lines before it.
std::uint32_t crc32(std::string_view text)
{
    std::uint32_t crc = 0xffffffffu;
    for (const char c : text) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}
}  // namespace

Dispatcher::Dispatcher(radiolink::RadioLink& link, const radiolink::RadioModel& model)
    : link_(&link), model_(model), facts_(rigFactsFor(model))
{
}

bool Dispatcher::takeStatus(const std::string& reply)
{
    const auto read = radiolink::readStatusReply(reply, model_);
    if (!read)
        return false;
    status_ = *read;
    statusText_ = reply;
    // Split turned off (here or on the radio) forgets which VFO a client named for it.
    if (!status_.split)
        namedTransmit_.reset();
    else
        namedWhenOff_.reset();
    return true;
}

std::string Dispatcher::askFast(std::string_view command, int count)
{
    // A client waits for this read, as for rigctld's: it ends once the reply is whole
    // rather than after the whole fixed wait.
    const bool wasFast = link_->fastLink();
    link_->setFastLink(true);
    const std::string reply = link_->ask(command, count, 165);
    link_->setFastLink(wasFast);
    return reply;
}

std::string Dispatcher::askStatusReply()
{
    const std::string reply = askFast("IF;", 4);
    return radiolink::readStatusReply(reply, model_) ? reply : std::string();
}

void Dispatcher::keep(const std::string& reply, const std::string& transmit, bool handOn)
{
    takeStatus(reply);
    statusAtMs_ = link_->clock().nowMs();
    if (note_)
        note_(reply);
    if (handOn && changed_)
        changed_(statusText_, transmit);
}

std::optional<radiolink::StatusReply> Dispatcher::readStatus()
{
    // A reply spoilt on the line (or come too late for its wait) does not fail the
    // client: the status is asked once more. A silent radio still ends in nothing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0)
            awaitLateReply();
        if (const std::string reply = askStatusReply(); !reply.empty()) {
            keep(reply, "", false);
            return status_;
        }
    }
    statusAtMs_.reset();
    return std::nullopt;
}

std::optional<radiolink::StatusReply> Dispatcher::keptStatus(int maxAgeMs)
{
    if (recent_) {
        // The program's reads count too; its own changes drop them.
        if (const std::optional<std::string> recent = recent_(maxAgeMs); recent && takeStatus(*recent))
            return status_;
    } else if (statusAtMs_ && link_->clock().nowMs() - *statusAtMs_ < maxAgeMs) {
        return status_;
    }
    return std::nullopt;
}

std::optional<radiolink::StatusReply> Dispatcher::status()
{
    if (const auto kept = keptStatus(kFreshMs))
        return kept;
    const std::optional<radiolink::StatusReply> read = readStatus();
    // What the radio said goes to the window as any outside change does: with a client
    // polling, following leaves the reads to it.
    if (read && changed_)
        changed_(statusText_, "");
    return read;
}

std::optional<radiolink::StatusReply> Dispatcher::statusForSet(bool& usedKept)
{
    usedKept = false;
    if (const auto kept = keptStatus(kKnownMs)) {
        usedKept = true;
        return kept;
    }
    return status();
}

std::optional<long long> Dispatcher::quickFrequency()
{
    if (keptStatus(kFreshMs))
        return std::nullopt;  // answered from the status at no cost
    const auto kept = keptStatus(kRefreshMs);
    if (!kept || (kept->function != '0' && kept->function != '1'))
        return std::nullopt;
    const std::string reply = readVfoFrequency(kept->function == '1');
    if (reply.empty())
        return std::nullopt;
    return std::stoll(reply.substr(2, 11));
}

void Dispatcher::awaitLateReply()
{
    // A reply that missed its wait comes about one wait later; the next query's drain
    // then takes it off the line, so it cannot be mistaken for that query's answer.
    link_->busyWait(kSettleMs);
}

void Dispatcher::settle()
{
    if (settleMs_ > 0)
        link_->busyWait(settleMs_);
    settleMs_ = 0;
}

void Dispatcher::send(std::string_view command, int count, int settleMs)
{
    // A radio may drop a command that follows the last one too closely.
    settle();
    link_->write(command, count);
    settleMs_ = settleMs;
}

void Dispatcher::finishSet(const Agrees& agrees, bool readTransmit, const std::string& transmitStatus)
{
    statusAtMs_.reset();
    // The radio answers in order: the status read that follows the last write is only
    // answered once that command is done, so no wait runs before it.
    settleMs_ = 0;
    std::string taken;
    bool answered = true;
    for (int read = 0; read < 2 && taken.empty(); ++read) {
        if (!answered)
            awaitLateReply();
        const std::string reply = askStatusReply();
        answered = !reply.empty();
        // A reply that does not show the set may be a late one to an earlier read: it
        // is taken only when read a second time.
        if (!reply.empty() && (read == 1 || !agrees || agrees(*radiolink::readStatusReply(reply, model_))))
            taken = reply;
    }
    if (taken.empty())
        return;
    takeStatus(taken);
    // The status holds the receive side only; the window shows the transmit side too.
    const std::string transmit = !transmitStatus.empty() ? transmitStatus
                                 : readTransmit && status_.split && status_.function != '2'
                                     ? readVfoFrequency(transmitFunction() == '1')
                                     : "";
    keep(taken, transmit, true);
}

std::string Dispatcher::readVfoFrequency(bool onB)
{
    // "FA00014250000;": the link takes only a whole reply with its letters and digits.
    std::string reply = askFast(onB ? "FB;" : "FA;", 4);
    if (reply.size() != 14 || !reply.starts_with(onB ? "FB" : "FA") || !allDigits(reply.substr(2, 11)))
        return {};
    return reply;
}

bool Dispatcher::needsRadio(const Request& r) const
{
    if (r.error != 0 || !r.command)
        return false;
    switch (r.verb) {
    case Verb::DumpState:
    case Verb::ChkVfo:
    case Verb::Quit:
    case Verb::GetInfo:
    case Verb::GetPowerstat:
    case Verb::GetLockMode:
    case Verb::GetVfoList:
    case Verb::GetModes:
    case Verb::SetPowerstat:
    case Verb::SendCmd:
    case Verb::Unsupported:
    case Verb::Unknown:
        return false;
    case Verb::SetPtt:
        return facts_.transmitter;
    case Verb::GetStrength:
        return facts_.strength;
    default:
        return true;
    }
}

Answer Dispatcher::execute(const Request& r)
{
    if (r.error != 0 || !r.command)
        return Answer::failed(r.error ? r.error : rprt::NotImplemented);
    if (r.command->sets && r.verb != Verb::SendCmd && busy_ && busy_())
        return Answer::failed(rprt::Busy);
    settleMs_ = 0;

    switch (r.verb) {
    case Verb::DumpState: {
        Answer a;
        a.block = dumpState(facts_);
        return a;
    }
    case Verb::ChkVfo:
    case Verb::Quit:
        return {};
    case Verb::GetInfo:
        return one("Info", "Kenwood " + std::string(facts_.name) + " via Ravtune");
    case Verb::GetPowerstat:
        return one("Power Status", "1");
    case Verb::GetLockMode:
        return one("Locked", "0");
    case Verb::GetVfoList:
        return one("VFOs", vfoList());
    case Verb::GetModes: {
        Answer a = one("Modes", modeList(facts_));
        a.block = modeBandwidths(facts_);
        return a;
    }
    case Verb::SetPowerstat:
    case Verb::SendCmd:
    case Verb::Unknown:
        return Answer::failed(rprt::Unavailable);
    case Verb::Unsupported:
        return Answer::failed(rprt::NotImplemented);
    case Verb::GetStrength:
        return getStrength();
    default:
        break;
    }

    // Checks that need no radio come first, so a refused request sends nothing.
    switch (r.verb) {
    case Verb::SetPtt: {
        if (!facts_.transmitter)
            return Answer::failed(rprt::Unavailable);
        send(r.flag == 0 ? "rx;" : "tx;", 4);
        const bool on = r.flag != 0;
        finishSet([on](const radiolink::StatusReply& st) { return st.transmitting == on; });
        return {};
    }
    case Verb::SetMode:
        return setMode(r.mode, false);
    case Verb::SetRit:
        return setOffset(r.hz, false);
    case Verb::SetXit:
        return setOffset(r.hz, true);
    case Verb::SetSplitVfo:
        if (!facts_.split)
            return r.flag == 0 ? Answer{} : Answer::failed(rprt::Unavailable);
        break;
    case Verb::GetSplitFreq:
    case Verb::SetSplitFreq:
    case Verb::GetSplitMode:
    case Verb::SetSplitMode:
        if (!facts_.split)
            return Answer::failed(rprt::Unavailable);
        break;
    case Verb::GetXit:
        if (!facts_.xit)
            return Answer::failed(rprt::Unavailable);
        break;
    case Verb::SetVfo: {
        if (r.vfo == Vfo::Current)
            return {};
        static constexpr char kFunction[] = {'0', '0', '1', '2'};  // by Vfo: current, A, B, memory
        const char function = kFunction[static_cast<int>(r.vfo)];
        // "FR" ends split as well: a radio that was split goes on transmitting on the VFO
        // not selected, as with "FN". The transmit side follows at once, as the tuning
        // window's own switch back does.
        const bool splitAgain =
            model_.commands.vfo == radiolink::VfoCommands::FrFt && status_.split && function != '2';
        send(model_.selectCommand(function), 4, splitAgain ? 0 : kSettleMs);
        if (splitAgain) {
            const std::string command = model_.splitCommand(true, function == '1' ? '0' : '1', function);
            send(command, static_cast<int>(command.size()) + 1);
        }
        finishSet([function](const radiolink::StatusReply& st) { return st.function == function; });
        return {};
    }
    case Verb::GetFreq:
        if (const std::optional<long long> hz = quickFrequency())
            return one("Frequency", std::to_string(*hz));
        break;
    default:
        break;
    }

    // A set goes out on what a kept status says of the radio; when its read-back shows
    // the radio was elsewhere (a VFO chosen on the radio since), it is made once more
    // on what the read-back showed.
    const bool sets = r.command->sets;
    bool usedKept = false;
    if (!(sets ? statusForSet(usedKept) : status()))
        return Answer::failed(rprt::Timeout);
    Answer answer;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const char before = status_.function;
        answer = carryOut(r);
        if (!sets || !usedKept || answer.error != 0 || !statusAtMs_ || status_.function == before)
            break;
        usedKept = false;
    }
    return answer;
}

Answer Dispatcher::carryOut(const Request& r)
{
    const radiolink::StatusReply st = status_;
    const char function = st.function;
    const bool split = st.split;

    switch (r.verb) {
    case Verb::GetFreq:
        return one("Frequency", std::to_string(st.frequencyHz));
    case Verb::GetMode: {
        const RigMode* m = facts_.modeByDigit(st.mode, dataModeOn(st.mode));
        if (!m)
            return Answer::failed(rprt::Io);
        Answer a = one("Mode", std::string(m->hamlib));
        a.values.emplace_back("Passband", std::to_string(m->passbandHz));
        return a;
    }
    case Verb::GetVfo:
        return one("VFO", vfoName(function));
    case Verb::GetPtt:
        return one("PTT", st.transmitting ? "1" : "0");
    case Verb::GetSplitVfo: {
        Answer a = one("Split", split ? "1" : "0");
        // Not split, rigctld names no transmit VFO, or the one the client gave with split off.
        const char* tx = split ? vfoName(function != '2' ? transmitFunction() : function)
                               : namedWhenOff_ ? vfoName(*namedWhenOff_) : "None";
        a.values.emplace_back("TX VFO", tx);
        return a;
    }
    case Verb::GetRit:
        return one("RIT", std::to_string(st.rit ? st.offsetHz : 0));
    case Verb::GetXit:
        return one("XIT", std::to_string(st.xit ? st.offsetHz : 0));
    case Verb::GetVfoInfo:
        return getVfoInfo(r.vfo);
    case Verb::GetRigInfo:
        return getRigInfo();
    case Verb::SetFreq:
        return setFrequency(r, false);
    case Verb::SetSplitVfo: {
        // The radio transmits on the VFO not selected; the selected one cannot be named.
        const bool sameVfo = (r.vfo == Vfo::A && function == '0') || (r.vfo == Vfo::B && function == '1');
        if (r.flag == 1 && (sameVfo || r.vfo == Vfo::Memory))
            return Answer::failed(rprt::BadVfo);
        namedTransmit_.reset();
        namedWhenOff_.reset();
        if (r.vfo == Vfo::A || r.vfo == Vfo::B)
            (r.flag == 1 ? namedTransmit_ : namedWhenOff_) = r.vfo == Vfo::A ? '0' : '1';
        const std::string command =
            model_.splitCommand(r.flag == 1, function == '1' ? '0' : '1', function == '2' ? '0' : function);
        send(command, static_cast<int>(command.size()) + 1);
        const bool on = r.flag == 1;
        finishSet([on](const radiolink::StatusReply& s) { return s.split == on; }, on);
        return {};
    }
    case Verb::GetSplitFreq:
    case Verb::SetSplitFreq:
    case Verb::GetSplitMode:
    case Verb::SetSplitMode:
        // A memory channel's transmit side has no command of its own.
        if (function == '2')
            return Answer::failed(rprt::Unavailable);
        if (r.verb == Verb::GetSplitFreq)
            return getSplitFrequency();
        if (r.verb == Verb::SetSplitFreq)
            return setFrequency(r, true);
        if (r.verb == Verb::GetSplitMode)
            return getSplitMode();
        return setMode(r.mode, true);
    default:
        return Answer::failed(rprt::NotImplemented);
    }
}

Answer Dispatcher::getVfoInfo(Vfo vfo)
{
    // As rigctld gives it: the VFO's frequency, and the mode, passband and split the
    // radio shows (only the selected VFO's mode can be read without switching).
    const char function = status_.function;
    long long hz = status_.frequencyHz;
    if ((vfo == Vfo::A && function != '0') || (vfo == Vfo::B && function != '1')) {
        const std::string reply = readVfoFrequency(vfo == Vfo::B);
        if (reply.empty())
            return Answer::failed(rprt::Timeout);
        hz = std::stoll(reply.substr(2, 11));
    }
    const RigMode* m = facts_.modeByDigit(status_.mode);
    Answer a = one("Freq", std::to_string(hz));
    a.values.emplace_back("Mode", m ? std::string(m->hamlib) : "None");
    a.values.emplace_back("Width", std::to_string(m ? m->passbandHz : 0));
    a.values.emplace_back("Split", status_.split ? "1" : "0");
    a.values.emplace_back("SatMode", "0");
    return a;
}

Answer Dispatcher::getRigInfo()
{
    const radiolink::StatusReply st = status_;
    const char transmit = st.split && st.function != '2' ? transmitFunction() : st.function;
    const RigMode* m = facts_.modeByDigit(st.mode);
    std::string info;
    for (const char function : {'0', '1'}) {
        const bool selected = st.function == function;
        long long hz = st.frequencyHz;
        if (!selected) {
            const std::string reply = readVfoFrequency(function == '1');
            if (reply.empty())
                return Answer::failed(rprt::Timeout);
            hz = std::stoll(reply.substr(2, 11));
        }
        // The other VFO's mode is not known without switching to it; rigctld says None too.
        const bool known = selected && m;
        char line[160];
        std::snprintf(line, sizeof line, "VFO=%s Freq=%lld Mode=%s Width=%d RX=%d TX=%d\n", vfoName(function), hz,
                      known ? std::string(m->hamlib).c_str() : "None", known ? m->passbandHz : 0, selected ? 1 : 0,
                      transmit == function ? 1 : 0);
        info += line;
    }
    info += std::string("Split=") + (st.split ? "1" : "0") + " SatMode=0\n";
    info += "Rig=" + std::string(facts_.name) + "\nApp=Ravtune\nVersion=20210506 1.0.0\n";
    char crc[32];
    std::snprintf(crc, sizeof crc, "CRC=0x%08x\n", static_cast<unsigned>(crc32(info)));
    Answer a;
    a.block = info + crc + "\n";
    return a;
}

void Dispatcher::selectBack(char function, char other)
{
    // "FR" also makes the radio transmit where it receives: split goes back on, at once
    // after the switch as in the tuning window's full read.
    const bool splitAgain = model_.commands.vfo == radiolink::VfoCommands::FrFt && status_.split;
    send(model_.selectCommand(function == '1' ? '1' : '0'), 4, splitAgain ? 0 : kSettleMs);
    if (splitAgain) {
        const std::string command = model_.splitCommand(true, other, function);
        send(command, static_cast<int>(command.size()) + 1);
    }
}

char Dispatcher::transmitFunction() const
{
    if (namedTransmit_)
        return *namedTransmit_;
    return status_.function == '1' ? '0' : '1';
}

Answer Dispatcher::setFrequency(const Request& r, bool transmitSide)
{
    if (!facts_.receives(r.hz))
        return Answer::failed(rprt::Invalid);
    const char function = status_.function;
    if (transmitSide) {
        // The transmit VFO's own frequency reply proves the set and is what the window's
        // Tx row shows; the receive side's status is as it was.
        const bool onB = transmitFunction() == '1';
        send((onB ? "fb" : "fa") + zeroPadded(r.hz, 11) + ";", 14);
        settleMs_ = 0;
        std::string taken;
        for (int read = 0; read < 2 && taken.empty(); ++read) {
            const std::string reply = readVfoFrequency(onB);
            if (!reply.empty() && (read == 1 || std::stoll(reply.substr(2, 11)) == r.hz))
                taken = reply;
        }
        if (!taken.empty() && changed_ && !statusText_.empty())
            changed_(statusText_, taken);
        return {};
    }
    if (function == '2')
        send(model_.selectCommand('0'), 4);  // a memory channel is left for VFO A, as keyboard tuning does
    const char on = function == '2' ? '0' : function;
    send((on == '1' ? "fb" : "fa") + zeroPadded(r.hz, 11) + ";", 14);
    const long long hz = r.hz;
    finishSet([on, hz](const radiolink::StatusReply& st) { return st.function == on && st.frequencyHz == hz; });
    return {};
}

bool Dispatcher::dataModeOn(char digit)
{
    if (!facts_.dataMode || !facts_.modeByDigit(digit, true))
        return false;
    // DA;  ->  DA1;
    const std::string reply = link_->ask("da;", 3, kSettleMs);
    return reply.size() >= 4 && reply.compare(0, 2, "DA") == 0 && reply[2] == '1';
}

Answer Dispatcher::setMode(const std::string& name, bool transmitSide)
{
    const RigMode* m = facts_.modeByName(name);
    if (!m)
        return Answer::failed(rprt::Invalid);
    const std::string md = std::string("md") + m->digit + ";";
    // On a radio with a data mode, USB/LSB/FM and their packet modes differ by "DA".
    const bool data = facts_.dataMode && facts_.modeByDigit(m->digit, true);
    const char function = status_.function;
    const char other = transmitSide ? transmitFunction() : function;
    if (other == function) {
        send(md, 5);
        if (data) {
            send(m->packet ? "da1;" : "da0;", 4);
            // "DA" is no part of the status: the read-back proves the mode digit only.
        }
        const char digit = m->digit;
        finishSet([digit](const radiolink::StatusReply& st) { return st.mode == digit; });
        return {};
    }
    // "md" sets the selected VFO's mode, and none of these radios has a mode command that
    // names a VFO: over to the other one and back. The status read there proves the mode
    // set (in place of a wait) and is what the window's transmit row shows.
    send(model_.selectCommand(other == '1' ? '1' : '0'), 4);
    send(md, 5);
    if (data)
        send(m->packet ? "da1;" : "da0;", 4);
    settleMs_ = 0;
    std::string transmit = askStatusReply();
    const auto there = radiolink::readStatusReply(transmit, model_);
    if (!there || there->function != other || there->mode != m->digit) {
        transmit.clear();
        settleMs_ = kSettleMs;
    }
    selectBack(function, other);
    finishSet([function](const radiolink::StatusReply& st) { return st.function == function; }, false, transmit);
    return {};
}

Answer Dispatcher::setOffset(long long hz, bool xit)
{
    if (xit && !facts_.xit)
        return Answer::failed(rprt::Unavailable);
    if (hz < -facts_.maxOffsetHz || hz > facts_.maxOffsetHz)
        return Answer::failed(rprt::Invalid);
    // The radios have no command for an offset value: clear it, then step 10 Hz at a time
    // with the IT-offset window's wait after each step.
    send("rc;", 3, kStepMs);
    const long long steps = (hz < 0 ? -hz : hz) / 10;
    for (long long i = 0; i < steps; ++i)
        send(hz < 0 ? "rd;" : "ru;", 3, kStepMs);
    const bool on = hz != 0;
    send(xit ? (on ? "xt1;" : "xt0;") : (on ? "rt1;" : "rt0;"), 4);
    finishSet([xit, on, hz](const radiolink::StatusReply& st) {
        return (xit ? st.xit : st.rit) == on && (!on || st.offsetHz == hz);
    });
    return {};
}

Answer Dispatcher::getSplitFrequency()
{
    const std::string reply = readVfoFrequency(transmitFunction() == '1');
    if (reply.empty())
        return Answer::failed(rprt::Timeout);
    return one("TX Frequency", std::to_string(std::stoll(reply.substr(2, 11))));
}

Answer Dispatcher::getSplitMode()
{
    const char function = status_.function;
    const char other = transmitFunction();
    std::optional<radiolink::StatusReply> reply = status_;
    if (other != function) {
        // The other VFO's mode shows only while it is selected: over and back, as the
        // tuning window's full read does.
        send(model_.selectCommand(other == '1' ? '1' : '0'), 4);
        settle();
        reply = radiolink::askStatus(*link_, model_);
        selectBack(function, other);
    }
    const RigMode* m = reply ? facts_.modeByDigit(reply->mode) : nullptr;
    if (!m)
        return Answer::failed(rprt::Timeout);
    Answer a = one("TX Mode", std::string(m->hamlib));
    a.values.emplace_back("TX Passband", std::to_string(m->passbandHz));
    return a;
}

Answer Dispatcher::getStrength()
{
    const radiolink::SignalMeter& meter = model_.meter;
    if (!meter.present())
        return Answer::failed(rprt::Unavailable);
    std::optional<int> reading;
    if (recentSignal_)
        reading = recentSignal_(link_->clock().nowMs(), kFreshMs);
    if (!reading) {
        // "SM;" -> "SM0015;", "SM0;" -> "SM00015;"
        reading = radiolink::meterReading(meter, askFast(meter.query, static_cast<int>(meter.query.size()) + 1));
        if (!reading)
            return Answer::failed(rprt::Timeout);
        if (noteSignal_)
            noteSignal_(*reading, link_->clock().nowMs());
    }
    return one("Level Value", std::to_string(radiolink::strengthDb(meter, *reading)));
}

}  // namespace ravtune::rigserver
