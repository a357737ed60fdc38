#pragma once

#include "tuning/tuning_context.h"

namespace ravtune::tuning {

// Control 610: RIT on the transceivers, antenna 1 on the R-5000. checked is the
// control's new state. Control 611: XIT, or antenna 2.
void control610(TuningContext& ctx, bool checked);
void control611(TuningContext& ctx, bool checked);
// Hot keys 20610 / 20611: toggle the control first, then act as a click.
void toggle610(TuningContext& ctx);
void toggle611(TuningContext& ctx);

// Button 118: transmit / receive, or the clocks window on the R-5000.
void button118(TuningContext& ctx);
// Button 119 and command 20118 (clocks on the R-5000, IT offset elsewhere).
void openItOffset(TuningContext& ctx);
void clockOrOffsetKey(TuningContext& ctx);

// R-5000 power box 261.
void power(TuningContext& ctx, bool checked);

// TS-940S filter boxes: "SH" Hi Cut (268), "SL" Lo Cut (269), "VB" passband (270).
enum class Filter { HiCut, LoCut, Passband };
void filterSwitch(TuningContext& ctx, Filter filter, bool checked);
// The value the setting windows report (1132-1134); setOn checks the box and sends nothing.
void setFilterValue(TuningContext& ctx, Filter filter, int value, bool setOn);

}  // namespace ravtune::tuning
