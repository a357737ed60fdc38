#include "memories/radio_memories.h"

#include "common/decimal.h"
#include "radiolink/radio_link.h"
#include "radiolink/radio_model.h"
#include "radiolink/typed_replies.h"

#include <optional>

#include <algorithm>

namespace ravtune::memories {

namespace {

std::string twoDigits(const std::string& channelText)
{
    const std::string t = channelText.substr(0, 2);
    return std::string(2 - t.size(), '0') + t;
}

}  // namespace

std::string memoryChannelField(const std::string& channelText, const radiolink::RadioModel& model)
{
    const std::string t = twoDigits(channelText);
    if (model.channelField == radiolink::ChannelFieldForm::DigitZeroDigit)
        return std::string{t[0], '0', t[1]};
    if (model.channelField == radiolink::ChannelFieldForm::ThreeDigits)
        return "0" + t;
    return " " + t;
}

std::string noMemoryCommandsText(const radiolink::RadioModel& model)
{
    return "The " + std::string(model.name) +
           " has no commands that read or write its memory channels, so nothing was sent to it. "
           "Its channels can still be recalled and tuned from the tuning window.";
}

std::string mainWriteCommand(const ChannelRecord& r, const radiolink::RadioModel& model)
{
    const std::string start = "mw0" + memoryChannelField(r.channel, model) + r.frequency + r.mode + r.flag;
    if (model.commands.memory == radiolink::MemoryForm::Long) {
        // TS-2000: no tone (type 0, tone and CTCSS numbers 01, DCS 000), no reverse, no
        // shift, offset 0, step 00, group 0, no name.
        return start + "00101000" "00" "000000000" "00" "0" ";";
    }
    return start + "    ;";
}

std::string secondWriteCommand(const ChannelRecord& r)
{
    // The TS-940S never gets "mw1", so the field is always the blank-and-digits form.
    return "mw1 " + twoDigits(r.channel) + r.frequency2 + r.mode2 + r.flag + "    ;";
}

namespace {

// Reads one side of a channel. Only a well-formed reply for the side and channel asked
// counts (a late one for the channel before, one cut short, one behind noise do not).
// A read that got nothing back at all is tried once more, so a radio that is off costs
// two reads a side; one that got something else, garbled or late, is the radio there on
// a bad line and is tried again too, up to kMemoryReadTries reads. The side counts
// towards "the radio stopped answering" only when every read got nothing at all.
std::optional<radiolink::MemoryReply> readMemory(radiolink::RadioLink& link, char side, const std::string& field,
                                                 const radiolink::RadioModel& model, PassCount& count, int waitMs)
{
    const std::string command = std::string("mr") + side + field + ";";
    ++count.exchanges;
    int silent = 0;
    bool heard = false;
    for (int attempt = 0; attempt < kMemoryReadTries && silent < 2; ++attempt) {
        // Checked by the link, which drains the line first and listens for a late reply,
        // but asked only once there: the tries here cover a garbled reply and none alike.
        const auto reply = radiolink::readMemoryReply(link.ask(command, 7, waitMs, 0), model);
        // The link checks this already; the reader is the one place that names the fields.
        if (reply && reply->side == side && reply->channel == model.channelNumber(field)) {
            count.unansweredInARow = 0;
            count.silentInARow = 0;
            return reply;
        }
        if (link.lastAskHeard())
            heard = true;
        else
            ++silent;
    }
    ++count.unanswered;
    ++count.unansweredInARow;
    count.silentInARow = heard ? 0 : count.silentInARow + 1;
    return std::nullopt;
}

// Reads a record into r, counting into a pass's running count; the second side is not
// asked once the radio has stopped answering.
void readRecordInto(radiolink::RadioLink& link, ChannelRecord& r, const radiolink::RadioModel& model, PassCount& count,
                    int waitMs = kMemoryReadWaitMs)
{
    const int n = toNumber(r.channel);
    const radiolink::MemoryRules& rules = model.memory;
    if (n < 0 || n >= rules.readBelow)
        return;
    const std::string field = memoryChannelField(r.channel, model);

    // No reply leaves the fields empty.
    const auto main = readMemory(link, '0', field, model, count, waitMs);
    r.frequency = main ? main->frequency : std::string();
    r.mode = main ? std::string(1, main->mode) : std::string();
    r.flag = main ? std::string(1, main->flag) : std::string();

    if (n >= rules.readSecondFrom && !count.passStopped()) {
        const auto second = readMemory(link, '1', field, model, count, waitMs);
        r.frequency2 = second ? second->frequency : std::string();
        r.mode2 = second ? std::string(1, second->mode) : std::string();
    }
}

}  // namespace

PassCount readRecord(radiolink::RadioLink& link, ChannelRecord& r, const radiolink::RadioModel& model)
{
    PassCount count;
    readRecordInto(link, r, model, count);
    return count;
}

bool writesRecord(const ChannelRecord& r, const radiolink::RadioModel& model)
{
    const int n = toNumber(r.channel);
    return !r.notRead && n >= 0 && n < model.memory.writeBelow;
}

void writeRecord(radiolink::RadioLink& link, const ChannelRecord& r, const radiolink::RadioModel& model)
{
    if (writesRecord(r, model)) {
        if (toNumber(r.channel) >= model.memory.writeSecondFrom) {
            link.write(secondWriteCommand(r), kMemoryWriteCount);
            link.busyWait(kMemoryWriteWaitMs);
        }
        const std::string main = mainWriteCommand(r, model);
        // The 24-character form goes with a NUL; the TS-2000's longer one whole, with one too.
        link.write(main, std::max(kMemoryWriteCount, static_cast<int>(main.size()) + 1));
    }
    link.busyWait(kMemoryWriteWaitMs);
}

MemoryReadPass::MemoryReadPass(ChannelList& list, const radiolink::RadioModel& model, ReadProgress progress)
    : list_(list), model_(model), progress_(std::move(progress))
{
}

bool MemoryReadPass::step(radiolink::RadioLink& link)
{
    if (phase_ == Phase::Reading)
        reading(link);
    else if (phase_ == Phase::Rereading)
        rereading(link);
    return phase_ != Phase::Over;
}

void MemoryReadPass::reading(radiolink::RadioLink& link)
{
    if (next_ < list_.count()) {
        ChannelRecord& r = list_.at(next_);
        if (progress_ && !progress_(done_, list_.count(), r)) {
            total_.cancelled = true;
            phase_ = Phase::Over;
            return;
        }
        const ChannelRecord held = r;
        const int unanswered = total_.unanswered;
        readRecordInto(link, r, model_, total_);
        if (total_.unanswered > unanswered) {
            r = held;
            r.notRead = true;
            total_.notRead.push_back(r.channel);
        } else {
            r.notRead = false;
        }
        if (total_.passStopped()) {
            phase_ = Phase::Over;
            return;
        }
        ++done_;
        ++next_;
        if (next_ < list_.count())
            return;
    }
    // One more go at each channel that could not be read, once the pass is over, with a
    // wait long enough for a reply that came too late for both reads of its channel.
    if (!total_.notRead.empty()) {
        phase_ = Phase::Rereading;
        next_ = 0;
    } else {
        phase_ = Phase::Over;
    }
}

void MemoryReadPass::rereading(radiolink::RadioLink& link)
{
    for (; next_ < list_.count(); ++next_) {
        ChannelRecord& r = list_.at(next_);
        if (!r.notRead)
            continue;
        if (total_.passStopped()) {
            still_.push_back(r.channel);
            continue;
        }
        ChannelRecord fresh = r;
        const int unanswered = total_.unanswered;
        readRecordInto(link, fresh, model_, total_, kMemoryRereadWaitMs);
        if (total_.unanswered > unanswered) {
            still_.push_back(r.channel);
        } else {
            r = fresh;
            r.notRead = false;
        }
        ++next_;
        return;  // one channel a step
    }
    total_.notRead = std::move(still_);
    phase_ = Phase::Over;
}

PassCount readAllMemories(radiolink::RadioLink& link, ChannelList& list, const radiolink::RadioModel& model, const ReadProgress& progress)
{
    MemoryReadPass pass(list, model, progress);
    while (pass.step(link)) {
    }
    return pass.count();
}

MemoryWritePass::MemoryWritePass(const ChannelList& list, const radiolink::RadioModel& model, PassProgress progress)
    : list_(list), model_(model), progress_(std::move(progress))
{
}

bool MemoryWritePass::step(radiolink::RadioLink& link)
{
    if (over_ || done_ >= list_.count()) {
        over_ = true;
        return false;
    }
    const ChannelRecord& r = list_.at(done_);
    if (progress_ && !progress_(done_, list_.count(), r)) {
        over_ = true;
        return false;
    }
    writeRecord(link, r, model_);
    ++done_;
    over_ = done_ >= list_.count();
    return !over_;
}

int writeAllMemories(radiolink::RadioLink& link, const ChannelList& list, const radiolink::RadioModel& model,
                     const PassProgress& progress)
{
    MemoryWritePass pass(list, model, progress);
    while (pass.step(link)) {
    }
    return pass.done();
}

int currentChannel(radiolink::RadioLink& link, const radiolink::RadioModel& model, int waitMs, bool* answered)
{
    const auto status = radiolink::askStatus(link, model, waitMs);
    if (answered)
        *answered = status.has_value();
    return status ? status->channel : 0;
}

void writeChannelCommand(radiolink::RadioLink& link, int position, const radiolink::RadioModel& model, int count)
{
    link.write("mc" + model.channelFieldFor(position) + ";", count);
}

bool memoryWindowTunes(int position, const radiolink::RadioModel& model)
{
    return position < model.memoryWindowTunesBelow;
}

bool channelListShows(int channel, const radiolink::RadioModel& model)
{
    return channel < model.channels;
}

namespace {

// A channel as the radio numbers it: the long memory form (TS-2000) counts 000 to 099.
std::string channelAsNumbered(const std::string& channel, const radiolink::RadioModel& model)
{
    if (model.commands.memory != radiolink::MemoryForm::Long)
        return channel;
    std::string n = std::to_string(toNumber(channel));
    return std::string(n.size() < 3 ? 3 - n.size() : 0, '0') + n;
}

}  // namespace

std::string writtenChannelRuns(const ChannelList& list, int done, const radiolink::RadioModel& model)
{
    std::string runs;
    std::string first, last;
    int previous = -2;
    auto close = [&] {
        if (first.empty())
            return;
        if (!runs.empty())
            runs += ", ";
        runs += first == last ? first : first + " to " + last;
    };
    for (int i = 0; i < done && i < list.count(); ++i) {
        const ChannelRecord& r = list.at(i);
        if (!writesRecord(r, model))
            continue;
        const int n = toNumber(r.channel);
        if (n != previous + 1) {
            close();
            first = channelAsNumbered(r.channel, model);
        }
        last = channelAsNumbered(r.channel, model);
        previous = n;
    }
    close();
    return runs;
}

std::string loadRadioQuestion(const std::string& setName, const ChannelList& set, const radiolink::RadioModel& model)
{
    const std::string which = setName.empty() ? "the untitled memory set" : "the memory set " + setName;
    std::string text = "Load " + which + " into the " + std::string(model.name) + "? ";
    const auto written = std::count_if(set.begin(), set.end(),
                                       [&model](const ChannelRecord& r) { return writesRecord(r, model); });
    if (written == 0)
        return text + "None of the radio's memory channels would change.";
    text += "It replaces what the radio holds in " + std::to_string(written) +
            (written == 1 ? " memory channel (" : " memory channels (") + writtenChannelRuns(set, set.count(), model) +
            ").";
    return text;
}

}  // namespace ravtune::memories
