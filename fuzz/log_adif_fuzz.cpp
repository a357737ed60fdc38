// The log file as ravtune-convert and the log window's "Export ADIF..." read it: any
// bytes give an ADI file that a strict reader takes, with one record or one named
// reason for every line that is not blank.

#include "fuzz/fuzz_check.h"
#include "interchange/log_adif.h"
#include "tests/interchange/adif_reader.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ravtune::interchange::AdifExport out = ravtune::interchange::exportAdif(bytes, "1.0", "20261213 014500");
    std::string error;
    const auto file = adif_test::readAdi(out.text, &error);
    if (!file)
        ::ravtune::fuzz::propertyFailed(error.c_str(), __FILE__, __LINE__);
    FUZZ_CHECK(static_cast<int>(file->records.size()) == out.records);

    std::size_t lines = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") != std::string_view::npos)
            ++lines;
        pos = end + 1;
    }
    // Every line that holds something is either a record or a line left out; lines
    // written with changes are records.
    FUZZ_CHECK(static_cast<std::size_t>(out.records) + out.skipped.size() == lines);
    return 0;
}
