#include "rigserver/dispatcher.h"

#include "common/decimal.h"
#include "radiolink/radio_link.h"
#include "rigserver/dump_state.h"

#include <algorithm>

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
}  // namespace

Dispatcher::Dispatcher(radiolink::RadioLink& link, const radiolink::RadioModel& model)
    : link_(link), model_(model), facts_(rigFactsFor(model))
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

std::optional<radiolink::StatusReply> Dispatcher::readStatus()
{
    // A client waits for this read, as for rigctld's: it ends once the reply is whole
    // rather than after the whole fixed wait. The radio has answered by then; a set that
    // follows still keeps its own wait after it.
    const bool wasFast = link_.fastLink();
    link_.setFastLink(true);
    const std::string reply = link_.ask("IF;", 4, 165);
    link_.setFastLink(wasFast);
    if (!takeStatus(reply)) {
        statusAtMs_.reset();
        return std::nullopt;
    }
    statusAtMs_ = link_.clock().nowMs();
    if (note_)
        note_(reply);
    return status_;
}

std::optional<radiolink::StatusReply> Dispatcher::status()
{
    if (recent_) {
        // The program's reads count too; its own changes drop them.
        if (const std::optional<std::string> recent = recent_(kFreshMs); recent && takeStatus(*recent))
            return status_;
    } else if (statusAtMs_ && link_.clock().nowMs() - *statusAtMs_ < kFreshMs) {
        return status_;
    }
    const std::optional<radiolink::StatusReply> read = readStatus();
    // What the radio said goes to the window as any outside change does: with a client
    // polling, following leaves the reads to it.
    if (read && changed_)
        changed_(statusText_, "");
    return read;
}

void Dispatcher::settle()
{
    if (settleMs_ > 0)
        link_.busyWait(settleMs_);
    settleMs_ = 0;
}

void Dispatcher::send(std::string_view command, int count, int settleMs)
{
    // A radio may drop a command that follows the last one too closely.
    settle();
    link_.write(command, count);
    settleMs_ = settleMs;
}

void Dispatcher::finishSet(bool readTransmit)
{
    statusAtMs_.reset();
    // The radio takes the command before it is asked how it stands, as after a switch
    // in the tuning window.
    settleMs_ = 0;
    link_.busyWait(kSettleMs);
    if (!readStatus())
        return;
    // The status holds the receive side only; the window shows the transmit side too.
    const std::string transmit =
        readTransmit && status_.split && status_.function != '2' ? readVfoFrequency(transmitFunction() == '1') : "";
    if (changed_)
        changed_(statusText_, transmit);
}

std::string Dispatcher::readVfoFrequency(bool onB)
{
    // "FA00014250000;": the link takes only a whole reply with its letters and digits.
    std::string reply = link_.ask(onB ? "FB;" : "FA;", 4, 165);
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
    case Verb::SetPowerstat:
    case Verb::SendCmd:
    case Verb::Unknown:
        return false;
    case Verb::SetPtt:
        return facts_.transmitter;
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
    case Verb::SetPowerstat:
    case Verb::SendCmd:
    case Verb::Unknown:
        return Answer::failed(rprt::Unavailable);
    default:
        break;
    }

    // Checks that need no radio come first, so a refused request sends nothing.
    switch (r.verb) {
    case Verb::SetPtt:
        if (!facts_.transmitter)
            return Answer::failed(rprt::Unavailable);
        send(r.flag == 0 ? "rx;" : "tx;", 4);
        finishSet();
        return {};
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
        finishSet();
        return {};
    }
    default:
        break;
    }

    const std::optional<radiolink::StatusReply> st = status();
    if (!st)
        return Answer::failed(rprt::Timeout);
    const char function = st->function;
    const bool split = st->split;

    switch (r.verb) {
    case Verb::GetFreq:
        return one("Frequency", std::to_string(st->frequencyHz));
    case Verb::GetMode: {
        const RigMode* m = facts_.modeByDigit(st->mode, dataModeOn(st->mode));
        if (!m)
            return Answer::failed(rprt::Io);
        Answer a = one("Mode", std::string(m->hamlib));
        a.values.emplace_back("Passband", std::to_string(m->passbandHz));
        return a;
    }
    case Verb::GetVfo:
        return one("VFO", vfoName(function));
    case Verb::GetPtt:
        return one("PTT", st->transmitting ? "1" : "0");
    case Verb::GetSplitVfo: {
        Answer a = one("Split", split ? "1" : "0");
        // Not split, rigctld names no transmit VFO, or the one the client gave with split off.
        const char* tx = split ? vfoName(function != '2' ? transmitFunction() : function)
                               : namedWhenOff_ ? vfoName(*namedWhenOff_) : "None";
        a.values.emplace_back("TX VFO", tx);
        return a;
    }
    case Verb::GetRit:
        return one("RIT", std::to_string(st->rit ? st->offsetHz : 0));
    case Verb::GetXit:
        return one("XIT", std::to_string(st->xit ? st->offsetHz : 0));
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
        finishSet(r.flag == 1);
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
    if (!transmitSide && function == '2')
        send(model_.selectCommand('0'), 4);  // a memory channel is left for VFO A, as keyboard tuning does
    const bool onB = transmitSide ? transmitFunction() == '1' : function == '1';
    send((onB ? "fb" : "fa") + zeroPadded(r.hz, 11) + ";", 14);
    finishSet(transmitSide);
    return {};
}

bool Dispatcher::dataModeOn(char digit)
{
    if (!facts_.dataMode || !facts_.modeByDigit(digit, true))
        return false;
    // DA;  ->  DA1;
    const std::string reply = link_.ask("da;", 3, kSettleMs);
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
        send(md, 5, data ? 0 : kSettleMs);
        if (data)
            send(m->packet ? "da1;" : "da0;", 4);
    } else {
        // "md" sets the selected VFO's mode: over to the other one and back.
        send(model_.selectCommand(other == '1' ? '1' : '0'), 4);
        send(md, 5, data ? 0 : kSettleMs);
        if (data)
            send(m->packet ? "da1;" : "da0;", 4);
        selectBack(function, other);
    }
    finishSet();
    return {};
}

Answer Dispatcher::setOffset(long long hz, bool xit)
{
    if (xit && !facts_.xit)
        return Answer::failed(rprt::Unavailable);
    if (hz < -9990 || hz > 9990)
        return Answer::failed(rprt::Invalid);
    // The radios have no command for an offset value: clear it, then step 10 Hz at a time
    // with the IT-offset window's wait after each step.
    send("rc;", 3, kStepMs);
    const long long steps = (hz < 0 ? -hz : hz) / 10;
    for (long long i = 0; i < steps; ++i)
        send(hz < 0 ? "rd;" : "ru;", 3, kStepMs);
    const bool on = hz != 0;
    send(xit ? (on ? "xt1;" : "xt0;") : (on ? "rt1;" : "rt0;"), 4);
    finishSet();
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
        reply = radiolink::askStatus(link_, model_);
        selectBack(function, other);
    }
    const RigMode* m = reply ? facts_.modeByDigit(reply->mode) : nullptr;
    if (!m)
        return Answer::failed(rprt::Timeout);
    Answer a = one("TX Mode", std::string(m->hamlib));
    a.values.emplace_back("TX Passband", std::to_string(m->passbandHz));
    return a;
}

}  // namespace ravtune::rigserver
