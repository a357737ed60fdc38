#pragma once

// Property checks inside fuzz targets. A failed check aborts, which libFuzzer reports
// as a finding (saving the input) and the replay test reports as a failed test.

#include <cstdio>
#include <cstdlib>

namespace ravtune::fuzz {

// The input being replayed, named in the failure message (set by the replay test).
inline const char* currentInput = nullptr;

[[noreturn]] inline void propertyFailed(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
    if (currentInput)
        std::fprintf(stderr, "input: %s\n", currentInput);
    std::abort();
}

}  // namespace ravtune::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::ravtune::fuzz::propertyFailed(#condition, __FILE__, __LINE__))
