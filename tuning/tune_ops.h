#pragma once

#include "tuning/tuning_context.h"

#include <optional>

namespace ravtune::tuning {

// Scroll bar notifications as the window reports them: the thumb being dragged, a
// movement (arrow, shaft, key, thumb released), and the end of the gesture.
enum class ScrollNotice { ThumbTrack, Move, EndScroll };

// Main scroll bar 500 at position: a movement arms, the next notification tunes once.
void mainScroll(TuningContext& ctx, ScrollNotice notice, int position);
// Sends the main scroll bar's position to the radio and refreshes. Autoscroll calls it
// directly (so the mode-kept flag stays as it is).
void tuneStep(TuningContext& ctx);
// Fine scroll bar 501: the last three digits of the frequency.
void fineScroll(TuningContext& ctx, ScrollNotice notice, int position);

// Tuning kinds: wideband, one megahertz around the frequency, band, sub-band.
void tuneWideband(TuningContext& ctx);
void tuneOneMegahertz(TuningContext& ctx);
void tuneBand(TuningContext& ctx);
void tuneSubBand(TuningContext& ctx);

// A mode button (its digit; none when no button is checked) was clicked.
void changeMode(TuningContext& ctx, std::optional<char> checkedDigit);
// Medium-wave channel spacing 9 or 10 kHz for the band lookups.
void setMwStep(TuningContext& ctx, int khz);

}  // namespace ravtune::tuning
