#pragma once

#include "tuning/panel.h"
#include "tuning/tuning_state.h"

#include <functional>
#include <string>

namespace ravtune::radiolink {
class RadioLink;
}
namespace ravtune::bands {
class UserBands;
}

namespace ravtune::tuning {

// A message box the window shows ("Unavailable", stop icon, OK).
struct Notice {
    std::string caption;
    std::string text;
    bool operator==(const Notice&) const = default;
};

// Where the tuning logic reaches outside itself. Unset hooks are skipped.
struct TuningHooks {
    std::function<void()> panelChanged;        // re-render the controls
    std::function<void(int control)> focus;    // 500 or 501 gets the keyboard focus
    std::function<void(const Notice&)> notify; // show a message box
    std::function<void()> openClocks;          // the R-5000 clocks window
    std::function<void()> openItOffset;
};

// Everything the tuning operations work on; owned by the controller. It holds no widget:
// what the frame's menus should show is part of the panel.
struct TuningContext {
    TuningContext(radiolink::RadioLink* radioLink, TuningSettings initial, const bands::UserBands& bands)
        : link(radioLink), settings(std::move(initial)), userBands(&bands)
    {
    }

    // The link of the operation under way (handed in by it; null between operations
    // when the session owns the controller).
    radiolink::RadioLink* link;
    TuningSettings settings;
    const bands::UserBands* userBands;  // the frame's collection; never null
    TuningState state;
    Panel panel;
    TuningHooks hooks;

    const radiolink::RadioModel& model() const { return *settings.model; }
    void focus(int control) const
    {
        if (hooks.focus)
            hooks.focus(control);
    }
    void changed()
    {
        // The mode buttons show the tuned source's mode, whatever set it (a click, a
        // sub-band scale, a service band, the radio itself).
        panel.checkedMode = state.tunable.mode;
        if (hooks.panelChanged)
            hooks.panelChanged();
    }
    void setPopup(int position, bool enabled);
    void setCommand(int command, bool enabled);
};

}  // namespace ravtune::tuning
