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
        std::string out;
        for (const auto& [label, value] : answer.values)
            out += value + "\n";
        return out + answer.block;
    }

    // rigctld echoes what the command was given, for a get too ("get_vfo_info: VFOA").
    std::string out(request.command->longName);
    out += ':';
    for (const std::string& arg : request.args)
        out += " " + arg;
    out += sep;
    if (answer.error == 0 && !request.command->sets) {
        for (const auto& [label, value] : answer.values) {
            out += label;
            out += ": " + value + sep;
        }
        out += answer.block;
    }
    return out + rprtLine(answer.error);
}

}  // namespace ravtune::rigserver
