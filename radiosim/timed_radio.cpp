/*
 * Puts a Radio behind a simulated serial line in both directions. receive() spaces incoming bytes
 * by byte times, feeds them to the radio, and schedules each reply in an outbound queue with an
 * arrival time per byte. deliver() hands out the bytes that are due, and nextDeliveryMs() tells
 * the caller when to ask again. Every reply goes through sendBack(), which may spoil it according
 * to the configured Fault, a one-shot fault from spoilNext(), or random choice under Noisy. Each
 * direction tracks when its line is free, so one reply never starts before the previous one has
 * finished.
 */
#include "radiosim/timed_radio.h"

#include "radiosim/radio.h"

#include <algorithm>
#include <deque>
#include <random>
#include <utility>

namespace ravtune::radiosim {

namespace {

// 11 bits at 4800 baud: about 2.2917 ms per byte.
constexpr double kByteMs = 11.0 * 1000.0 / 4800.0;  // start bit, 8 data bits, 2 stop bits
constexpr double kSlowExtraMs = 400.0;              // beyond the program's longest wait
constexpr double kLateExtraMs = 300.0;              // past a 165 ms wait, inside the next one
// Interval between unsolicited status reports, counted from the first one's due time.
constexpr double kUnsolicitedEveryMs = 300.0;
// OverLong pads shorter replies with '*' up to this length.
constexpr std::size_t kOverLongBytes = 45;

struct TimedByte {
    double atMs;
    char byte;
};

}  // namespace

// Holds the radio, the random source and the two line clocks. Every change to them goes through
// TimedRadio's methods.
struct TimedRadio::Impl {
    explicit Impl(const Options& options) : radio(options.modelCode), random(options.seed) {}

    Radio radio;
    // Seeded from the options, so the same seed and input give the same spoiled replies within one
    // build.
    std::mt19937 random;
    double inboundFreeMs = 0;   // when the line to the radio is next idle
    double outboundFreeMs = 0;  // when the line to the computer is next idle
    std::deque<TimedByte> outbound;
    // Due time of the next unsolicited report; it has no value while that fault is not in use.
    std::optional<double> nextUnsolicitedMs;
    Fault nextFault = Fault::None;
    int nextFaultReplies = 0;
    std::string held;  // a reply held back (late twice), sent ahead of the next one

