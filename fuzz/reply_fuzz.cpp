// Replies from the radio: the status reply ("IF"), memory replies ("MR"), the model
// code ("ID") and the clock ("CK"). Any bytes on the line are taken apart without
// reading past the text, for every model code; derived texts keep their widths.

#include "fuzz/fuzz_check.h"
#include "memories/memory_set_format.h"
#include "memories/radio_memories.h"
#include "radiolink/radio_link.h"
#include "radiolink/identify.h"
#include "radiolink/radio_model.h"
#include "radiolink/reply_check.h"
#include "radiolink/reply_length.h"
#include "radiolink/serial_port.h"
#include "radiolink/status_reply.h"
#include "radiolink/typed_replies.h"
#include "radiolink/virtual_clock.h"
#include "tuning/display_refresh.h"
#include "tuning/panel.h"
#include "tuning/source_record.h"
#include "tuning/spellings.h"
#include "windows/it_offset.h"
#include "windows/r5000_clocks.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace ravtune;
namespace status = radiolink::status;

constexpr int kModels[] = {0, 3, 4, 5, 6, 9, 19, -1};
// RTTY offsets the model table gives, for every model.
constexpr int kRttyOffsets[] = {0, 2110, 2200, 2280, 170, 90, -2110};

// A port on which the radio answers every command with the same bytes.
class ScriptedPort final : public radiolink::SerialPort {
public:
    explicit ScriptedPort(std::string_view reply) : reply_(reply) {}
    bool write(std::string_view) override
    {
        answered_ = false;
        return true;
    }
    std::string readAvailable() override
    {
        if (answered_)
            return {};
        answered_ = true;
        return std::string(reply_);
    }
    void clearErrors() override {}
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }

private:
    std::string_view reply_;
    bool answered_ = true;
    bool open_ = true;
};

// positions() as the accessors promise it: the part of [from, from + width) that is there.
std::string expected(std::string_view text, std::size_t from, std::size_t width)
{
    return from <= text.size() ? std::string(text.substr(from - 1, width)) : std::string();
}

void checkStatusFields(std::string_view reply)
{
    FUZZ_CHECK(status::frequencyText(reply) == expected(reply, 3, 11));
    FUZZ_CHECK(status::offsetText(reply) == expected(reply, 19, 5));
    FUZZ_CHECK(status::channelField(reply) == expected(reply, 26, 3));
    FUZZ_CHECK(status::modeDigit(reply) == (reply.size() >= 30 ? reply[29] : '\0'));
    FUZZ_CHECK(status::functionDigit(reply) == (reply.size() >= 31 ? reply[30] : '\0'));

    for (int offset : kRttyOffsets) {
        const std::string corrected = radiolink::applyFskCorrection(reply, offset);
        FUZZ_CHECK(corrected.size() == reply.size());
        if (status::modeDigit(reply) != '6') {
            FUZZ_CHECK(corrected == reply);
        } else {
            // Only the frequency field changes.
            FUZZ_CHECK(corrected.substr(0, 2) == reply.substr(0, 2));
            FUZZ_CHECK(std::string_view(corrected).substr(13) == reply.substr(13));
        }
        tuning::SourceRecord record;
        tuning::fillFromStatus(record, corrected);
        FUZZ_CHECK(record.frequency.size() <= 11 && record.channelField.size() <= 3 && record.offset.size() <= 5);
        FUZZ_CHECK(tuning::rowFrequency(record.frequency).size() == 11);
        FUZZ_CHECK(tuning::iconKhzText(record.frequency).size() <= 11);

        const std::string memory = tuning::correctMemoryReply(reply, offset);
        FUZZ_CHECK(memory.size() == reply.size());
        if (radiolink::position(reply, 18) != '6')
            FUZZ_CHECK(memory == reply);
    }
}

// The IT offset window starts from the reply's offset and steps 10 Hz at a time (65 ms
// each) to the slider's; a garbled offset must not plan more steps than the radio's
// own range (+-9990 Hz) and the slider's (+-1200 Hz) can need.
void checkOffset(std::string_view offsetText)
{
    const int start = windows::itOffsetFromText(offsetText);
    const int slider = windows::itOffsetSliderPosition(start);
    FUZZ_CHECK(slider >= windows::kItOffsetSliderMin && slider <= windows::kItOffsetSliderMax);
    for (int position : {windows::kItOffsetSliderMin, slider + 1, windows::kItOffsetSliderMax}) {
        const windows::ItOffsetPlan plan = windows::itOffsetPlan(start, position * 10);
        FUZZ_CHECK(plan.count >= 0 && plan.count <= (9990 + 1200) / 10 + 1);
    }
}

