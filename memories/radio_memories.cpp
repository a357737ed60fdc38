#include "memories/radio_memories.h"

#include "common/decimal.h"
#include "radiolink/radio_link.h"
#include "radiolink/radio_model.h"
#include "radiolink/status_reply.h"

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
    return " " + t;
}

std::string mainWriteCommand(const ChannelRecord& r, const radiolink::RadioModel& model)
{
    return "mw0" + memoryChannelField(r.channel, model) + r.frequency + r.mode + r.flag + "    ;";
}

std::string secondWriteCommand(const ChannelRecord& r)
{
    // The TS-940S never gets "mw1", so the field is always the blank-and-digits form.
    return "mw1 " + twoDigits(r.channel) + r.frequency2 + r.mode2 + r.flag + "    ;";
}

PassCount readRecord(radiolink::RadioLink& link, ChannelRecord& r, const radiolink::RadioModel& model)
{
    PassCount count;
    const int n = toNumber(r.channel);
    const radiolink::MemoryRules& rules = model.memory;
    if (n < 0 || n >= rules.readBelow)
        return count;
    const std::string field = memoryChannelField(r.channel, model);

    // Reply: MR P F(4-6) frequency(7-17) mode(18) flag(19) ... ;
    // Only a memory reply is taken: noise or a stray report on the line would otherwise
    // land in the channel as its frequency. Anything else counts as no answer, whose
    // fields are empty.
    const auto memoryReply = [&count](const std::string& reply) {
        if (reply.rfind("MR", 0) == 0)
            return reply;
        ++count.unanswered;
        return std::string();
    };
    const std::string main = memoryReply(link.transaction("mr0" + field + ";", 7, kMemoryReadWaitMs));
    ++count.exchanges;
    r.frequency = positions(main, 7, room::Frequency);
    r.mode = positions(main, 18, 1);
    r.flag = positions(main, 19, 1);

    if (n >= rules.readSecondFrom) {
        const std::string second = memoryReply(link.transaction("mr1" + field + ";", 7, kMemoryReadWaitMs));
        ++count.exchanges;
        r.frequency2 = positions(second, 7, room::Frequency2);
        r.mode2 = positions(second, 18, 1);
    }
    return count;
}

void writeRecord(radiolink::RadioLink& link, const ChannelRecord& r, const radiolink::RadioModel& model)
{
    const int n = toNumber(r.channel);
    const radiolink::MemoryRules& rules = model.memory;
    if (n >= 0 && n < rules.writeBelow) {
        if (n >= rules.writeSecondFrom) {
            link.write(secondWriteCommand(r), kMemoryWriteCount);
            link.busyWait(kMemoryWriteWaitMs);
        }
        link.write(mainWriteCommand(r, model), kMemoryWriteCount);
    }
    link.busyWait(kMemoryWriteWaitMs);
}

PassCount readAllMemories(radiolink::RadioLink& link, ChannelList& list, const radiolink::RadioModel& model, const PassProgress& progress)
{
    PassCount total;
    int done = 0;
    for (ChannelRecord& r : list) {
        if (progress)
            progress(done, list.count(), r);
        total += readRecord(link, r, model);
        ++done;
    }
    return total;
}

void writeAllMemories(radiolink::RadioLink& link, const ChannelList& list, const radiolink::RadioModel& model,
                      const PassProgress& progress)
{
    int done = 0;
    for (const ChannelRecord& r : list) {
        if (progress)
            progress(done, list.count(), r);
        writeRecord(link, r, model);
        ++done;
    }
}

int currentChannel(radiolink::RadioLink& link, const radiolink::RadioModel& model, int waitMs)
{
    const std::string reply = link.transaction("IF;", 4, waitMs);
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

}  // namespace ravtune::memories
