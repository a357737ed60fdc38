#include "radiolink/late_reply.h"

#include "radiolink/reply_check.h"
#include "radiolink/reply_length.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace ravtune::radiolink {

SortedReply sortReply(const RadioModel& model, std::string_view command, std::string_view bytes)
{
    SortedReply out;
    const auto take = [&](std::string_view answer) {
        const auto at = static_cast<std::size_t>(answer.data() - bytes.data());
        out.answer = std::string(answer);
        out.dropped = std::string(bytes.substr(0, at)) + std::string(bytes.substr(at + answer.size()));
    };
    if (const auto answer = answerIn(model, command, bytes)) {
        take(*answer);
        return out;
    }
    // Every reply with the answer's letters among the bytes must be whole: the answers
    // among them all the same, the others replies to something else (the other side of a
    // channel). A reply begun and not finished may be this command's own, still coming or
    // cut short, with a late one from before a change ahead of it: no answer then. A reply
    // of two bytes is only ever the refusal, which counts only alone.
    const auto length = replyLength(model, command);
    std::optional<std::string_view> found;
    bool differ = false;
    if (length && *length > 2) {
        std::string letters;
        for (const char c : command.substr(0, 2))
            letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (std::size_t at = bytes.find(letters); at != std::string_view::npos && !differ;
             at = bytes.find(letters, at)) {
            const std::string_view candidate = bytes.substr(at, *length);
            if (candidate.size() < *length || candidate.find(';') != *length - 1) {
                differ = true;
            } else if (answersCommand(model, command, candidate)) {
                differ = found && *found != candidate;
                if (!found)
                    found = candidate;
            }
            at += *length;
        }
    }
    if (found && !differ)
        take(*found);
    else
        out.dropped = std::string(bytes);
    return out;
}

std::string listenForLateReply(Clock& clock, const LateLine& line, std::int64_t writtenAtMs, int extraMs,
                               double byteMs, const std::function<bool(std::string_view)>& answered)
{
    // Three byte times without a byte: whatever was coming is over (7 ms at 4800 baud).
    const auto quietMs = static_cast<std::int64_t>(std::ceil(3.0 * byteMs));
    const std::int64_t start = clock.nowMs();
    const std::int64_t beginBy = writtenAtMs + kLateReplyMs + extraMs;
    const std::int64_t giveUp = start + kLateListenLongestMs;
    std::string got;
    // The wait may have ended in the middle of a reply: its rest is let come.
    std::int64_t lastByteMs = start;
    while (true) {
        const std::string fresh = line.take();
        const std::int64_t now = clock.nowMs();
        if (!fresh.empty()) {
            got += fresh;
            lastByteMs = now;
        }
        if (line.gone())
            break;
        // Once the answer is in, only its tail is waited for: the query went out once since
        // the line last fell quiet, so nothing more of it is coming.
        std::int64_t until = lastByteMs + quietMs;
        if (!answered(got))
            until = std::max(until, beginBy);
        until = std::min(until, giveUp);
        if (now >= until)
            break;
        line.waitForBytes(static_cast<int>(until - now));
    }
    return got;
}

}  // namespace ravtune::radiolink
