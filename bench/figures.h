#pragma once

#include "measure.h"

#include <cstdio>
#include <string>
#include <vector>

namespace ravtune::bench {

std::string formatMs(double ms);
std::string formatRatio(double r, int decimals = 3);
std::string formatPercent(double fraction);
inline const char* metText(bool ok) { return ok ? "yes" : "NO"; }

// CPU time against wall time, with the target every idle or waiting stretch has: 0.2 %
// of a core.
Figure cpuFigure(const std::string& what, double cpuMs, double wallMs);

// The table as Markdown, so the README can take it as it stands.
void printTable(const std::vector<Figure>& figures, std::FILE* out);

}  // namespace ravtune::bench
