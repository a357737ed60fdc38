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

// The table as Markdown, so the README can take it as it stands.
void printTable(const std::vector<Figure>& figures, std::FILE* out);

}  // namespace ravtune::bench