    void sendBack(const Options& options, std::string reply, double readyMs);
};

TimedRadio::TimedRadio(Options options) : options_(options), impl_(std::make_unique<Impl>(options_)) {}

TimedRadio::~TimedRadio() = default;

Radio& TimedRadio::radio() { return impl_->radio; }
const Radio& TimedRadio::radio() const { return impl_->radio; }

namespace {

// Returns random printable non-space ASCII (0x21..0x7e) of the same length as the reply; the
// reply's content is not used.
std::string garbageLike(const std::string& reply, std::mt19937& random)
{
    std::uniform_int_distribution<int> printable(0x21, 0x7e);
    std::string junk(reply.size(), ' ');
    for (char& c : junk)
        c = static_cast<char>(printable(random));
    return junk;
}

}  // namespace

// Puts a reply on the line to the computer: it starts when the radio has it ready and
// the line is free, and each byte arrives one byte time after the one before.
void TimedRadio::Impl::sendBack(const Options& options, std::string reply, double readyMs)
{
    // A fault from spoilNext() overrides the configured one for its count of replies, one per
    // reply sent.
    Fault fault = options.fault;
    if (nextFaultReplies > 0) {
        --nextFaultReplies;
        fault = nextFault;
    }
    if (fault == Fault::Noisy) {
        static constexpr Fault kLineFaults[] = {Fault::JunkBefore,  Fault::CutShort, Fault::OverLong,
                                                Fault::StatusFirst, Fault::Late,     Fault::LateTwice};
        std::uniform_int_distribution<int> percent(0, 99), which(0, 5);
        // Example: with spoilPercent 20, draws 0..19 spoil the reply, using one of the six line
        // faults with equal chance.
        fault = percent(random) < options.spoilPercent ? kLineFaults[which(random)] : Fault::None;
    }
    switch (fault) {
    case Fault::Silent:
        // The reply is lost, and the line time does not advance.
        return;
    case Fault::Slow:
        readyMs += kSlowExtraMs;
        break;
    case Fault::Garbage:
        reply = garbageLike(reply, random);
        break;
    case Fault::OverLong:
        // A 38-byte IF report gets seven '*' appended; replies of 45 bytes or more are unchanged.
        if (reply.size() < kOverLongBytes)
            reply.append(kOverLongBytes - reply.size(), '*');
        break;
    case Fault::JunkBefore: {
        std::uniform_int_distribution<int> length(1, 6);
        // One to six random characters go in front of the reply.
        reply.insert(0, garbageLike(std::string(static_cast<std::size_t>(length(random)), ' '), random));
        break;
    }
    case Fault::CutShort:
        // Half, rounded down: a 14-byte "FA00014200000;" keeps only its first 7 bytes.
        reply.resize(reply.size() / 2);
        break;
    case Fault::StatusFirst:
        // The report shows the state after the command, because the radio has already run it.
        reply.insert(0, radio.statusReport());
        break;
    case Fault::Late:
        readyMs += kLateExtraMs;
        break;
    case Fault::LateTwice:
        // The reply is not scheduled now. It goes out in front of the next reply that is actually
        // sent.
        held += reply;
        return;
    default:
        break;
    }
    // std::exchange empties held, so a held reply is sent only once.
    reply.insert(0, std::exchange(held, {}));
    // Without wire timing, every byte is due at readyMs.
    const double byteMs = options.wireTiming ? kByteMs : 0.0;
    // Example: a 3-byte reply ready at 10 ms, with the line free at 12 ms, arrives at 14.29, 16.58
    // and 18.875 ms. The line is then free at 18.875 ms.
    const double start = std::max(readyMs, outboundFreeMs);
    for (std::size_t i = 0; i < reply.size(); ++i)
        outbound.push_back({start + static_cast<double>(i + 1) * byteMs, reply[i]});
    outboundFreeMs = start + static_cast<double>(reply.size()) * byteMs;
}

void TimedRadio::setFault(Fault f)
{
    // Clearing held keeps a reply held under the old fault from reappearing under the new one.
    options_.fault = f;
    impl_->held.clear();
}

void TimedRadio::spoilNext(Fault f, int replies)
{
    impl_->nextFault = f;
    impl_->nextFaultReplies = replies;
}

bool TimedRadio::frontPanel(std::string_view command, double nowMs)
{
    // The radio's state changes even while powered off; only the report depends on power.
    std::optional<std::string> report = impl_->radio.frontPanel(command);
    if (!report)
        return false;
    // The report is ready at nowMs, with no latency added.
    if (powered_ && !report->empty())
        impl_->sendBack(options_, std::move(*report), nowMs);
    return true;
}

void TimedRadio::setPowered(bool on)
{
    if (on == powered_)
        return;
    powered_ = on;
    Impl& impl = *impl_;
    // Switching either way drops queued output, the held reply, the half-received command and the
    // unsolicited schedule.
    impl.outbound.clear();
    impl.outboundFreeMs = 0;
    impl.held.clear();
    impl.nextUnsolicitedMs.reset();
    impl.radio.clearInput();
    // The radio comes back on with auto-information off.
    if (!on)
        impl.radio.state().autoInfo = false;
}

void TimedRadio::receive(std::string_view bytes, double nowMs)
{
    Impl& impl = *impl_;
    // While off, bytes are ignored and not fed to the radio.
    if (!powered_)
        return;
    // The unsolicited schedule starts at the first input if deliver() has not started it already.
    if (options_.fault == Fault::Unsolicited && !impl.nextUnsolicitedMs)
        impl.nextUnsolicitedMs = nowMs + kUnsolicitedEveryMs;
    const double byteMs = options_.wireTiming ? kByteMs : 0.0;
    const double latencyMs = options_.wireTiming ? options_.latencyMs : 0.0;
    // Input queues behind earlier input, and a reply is ready once its ';' byte has arrived plus
    // latency. Example: at 100 ms on a free line, the ';' of "ID;" arrives at 106.875 ms, so the
    // reply is ready at 106.875 plus latency.
    const double start = std::max(nowMs, impl.inboundFreeMs);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string reply = impl.radio.feedByte(bytes[i]);
        if (!reply.empty())
            impl.sendBack(options_, std::move(reply), start + static_cast<double>(i + 1) * byteMs + latencyMs);
    }
    impl.inboundFreeMs = start + static_cast<double>(bytes.size()) * byteMs;
}

