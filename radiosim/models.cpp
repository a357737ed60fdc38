#include "radiosim/models.h"

namespace ravtune::radiosim {

namespace {

constexpr int kGenericId = 19;

// code, name, channels, banked, modes, transmitter, FR/FT, tone fields
constexpr SimModel kModels[] = {
    {3, "ts940s", 40, true, "123456", true, false, false},
    {4, "ts440s", 100, false, "123456", true, false, false},
    {5, "r5000", 100, false, "123456", false, false, false},
    {6, "ts140s", 31, false, "123457", true, false, false},
    {9, "ts850s", 100, false, "12345679", true, true, true},
};
constexpr SimModel kGeneric{kGenericId, "default", 100, false, "12345679", true, false, false};

}  // namespace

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
