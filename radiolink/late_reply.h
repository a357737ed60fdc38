#pragma once

#include "radiolink/clock.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ravtune::radiolink {

struct RadioModel;

// A reply that has not begun this long after its command was written is not coming: a
// query that got no whole answer in its wait listens on, without sending, until then.
// Replies come some 30 ms after their command on a clean line and 300 ms late on a bad
// one; a radio later than this is taken for one that did not answer.
inline constexpr int kLateReplyMs = 400;
// However busy the line, the listening ends this long after it began.
inline constexpr int kLateListenLongestMs = 1000;

// What came back for a query, sorted: the answer to it, when there is one, and the bytes
// that are not it (noise, a reply to something else, further copies of the answer).
struct SortedReply {
    std::optional<std::string> answer;
    std::string dropped;
};

// Sorts everything that came back after a query, its wait and any listening after it
// included. The answer is what answerIn() finds (one whole answer alone, with a tail
// beyond it, or after noise); else the one whole answer to the command among the bytes,
// however many copies of it came (a late reply and the reply to the repeated command),
// whole replies to other commands with the same letters dropped. Whole answers that
// differ (a late status reply from before a change and the reply from after it), or one
// beside a reply with its letters begun and not finished, give no answer: which is this
// command's cannot be told. A refusal ("?;") counts only alone. Only meaningful when
// checksReply() holds for the command.
SortedReply sortReply(const RadioModel& model, std::string_view command, std::string_view bytes);

// What listening for a late reply needs of the line.
struct LateLine {
    std::function<std::string()> take;          // the bytes that have arrived since the last take
    std::function<void(int ms)> waitForBytes;   // sleeps until a byte comes or ms have passed
    std::function<bool()> gone;                 // the port has gone away
};

// Listens after a query that got no whole answer in its wait, sending nothing: until a
// late reply can no longer begin (kLateReplyMs after the write at writtenAtMs, plus
// extraMs, a network's round trip) and the line has been quiet for three byte times; or
// sooner, once `answered` holds for what has come and the line has fallen quiet. Returns
// what arrived meanwhile.
std::string listenForLateReply(Clock& clock, const LateLine& line, std::int64_t writtenAtMs, int extraMs,
                               double byteMs, const std::function<bool(std::string_view)>& answered);

}  // namespace ravtune::radiolink
