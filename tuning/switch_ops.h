#pragma once

#include "tuning/tuning_context.h"

namespace ravtune::tuning {

// RIT on or off on the transceivers, antenna 1 on a radio with antenna switches;
// checked is the control's new state. The second: XIT, or antenna 2.
void ritOrFirstAntenna(TuningContext& ctx, bool checked);
void xitOrSecondAntenna(TuningContext& ctx, bool checked);
// The hot keys: toggle the state first, then act as a click.
void toggleRitOrFirstAntenna(TuningContext& ctx);
void toggleXitOrSecondAntenna(TuningContext& ctx);

// Transmit / receive, or the clocks window on a radio with clocks.
void transmitOrClocks(TuningContext& ctx);
// Button 119 and command 20118 (clocks on the R-5000, IT offset elsewhere).
void openItOffset(TuningContext& ctx);
void clockOrOffsetKey(TuningContext& ctx);

// R-5000 power box 261.
void power(TuningContext& ctx, bool checked);

// TS-940S filter boxes: "SH" Hi Cut (268), "SL" Lo Cut (269), "VB" passband (270).
using Filter = radiolink::Filter;
void filterSwitch(TuningContext& ctx, Filter filter, bool checked);
// The value a setting window reports; setOn checks the box and sends nothing.
void setFilterValue(TuningContext& ctx, Filter filter, int value, bool setOn);

}  // namespace ravtune::tuning
