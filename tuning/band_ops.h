#pragma once

#include "bands/band_navigation.h"
#include "tuning/tuning_context.h"

namespace ravtune::tuning {

// The band navigation's view of a source record, and back (fields it does not know stay).
bands::TuneRecord toTuneRecord(const SourceRecord& record);
void takeTuneRecord(SourceRecord& record, const bands::TuneRecord& tuned);
bands::NavContext navContext(const TuningContext& ctx);

// Display refresh of band ('b') and sub-band ('s') tuning: the lookup, and for a
// sub-band that changes the mode, its "md" command.
void applyBandLookup(TuningContext& ctx, SourceRecord& t);
void applySubBandLookup(TuningContext& ctx, SourceRecord& t);

// Up (113) and Down (114) buttons.
void bandUpDown(TuningContext& ctx, bands::Direction direction);
// Service menu 741-746.
void serviceJump(TuningContext& ctx, int command);

}  // namespace ravtune::tuning