std::string TimedRadio::deliver(double nowMs)
{
    Impl& impl = *impl_;
    if (!powered_)
        return {};
    if (options_.fault == Fault::Unsolicited) {
        if (!impl.nextUnsolicitedMs)
            impl.nextUnsolicitedMs = nowMs + kUnsolicitedEveryMs;
        // Catches up on every report already due, each at its own time. Example: with a report due
        // at 300 ms and now at 1000 ms, reports for 300, 600 and 900 are queued and the next falls
        // due at 1200.
        while (*impl.nextUnsolicitedMs <= nowMs) {
            const double at = *impl.nextUnsolicitedMs;
            // Sent as the radio's own, so no other fault applies to it.
            const Options plain{.modelCode = options_.modelCode, .wireTiming = options_.wireTiming};
            impl.sendBack(plain, impl.radio.statusReport(), at);
            *impl.nextUnsolicitedMs += kUnsolicitedEveryMs;
        }
    } else {
        // Switching away from Unsolicited drops its schedule.
        impl.nextUnsolicitedMs.reset();
    }
    std::string out;
    // Each reply starts no earlier than the outbound line is free, so the queue is in time order.
    // Taking from the front stops at the first byte not yet due.
    while (!impl.outbound.empty() && impl.outbound.front().atMs <= nowMs) {
        out += impl.outbound.front().byte;
        impl.outbound.pop_front();
    }
    return out;
}

// The earliest of the queued front byte and the first byte of the next unsolicited report; nothing
// while powered off.
std::optional<double> TimedRadio::nextDeliveryMs() const
{
    std::optional<double> next;
    if (!powered_)
        return next;
    if (!impl_->outbound.empty())
        next = impl_->outbound.front().atMs;
    if (options_.fault == Fault::Unsolicited) {
        // Not yet produced: the first byte of the next report, when the line is free.
        const double report = impl_->nextUnsolicitedMs.value_or(0.0);
        // Example: with a report due at 600 ms and the line busy until 610 ms, its first byte
        // comes at about 612.29 ms with wire timing.
        const double first = std::max(report, impl_->outboundFreeMs) + (options_.wireTiming ? kByteMs : 0.0);
        if (impl_->nextUnsolicitedMs && (!next || first < *next))
            next = first;
    }
    return next;
}

// The match is exact and case-sensitive; an unknown name gives nullopt.
std::optional<Fault> faultFromName(std::string_view name)
{
    static constexpr std::pair<std::string_view, Fault> kNames[] = {
        {"none", Fault::None},         {"silent", Fault::Silent},     {"slow", Fault::Slow},
        {"garbage", Fault::Garbage},   {"overlong", Fault::OverLong}, {"unsolicited", Fault::Unsolicited},
        {"junk", Fault::JunkBefore},   {"cutshort", Fault::CutShort}, {"statusfirst", Fault::StatusFirst},
        {"late", Fault::Late},         {"latetwice", Fault::LateTwice}, {"noisy", Fault::Noisy},
    };
    for (const auto& [text, fault] : kNames)
        if (text == name)
            return fault;
    return std::nullopt;
}

}  // namespace ravtune::radiosim
