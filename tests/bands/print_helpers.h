/*
 * Makes gtest failure messages readable for the band types. When an assertion on Entry, Targets,
 * TuneRecord or Command fails, gtest finds these PrintTo overloads in the types' own namespace.
 * printOptional writes each optional field as name=value, or name=- when it is empty.
 */
#pragma once

// Readable gtest failure messages for the band types.

#include "bands/band_navigation.h"
#include "bands/band_tables.h"

#include <optional>
#include <ostream>

namespace ravtune::bands {

// Every entry ends with a space, so several calls in a row print as separated fields; T must be
// printable with operator<<.
template <class T>
void printOptional(std::ostream& os, const char* name, const std::optional<T>& v)
{
    os << name << '=';
    if (v)
        os << *v;
    else
        os << '-';
    os << ' ';
}

inline void PrintTo(const Entry& e, std::ostream* os)
{
    *os << "{";
    printOptional(*os, "label", e.label);
    printOptional(*os, "lower", e.lower);
    printOptional(*os, "upper", e.upper);
    printOptional(*os, "step", e.step);
    printOptional(*os, "mode", e.mode);
    printOptional(*os, "kind", e.kind);
    *os << "}";
}

inline void PrintTo(const Targets& t, std::ostream* os)
{
    *os << "{";
    printOptional(*os, "up", t.up);
    printOptional(*os, "down", t.down);
    *os << "}";
}

// Prints lower and upper joined by '-', and the label in quotes so that leading or trailing spaces
// show.
inline void PrintTo(const TuneRecord& r, std::ostream* os)
{
    *os << "{" << r.frequency << ' ' << r.prefix << " mode=" << r.mode << " kind=" << r.kind
        << " fn=" << r.function << ' ' << r.lower << '-' << r.upper << " step=" << r.step << " \""
        << r.label << "\"}";
}

// Printed as the quoted text, then a slash and the count.
inline void PrintTo(const Command& c, std::ostream* os)
{
    *os << '"' << c.text << "\"/" << c.count;
}

}  // namespace ravtune::bands
