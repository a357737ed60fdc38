/*
 * Turns measured numbers into the text cells of a Figure and prints a list of figures as a
 * Markdown table. The number formatters share one snprintf helper that writes into a 64-byte
 * buffer. cpuFigure builds a whole row from CPU and wall milliseconds, and printTable sizes each
 * column to its widest cell before it writes the header, the alignment row and the rows.
 */
#include "figures.h"

#include <algorithm>

namespace ravtune::bench {

namespace {

std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

std::string formatMs(double ms)
{
    // Switches to seconds from 10 s up: 9999.9 gives "9999.9 ms", while 12345 gives "12.35 s".
    return ms >= 10000.0 ? format("%.2f s", ms / 1000.0) : format("%.1f ms", ms);
}

std::string formatRatio(double r, int decimals)
{
    char pattern[16];
    std::snprintf(pattern, sizeof pattern, "%%.%df", decimals);
    return format(pattern, r);
}

std::string formatPercent(double fraction)
{
    return format("%.2f %%", fraction * 100.0);
}

void printTable(const std::vector<Figure>& figures, std::FILE* out)
{
    // The starting widths are the lengths of the header words, so no column is narrower than its
    // heading.
    std::size_t w[5] = {6, 8, 5, 6, 4};
    for (const Figure& f : figures) {
        w[0] = std::max(w[0], f.what.size());
        w[1] = std::max(w[1], f.measured.size());
        w[2] = std::max(w[2], f.ratio.size());
        w[3] = std::max(w[3], f.target.size());
        w[4] = std::max(w[4], f.met.size());
    }
    auto row = [&](const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                   const std::string& e) {
        std::fprintf(out, "| %-*s | %*s | %*s | %-*s | %-*s |\n", static_cast<int>(w[0]), a.c_str(),
                     static_cast<int>(w[1]), b.c_str(), static_cast<int>(w[2]), c.c_str(), static_cast<int>(w[3]),
                     d.c_str(), static_cast<int>(w[4]), e.c_str());
    };
    row("figure", "measured", "ratio", "target", "met");
    // In the separator row each dash run spans a cell and its padding. In the measured and ratio
    // columns one dash gives way to a colon, which marks them as right-aligned.
    std::fprintf(out, "|%s|%s:|%s:|%s|%s|\n", std::string(w[0] + 2, '-').c_str(), std::string(w[1] + 1, '-').c_str(),
                 std::string(w[2] + 1, '-').c_str(), std::string(w[3] + 2, '-').c_str(),
                 std::string(w[4] + 2, '-').c_str());
    for (const Figure& f : figures)
        row(f.what, f.measured, f.ratio, f.target, f.met);
}

Figure cpuFigure(const std::string& what, double cpuMs, double wallMs)
{
    constexpr double kCpuTarget = 0.002;
    // A wall time of zero or less gives a share of 0 instead of a division. For example, 15 ms of
    // CPU over 10000 ms is 0.0015, shown as "0.15 %" and met.
    const double share = wallMs > 0 ? cpuMs / wallMs : 0.0;
    return {what, formatMs(cpuMs) + " CPU / " + formatMs(wallMs), formatPercent(share), "<= 0.2 %",
            metText(share <= kCpuTarget)};
}

}  // namespace ravtune::bench
