#include "rigserver/reply.h"

namespace ravtune::rigserver {

namespace {
std::string rprtLine(int error)
{
    return "RPRT " + std::to_string(error == 0 ? 0 : -error) + "\n";
}
}  // namespace

std::string formatReply(const Request& request, const Answer& answer)
{
    if (!request.command)
        return rprtLine(request.error ? request.error : rprt::NotImplemented);
    const Verb verb = request.verb;
    const char sep = request.separator;
    if (verb == Verb::Quit)
        return rprtLine(rprt::Ok);
    if (verb == Verb::ChkVfo) {
        // Refused (an argument it does not take): an error always ends in its RPRT line.
        if (request.error != 0 || answer.error != 0)
            return rprtLine(request.error ? request.error : answer.error);
        // rigctld's own forms: the extended one with any separator but '+' ends in an empty line.
        if (sep == '\0')
            return "0\n";
        return sep == '\n' ? "ChkVFO: 0\n" : "ChkVFO: 0\n\n";
    }

    if (sep == '\0') {
        if (request.command->sets || answer.error != 0)
            return rprtLine(answer.error);
        if (verb == Verb::DumpState)
            return answer.block;
        std::string out;
        for (const auto& [label, value] : answer.values)
            out += value + "\n";
        return out;
    }

    std::string out(request.command->longName);
    out += ':';
    if (request.command->sets) {
        for (const std::string& arg : request.args)
            out += " " + arg;
        out += sep;
    } else {
        out += sep;
        if (answer.error == 0) {
            if (verb == Verb::DumpState)
                out += answer.block;
            for (const auto& [label, value] : answer.values) {
                out += label;
                out += ": " + value + sep;
            }
        }
    }
    return out + rprtLine(answer.error);
}

}  // namespace ravtune::rigserver
