/*
 * Fills a source record from a status reply and converts between its 11-digit Hz frequency text
 * and whole kHz.
 */
#include "tuning/source_record.h"

#include "common/decimal.h"
#include "radiolink/status_reply.h"

namespace ravtune::tuning {

namespace status = radiolink::status;

void fillFromStatus(SourceRecord& record, std::string_view statusReply)
{
    record.frequency = status::frequencyText(statusReply);
    record.mode = status::modeDigit(statusReply);
    record.kind = 'f';
    record.function = status::functionDigit(statusReply);
    record.channelField = status::channelField(statusReply);
    record.offset = status::offsetText(statusReply);
    record.step = 1;
}

int khzOf(std::string_view frequencyText)
{
    // The first 8 of the 11 digits leave out the Hz below one kHz: "00014085000" gives 14085.
    return toNumber(frequencyText.substr(0, 8));
}

int khzOf(const SourceRecord& record)
{
    return khzOf(record.frequency);
}

std::string frequencyTextOfKhz(int khz)
{
    // 14085 becomes 14085000 Hz, padded to "00014085000".
    return zeroPadded(static_cast<long long>(khz) * 1000, 11);
}

}  // namespace ravtune::tuning
