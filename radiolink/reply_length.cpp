#include "radiolink/reply_length.h"

#include "radiolink/radio_model.h"

#include <cctype>
#include <string>

namespace ravtune::radiolink {

std::optional<std::size_t> replyLength(const RadioModel& model, std::string_view command)
{
    const std::size_t end = command.find(';');
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string key;
    for (char ch : command.substr(0, end))
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (key.empty())
        return 2;
    // A memory read carries its side and channel field: "MR" + P + three characters.
    if (key.size() == 6 && key.starts_with("MR")) {
        // The TS-2000's long form ends with a name of its own length: a reply of unknown
        // length, and longer than the receive queue keeps.
        if (model.commands.memory == MemoryForm::Long)
            return std::nullopt;
        key = "MR";
    }
    const int bytes = model.replyLength(key);
    return bytes > 0 ? std::optional<std::size_t>(static_cast<std::size_t>(bytes)) : std::nullopt;
}

}  // namespace ravtune::radiolink
