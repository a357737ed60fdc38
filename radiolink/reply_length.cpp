#include "radiolink/reply_length.h"

#include <cctype>
#include <string>

namespace ravtune::radiolink {

std::optional<std::size_t> replyLength(std::string_view command)
{
    const std::size_t end = command.find(';');
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string c;
    for (char ch : command.substr(0, end))
        c += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    struct Known {
        std::string_view command;
        std::size_t length;
    };
    // Reads without parameters: the reply's length is fixed.
    static constexpr Known reads[] = {
        {"", 2},  {"IF", 38}, {"ID", 6},  {"FA", 14}, {"FB", 14},
        {"AI", 4}, {"PS", 4}, {"AN", 4}, {"CK1", 10}, {"CK2", 10}, {"FL", 9},
    };
    for (const Known& k : reads) {
        if (c == k.command)
            return k.length;
    }
    // Memory read: "MR" + side + three-character channel field.
    if (c.size() == 6 && c.starts_with("MR"))
        return 24;
    return std::nullopt;
}

}  // namespace ravtune::radiolink
