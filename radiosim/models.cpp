#include "radiosim/models.h"

namespace ravtune::radiosim {

namespace {

constexpr int kGenericId = 99;  // no Kenwood radio answers it

using enum ChannelForm;
using enum MemoryForm;

// code, name, channels, channel form, modes, tone fields, memory form, signal meter, its top
constexpr SimModel kModels[] = {
    {3, "ts940s", 40, Banked, "123456", false, Short},
    {4, "ts440s", 100, BlankTwoDigits, "123456", false, Short},
    {5, "r5000", 100, BlankTwoDigits, "123456", false, Short},
    {6, "ts140s", 31, BlankTwoDigits, "123457", false, Short},
    {9, "ts850s", 100, BlankTwoDigits, "12345679", true, Short},
    {8, "ts950s", 100, BlankTwoDigits, "123456", false, None, "SM", 30},
    {10, "ts450s", 100, BlankTwoDigits, "12345679", false, Short, "SM", 30},
    {11, "ts690s", 100, BlankTwoDigits, "12345679", false, Short, "SM", 30},
    {12, "ts950sdx", 100, BlankTwoDigits, "123456", false, None, "SM", 30},
    {13, "ts50s", 100, BlankTwoDigits, "12345", false, None, "SM", 30},
    {15, "ts870s", 100, BlankTwoDigits, "12345679", false, None, "SM", 30},
    {17, "ts570d", 100, BlankTwoDigits, "12345679", false, Short, "SM", 30},
    {18, "ts570s", 100, BlankTwoDigits, "12345679", false, Short, "SM", 30},
    {19, "ts2000", 100, ThreeDigits, "12345679", false, Long, "SM0", 30},
    {20, "ts480", 100, BlankTwoDigits, "12345679", false, None, "SM0", 20},
    {21, "ts590s", 100, BlankTwoDigits, "12345679", false, None, "SM0", 30},
    {23, "ts590sg", 100, BlankTwoDigits, "12345679", false, None, "SM0", 30},
};
// Any other code: the old command set, 100 channels, every mode.
constexpr SimModel kGeneric{kGenericId, "default", 100, BlankTwoDigits, "12345679", false, Short};

// The commands beyond those every model takes ("ID", "IF", "AI" set, "FA", "FB", "MD",
// "MC", "RT", "RC", "RU", "RD", "LO"), with the models that take each. Any other
// command is refused with "?;".
struct ServedBy {
    std::string_view command;
    std::string_view models;  // names, each followed by a blank
};
constexpr ServedBy kCommands[] = {
    {"AI;", "ts940s ts440s r5000 ts140s ts850s default ts50s ts870s ts570d ts570s ts2000 ts480 ts590s ts590sg "},
    {"FN", "ts940s ts440s r5000 ts140s ts850s default ts50s "},
    {"SP", "ts940s ts440s ts140s ts850s default ts50s "},
    {"FR", "ts850s ts450s ts690s ts870s ts950s ts950sdx ts570d ts570s ts2000 ts480 ts590s ts590sg "},
    {"FT", "ts850s ts450s ts690s ts870s ts950s ts950sdx ts570d ts570s ts2000 ts480 ts590s ts590sg "},
    {"TX", "ts940s ts440s ts140s ts850s default ts450s ts690s ts50s ts870s ts950s ts950sdx ts570d ts570s ts2000 "
           "ts480 ts590s ts590sg "},
    {"RX", "ts940s ts440s ts140s ts850s default ts450s ts690s ts50s ts870s ts950s ts950sdx ts570d ts570s ts2000 "
           "ts480 ts590s ts590sg "},
    {"XT", "ts940s ts440s ts850s default ts450s ts690s ts870s ts950s ts950sdx ts570d ts570s ts2000 ts480 ts590s "
           "ts590sg "},
    // The older transceivers have always been sent "ps1;" at start and took it silently here;
    // whether the radios themselves have it is not known for certain.
    {"PS", "ts940s ts440s r5000 ts140s ts850s default ts870s ts570d ts570s ts2000 ts480 ts590s ts590sg "},
    {"AN", "r5000 ts870s ts570d ts570s ts2000 ts480 ts590s ts590sg "},
    {"CK", "r5000 "},
    {"FL", "ts850s ts450s ts690s ts950s ts950sdx "},
    {"SH", "ts940s ts570d ts570s ts2000 ts480 ts590s ts590sg "},
    {"SL", "ts940s ts570d ts570s ts2000 ts480 ts590s ts590sg "},
    // What Hamlib's backends ask of the later radios besides: filter width (4 digits),
    // the TS-870S's IF shift, the TS-590's data mode and firmware version.
    {"FW", "ts870s ts570d ts570s ts480 ts590s ts590sg "},
    {"IS", "ts870s "},
    {"DA", "ts590s ts590sg "},
    {"FV", "ts590s ts590sg "},
    {"VB", "ts940s "},
    {"SA", "ts2000 "},
    {"MR", "ts940s ts440s r5000 ts140s ts850s default ts450s ts690s ts570d ts570s ts2000 "},
    {"MW", "ts940s ts440s r5000 ts140s ts850s default ts450s ts690s ts570d ts570s ts2000 "},
};
constexpr std::string_view kEveryModel[] = {"ID", "IF", "AI", "FA", "FB", "MD", "MC", "RT", "RC", "RU", "RD", "LO"};

}  // namespace

bool SimModel::serves(std::string_view command) const
{
    for (std::string_view every : kEveryModel)
        if (every == command)
            return true;
    // The signal meter is asked of the models whose meter column names its query.
    if (command == "SM")
        return !meterQuery.empty();
    for (const ServedBy& c : kCommands) {
        if (c.command != command)
            continue;
        for (std::size_t at = c.models.find(name); at != std::string_view::npos; at = c.models.find(name, at + 1)) {
            const bool wordStart = at == 0 || c.models[at - 1] == ' ';
            if (wordStart && c.models[at + name.size()] == ' ')
                return true;
        }
        return false;
    }
    return false;
}

SimModel simModel(int code)
{
    for (const SimModel& model : kModels)
        if (model.code == code)
            return model;
    SimModel generic = kGeneric;
    if (code != 0)
        generic.code = code;
    return generic;
}

std::optional<int> modelFromName(std::string_view name)
{
    if (name == kGeneric.name)
        return 0;
    for (const SimModel& model : kModels)
        if (model.name == name)
            return model.code;
    if (name.empty() || name.size() > 3)
        return std::nullopt;
    int code = 0;
    for (char c : name) {
        if (c < '0' || c > '9')
            return std::nullopt;
        code = code * 10 + (c - '0');
    }
    return code;
}

}  // namespace ravtune::radiosim
