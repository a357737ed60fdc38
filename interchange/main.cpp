// ravtune-convert IN OUT: memory sets to and from CHIRP's CSV, old-format sets to
// memory sets or CSV, the log to ADIF. Needs no display.

#include "interchange/convert.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Printed to standard output for --help, and to standard error, sometimes after an error line,
// whenever the arguments are refused.
constexpr const char* kUsage =
    "usage: ravtune-convert IN OUT\n"
    "Converts by the files' extensions (any case):\n"
    "  IN.rvs -> OUT.csv          memory set to CHIRP generic CSV\n"
    "  IN.csv -> OUT.rvs          CHIRP generic CSV to memory set\n"
    "  IN.rvm -> OUT.rvs|OUT.csv  old-format memory set\n"
    "  IN.log -> OUT.adi|OUT.adif log to ADIF 3.1\n"
    "Rows that do not fit are left out and named on standard error.\n"
    "Exit status: 0 written, 1 IN unreadable or invalid or OUT not written, 2 bad arguments.\n";

}  // namespace

// Exit status follows the usage text: 0 after a conversion, 1 when convertFile reports Failed, and
// 2 for refused arguments, whether they are refused here or by convertFile.
int main(int argc, char** argv)
{
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("ravtune-convert %s\n", RAVTUNE_VERSION);
        return 0;
    }
    // Anything but exactly two non-empty operands lands here, including a lone argument other than
    // the options checked above.
    if (argc != 3 || std::string_view(argv[1]).empty() || std::string_view(argv[2]).empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string in = argv[1];
    const std::string out = argv[2];
    const ravtune::interchange::Conversion c = ravtune::interchange::convertFile(in, out);
    // Notes are printed before the status is checked, so rows named as left out are still shown
    // when the conversion then fails.
    for (const std::string& note : c.notes)
        std::fprintf(stderr, "ravtune-convert: %s: %s\n", in.c_str(), note.c_str());
    if (c.status == ravtune::interchange::Conversion::BadArguments) {
        std::fprintf(stderr, "ravtune-convert: %s\n%s", c.error.c_str(), kUsage);
        return 2;
    }
    if (c.status == ravtune::interchange::Conversion::Failed) {
        std::fprintf(stderr, "ravtune-convert: %s\n", c.error.c_str());
        return 1;
    }
    return 0;
}