void checkChannelField(std::string_view field, int model)
{
    const int channel = radiolink::radioModelFor(model).channelNumber(field);
    // Two characters of a decimal number: a sign and one digit at the lowest.
    FUZZ_CHECK(channel >= -9 && channel <= 99);
    if (channel >= 0) {
        const std::string back = radiolink::radioModelFor(model).channelFieldFor(channel);
        FUZZ_CHECK(back.size() == 3);
        FUZZ_CHECK(radiolink::radioModelFor(model).channelNumber(back) == channel);
    }
    FUZZ_CHECK(tuning::rowSourceName('2', field, radiolink::radioModelFor(model), tuning::RowStyle::Active).size() <= 9);

    const tuning::MemoryRange range = tuning::memoryRange(field, radiolink::radioModelFor(model));
    FUZZ_CHECK(range.lower == 0 && range.upper >= 30 && range.upper <= 99);
    tuning::ScrollRange bar;
    bar.set(range.lower, range.upper, range.channel);
    FUZZ_CHECK(bar.pos >= range.lower && bar.pos <= range.upper);
}

// The memory exchanges over a link: what the record takes from the replies fits the
// record's room, so a record read from any radio can be saved and loaded again.
void checkMemoryRead(std::string_view reply, int model)
{
    radiolink::VirtualClock clock;
    radiolink::RadioLink link(std::make_unique<ScriptedPort>(reply), clock);
    // Channels each model reads once, twice ("mr1" too) or not at all.
    memories::ChannelList list;
    for (const char* channel : {"05", "35", "95"}) {
        list.insert(memories::makeChannelRecord(channel, memories::kEmptyFrequency, "0", memories::kEmptyFrequency,
                                                "0", "0", "0", "..."));
    }
    for (memories::ChannelRecord& r : list) {
        memories::readRecord(link, r, radiolink::radioModelFor(model));
        FUZZ_CHECK(r.frequency.size() <= memories::room::Frequency);
        FUZZ_CHECK(r.mode.size() <= memories::room::Mode && r.flag.size() <= memories::room::Flag);
        FUZZ_CHECK(r.frequency2.size() <= memories::room::Frequency2 && r.mode2.size() <= memories::room::Mode2);
    }
    const memories::Parsed<memories::ChannelList> again = memories::parseMemorySet(memories::storeMemorySet(list));
    FUZZ_CHECK(again && *again.value == list);

    const int current = memories::currentChannel(link, radiolink::radioModelFor(model), 165);
    FUZZ_CHECK(current >= -9 && current <= 99);
    const int code = radiolink::identifyRadio(link);
    FUZZ_CHECK(code >= -32768 && code <= 32767);
    FUZZ_CHECK(windows::readRadioClock(link, 1).size() <= 5);
}

// The typed readers take only what is whole and well-formed, and agree with the
// position readers on it; the link's check takes an answer only of the model's length.
void checkTypedReplies(std::string_view reply, int model)
{
    const radiolink::RadioModel& m = radiolink::radioModelFor(model);
    if (const auto s = radiolink::readStatusReply(reply, m)) {
        FUZZ_CHECK(reply.size() == 33 || (reply.size() == 38 && reply.back() == ';'));
        FUZZ_CHECK(s->frequencyText() == status::frequencyText(reply));
        FUZZ_CHECK(s->offsetHz >= -9999 && s->offsetHz <= 9999);
        FUZZ_CHECK(s->channelField == status::channelField(reply));
        FUZZ_CHECK(s->channel >= 0 && s->channel <= 99);
        FUZZ_CHECK(s->mode == status::modeDigit(reply) && s->function == status::functionDigit(reply));
        FUZZ_CHECK(s->function >= '0' && s->function <= '2');
    }
    if (const auto r = radiolink::readMemoryReply(reply, m)) {
        // The TS-2000's long form is read by its fields within the receive queue's 33 bytes.
        const bool longForm = m.commands.memory == radiolink::MemoryForm::Long;
        FUZZ_CHECK(longForm ? reply.size() >= 19 : reply.size() == 24 && reply.back() == ';');
        FUZZ_CHECK(r->frequency == reply.substr(6, 11));
        FUZZ_CHECK(r->channel >= 0 && r->channel <= (longForm ? 999 : 99) && (r->side == '0' || r->side == '1'));
    }
    for (const char* command : {"IF;", "ID;", "FA;", "mr0 05;", "mr1 35;", ";", "CK1;"}) {
        if (!radiolink::checksReply(m, command))
            continue;
        const auto length = radiolink::replyLength(m, command);
        if (radiolink::answersCommand(m, command, reply))
            FUZZ_CHECK(reply == "?;" || (length && reply.size() == *length));
        if (const auto answer = radiolink::answerIn(m, command, reply)) {
            // Whole at one end of what came; what is around it starts no reply of its letters.
            FUZZ_CHECK(reply.starts_with(*answer) || reply.ends_with(*answer));
            FUZZ_CHECK(answer->size() == reply.size() || *answer != "?;");
            FUZZ_CHECK(radiolink::answersCommand(m, command, *answer));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A view of the fuzzer's own buffer: a read past its end is caught.
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    checkStatusFields(reply);
    checkOffset(status::offsetText(reply));
    FUZZ_CHECK(windows::clockTextFromReply(reply).size() <= 5);
    const int code = radiolink::modelCodeFromReply(reply);
    FUZZ_CHECK(code >= -32768 && code <= 32767);
    for (int model : kModels) {
        checkChannelField(status::channelField(reply), model);
        checkChannelField(reply.substr(0, 3), model);
        checkMemoryRead(reply, model);
        checkTypedReplies(reply, model);
    }
    return 0;
}
