#pragma once

#include "radiolink/radio_model.h"
#include "tuning/source_record.h"

#include <optional>
#include <string>

namespace ravtune::tuning {

// What one main scroll bar position means for a tunable copy: the value
// p x step + (lower limit mod step), kept within the limits, as a channel or a kHz value.
struct TuneStep {
    std::string command;     // "fa00014085000;" or "mc 07;"
    SourceRecord tuned;      // the record with its new frequency text or channel field
};
TuneStep computeTuneStep(const SourceRecord& t, int position, const radiolink::RadioModel& model, int rttyOffsetHz);

// Fine tuning: the last three digits of the frequency become 10 x position Hz. Nothing
// (no command) for a memory source, whose frequency the fine bar cannot set.
struct FineStep {
    std::optional<std::string> command;  // "fa00007050050;"
    SourceRecord tuned;
};
FineStep computeFineStep(const SourceRecord& t, int position, int rttyOffsetHz);

// Autoscroll: the next main position, wrapping from the top of the range to its start.
int nextAutoscrollPosition(int position, const SourceRecord& t);

}  // namespace ravtune::tuning
