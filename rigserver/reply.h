#pragma once

#include "rigserver/request.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ravtune::rigserver {

// What carrying out a request gave: an rprt code, and for a get its values with the
// labels the extended response shows ("Frequency", "14074000").
struct Answer {
    int error = rprt::Ok;
    std::vector<std::pair<std::string_view, std::string>> values;
    std::string block;  // \dump_state's lines, each ending in '\n'

    static Answer failed(int code) { return Answer{code, {}, {}}; }
};

// The bytes sent back for a request, in the plain or the extended form it asked for:
//   f            14074000\n
//   ;f           get_freq:;Frequency: 14074000;RPRT 0\n
//   +F 7000000   set_freq: 7000000\nRPRT 0\n
std::string formatReply(const Request& request, const Answer& answer);

}  // namespace ravtune::rigserver
