#pragma once

namespace ravtune::bands {

// The digit an "md" command sends for a mode digit taken from a record or a band:
// FSK reversed ('9') exists only on the TS-850S and goes as FSK ('6') elsewhere; the
// TS-140S has no FSK and gets LSB ('1'); the TS-940S, TS-440S and R-5000 have no CWN
// ('7') and get CW ('3'). Every other digit goes unchanged.
char translateMode(char modeDigit, int modelCode);

}  // namespace ravtune::bands
