#pragma once

#include <optional>
#include <string_view>

namespace ravtune::radiolink {

struct RadioModel;

// Whether the link can tell a good answer to a command from a bad one: the command
// (as written, letters in either case) is a query whose reply the model gives.
bool checksReply(const RadioModel& model, std::string_view command);

// Whether bytes taken from the line, all of them, are one complete, well-formed answer
// to the command: its letters, its length (the model's), ";" last and digits where they
// belong; a memory reply for the side and channel asked. The radio's refusal "?;" is an
// answer too (asking again would only be refused again). Only meaningful when
// checksReply() holds.
bool answersCommand(const RadioModel& model, std::string_view command, std::string_view reply);

// The answer in the bytes taken from the line after a query: all of them when they are
// one answer (above); else a whole answer that begins them, when what follows starts no
// other reply with these letters (an over-long reply's tail, dropped as the receive queue
// drops it); else a whole answer that ends them, after a fragment that holds no whole
// reply with these letters (noise, the tail of a reply given up on, a report the radio
// sent by itself; the radio answers in order, so the last is this command's). Nothing
// otherwise: two replies with these letters mean the line is out of step (a late answer
// to an earlier query), and a refusal in noise is no answer.
std::optional<std::string_view> answerIn(const RadioModel& model, std::string_view command, std::string_view bytes);


}  // namespace ravtune::radiolink
