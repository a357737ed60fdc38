#pragma once

// A tuning controller on the in-process stand-in radio in virtual time.

#include "bands/user_bands.h"
#include "common/command_target.h"
#include "radiolink/radio_link.h"
#include "radiosim/port/sim_serial_port.h"
#include "radiolink/virtual_clock.h"
#include "radiosim/radio.h"
#include "tuning/tuning_controller.h"
#include "tests/support/menu_recorder.h"
#include "tests/support/sim_radio.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ravtune::tuning::test {

using RecordingMenus = ::ravtune::testsupport::MenuRecorder;

inline std::string bytes(const char* text, int count)
{
    std::string out(text);
    out.resize(static_cast<std::size_t>(count), '\0');
    return out;
}

using SimRadio = ::ravtune::testsupport::SimRadio;

struct Rig : SimRadio {
    explicit Rig(int modelCode, int rttyOffset = 0) : SimRadio(modelCode)
    {
        // As the start-up's identification does: the link speaks as the model's row says.
        link->setModel(radiolink::radioModelFor(modelCode));
        controller = std::make_unique<TuningController>(*link, TuningSettings{&radiolink::radioModelFor(modelCode), "USA", rttyOffset},
                                                        userBands);
        // The menu changes each render carries, made as the window makes them.
        controller->hooks().panelChanged = [this] {
            for (const MenuChange& change : controller->takePanel().menuChanges) {
                if (change.kind == MenuChange::Kind::Popup)
                    menus.setPopupEnabled(change.id, change.enabled);
                else
                    menus.setCommandEnabled(change.id, change.enabled);
            }
        };
        controller->hooks().notify = [this](const Notice& n) { notices.push_back(n); };
        controller->hooks().focus = [this](int control) { focused.push_back(control); };
    }
    TuningController& ctl() { return *controller; }
    const Panel& panel() const { return controller->panel(); }
    // Polls the radio as the window's setup does, then forgets the traffic.
    void poll()
    {
        controller->fullStatusPoll();
        clear();
    }
    // A main scroll bar gesture: the movement arms, the end of the gesture tunes.
    void scrollTo(int position)
    {
        controller->mainScroll(ScrollNotice::Move, position);
        controller->mainScroll(ScrollNotice::EndScroll, position);
    }

    bands::UserBands userBands;
    RecordingMenus menus;
    std::vector<Notice> notices;
    std::vector<int> focused;
    std::unique_ptr<TuningController> controller;
};

}  // namespace ravtune::tuning::test
