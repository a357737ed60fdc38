#include "memories/radio_memories.h"

#include "common/decimal.h"
#include "radiolink/radio_link.h"
#include "radiolink/radio_model.h"
#include "radiolink/status_reply.h"

#include <algorithm>

namespace ravtune::memories {

using radiolink::positions;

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

// A memory reply for the side and channel asked: "MR" P F(4-6) ... where P is the side and
// F the channel field, read the same way as the field that was sent.
bool answers(const std::string& reply, char side, const std::string& field, const radiolink::RadioModel& model)
{
    if (reply.size() < 6 || reply.compare(0, 2, "MR") != 0 || reply[2] != side)
        return false;
    return model.channelNumber(positions(reply, 4, 3)) ==
           model.channelNumber(field);
}

// Reads one side of a channel. A reply that is missing, no memory reply, or a reply for
// another side or channel (a late one, whose own channel has already been passed) is
// never stored: what is on the line is drained and the channel read once more. An empty
// text means the radio did not answer either time.
std::string readMemory(radiolink::RadioLink& link, char side, const std::string& field, const radiolink::RadioModel& model,
                       PassCount& count)
{
    const std::string command = std::string("mr") + side + field + ";";
    ++count.exchanges;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0)
            link.drainRead();
        std::string reply = link.transaction(command, 7, kMemoryReadWaitMs);
        if (answers(reply, side, field, model)) {
            count.unansweredInARow = 0;
            return reply;
        }
    }
    ++count.unanswered;
    ++count.unansweredInARow;
    return {};
}

// Reads a record into r, counting into a pass's running count; the second side is not
// asked once the radio has stopped answering.
void readRecordInto(radiolink::RadioLink& link, ChannelRecord& r, const radiolink::RadioModel& model, PassCount& count)
{
    const int n = toNumber(r.channel);
    const radiolink::MemoryRules& rules = model.memory;
    if (n < 0 || n >= rules.readBelow)
        return;
    const std::string field = memoryChannelField(r.channel, model);

    // Reply: MR P F(4-6) frequency(7-17) mode(18) flag(19) ... ;  no answer leaves the fields empty.
    const std::string main = readMemory(link, '0', field, model, count);
    r.frequency = positions(main, 7, room::Frequency);
    r.mode = positions(main, 18, 1);
    r.flag = positions(main, 19, 1);

    if (n >= rules.readSecondFrom && !count.radioStoppedAnswering()) {
        const std::string second = readMemory(link, '1', field, model, count);
        r.frequency2 = positions(second, 7, room::Frequency2);
        r.mode2 = positions(second, 18, 1);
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
    return n >= 0 && n < model.memory.writeBelow;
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

PassCount readAllMemories(radiolink::RadioLink& link, ChannelList& list, const radiolink::RadioModel& model, const ReadProgress& progress)
{
    PassCount total;
    int done = 0;
    for (ChannelRecord& r : list) {
        if (progress && !progress(done, list.count(), r)) {
            total.cancelled = true;
            break;
        }
        readRecordInto(link, r, model, total);
        if (total.radioStoppedAnswering())
            break;
        ++done;
    }
    return total;
}

int writeAllMemories(radiolink::RadioLink& link, const ChannelList& list, const radiolink::RadioModel& model,
                     const PassProgress& progress)
{
    int done = 0;
    for (const ChannelRecord& r : list) {
        if (progress && !progress(done, list.count(), r))
            break;
        writeRecord(link, r, model);
        ++done;
    }
    return done;
}

int currentChannel(radiolink::RadioLink& link, const radiolink::RadioModel& model, int waitMs, bool* answered)
{
    const std::string reply = link.transaction("IF;", 4, waitMs);
    if (answered)
        *answered = !reply.empty();
    return model.channelNumber(radiolink::status::channelField(reply));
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
            first = r.channel;
        }
        last = r.channel;
        previous = n;
    }
    close();
    return runs;
}

}  // namespace ravtune::memories
