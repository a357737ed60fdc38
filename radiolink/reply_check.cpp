#include "radiolink/reply_check.h"

#include "radiolink/radio_model.h"
#include "radiolink/reply_length.h"
#include "radiolink/typed_replies.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace ravtune::radiolink {

namespace {

std::string upper(std::string_view s)
{
    std::string out;
    for (char c : s)
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool allDigits(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What follows the letters of a reply. The letters come back as sent, upper-cased.
enum class Body { Digits, Status, Memory, Refusal };

struct Shape {
    std::string_view letters;  // the query's letters, or "" for ";" alone
    Body body;
};

//  ID009;  FA00014250000;  AI0;  PS1;  AN2;  FL007007;  CK1123456;  SM0015;  SM00015;  ?;  and the typed two.
constexpr Shape kShapes[] = {
    {"IF", Body::Status}, {"MR", Body::Memory}, {"ID", Body::Digits}, {"FA", Body::Digits},
    {"FB", Body::Digits}, {"AI", Body::Digits}, {"PS", Body::Digits}, {"AN", Body::Digits},
    {"FL", Body::Digits}, {"CK1", Body::Digits}, {"CK2", Body::Digits}, {"SM", Body::Digits},
    {"SM0", Body::Digits}, {"", Body::Refusal},
};

const Shape* shapeOf(std::string_view key)
{
    // A memory read carries its side and channel: "MR0 25".
    if (key.size() == 6 && key.starts_with("MR"))
        key = "MR";
    for (const Shape& s : kShapes) {
        if (s.letters == key)
            return &s;
    }
    return nullptr;
}

std::string keyOf(std::string_view command)
{
    return upper(command.substr(0, command.find(';')));
}

}  // namespace

bool checksReply(const RadioModel& model, std::string_view command)
{
    return command.find(';') != std::string_view::npos && replyLength(model, command) &&
           shapeOf(keyOf(command)) != nullptr;
}

bool answersCommand(const RadioModel& model, std::string_view command, std::string_view reply)
{
    if (reply == "?;")
        return true;
    const std::string key = keyOf(command);
    const Shape* shape = shapeOf(key);
    const auto length = replyLength(model, command);
    if (!shape || !reply.starts_with(shape->letters))
        return false;
    // The TS-2000's long memory reply is longer than the receive queue keeps: its reader
    // checks the fields the queue holds.
    const bool longMemory = shape->body == Body::Memory && model.commands.memory == MemoryForm::Long;
    if (!longMemory && (!length || reply.size() != *length || reply.back() != ';'))
        return false;
    switch (shape->body) {
    case Body::Status:
        return readStatusReply(reply, model).has_value();
    case Body::Memory: {
        const auto m = readMemoryReply(reply, model);
        // The same side and channel as asked: a late reply to the channel before is not this one.
        return m && m->side == key[2] && channelFieldInForm(key.substr(3), model) &&
               m->channel == model.channelNumber(key.substr(3));
    }
    case Body::Digits:
        return allDigits(reply.substr(shape->letters.size(), reply.size() - shape->letters.size() - 1));
    case Body::Refusal:
        return false;  // ";" alone is answered only by "?;"
    }
    return false;
}

std::optional<std::string_view> answerIn(const RadioModel& model, std::string_view command, std::string_view bytes)
{
    if (answersCommand(model, command, bytes))
        return bytes;
    const auto length = replyLength(model, command);
    const Shape* shape = shapeOf(keyOf(command));
    if (!length || !shape || shape->body == Body::Refusal || bytes.size() <= *length)
        return std::nullopt;
    const std::string_view letters = shape->letters;
    // A whole reply first and a tail that starts no other reply with these letters: the
    // tail is dropped, as the radio's receive queue drops what is beyond its room.
    const std::string_view first = bytes.substr(0, *length);
    if (first != "?;" && answersCommand(model, command, first) &&
        bytes.substr(*length).find(letters) == std::string_view::npos)
        return first;
    // A whole reply last, after a fragment that is none with these letters.
    const std::string_view last = bytes.substr(bytes.size() - *length);
    if (last == "?;" || !answersCommand(model, command, last))
        return std::nullopt;
    const std::string_view before = bytes.substr(0, bytes.size() - *length);
    for (std::size_t at = before.find(letters); at != std::string_view::npos; at = before.find(letters, at + 1)) {
        if (before.size() - at >= *length && before[at + *length - 1] == ';')
            return std::nullopt;
    }
    return last;
}

}  // namespace ravtune::radiolink
