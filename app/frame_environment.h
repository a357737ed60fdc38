#pragma once

#include "app/link_opener.h"
#include "app/message_box.h"
#include "bands/user_bands.h"
#include "common/profile.h"
#include "memories/ui/memory_dialogs.h"
#include "radiolink/clock.h"
#include "radiolink/radio_model.h"
#include "session/radio_session.h"
#include "windows/keyboard_entry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace ravtune::app {

struct FrameOptions {
    std::optional<int> simulatedModel;  // --simulate MODEL
    std::string portDevice;             // --port DEVICE
    std::string tracePath;              // --trace FILE
    std::optional<int> rigctldPort;     // --rigctld-port N
    std::vector<std::string> memorySets;  // files on the command line: memory windows once set up
};

// How the frame reaches the outside world; tests replace each part.
struct FrameEnvironment {
    radiolink::Clock* clock = nullptr;
    // Where the radio's operations run: the program's own thread for them, or inline
    // (tests in virtual time).
    session::Execution execution = session::Execution::Inline;
    MessageBoxFn messageBox = showMessageBox;
    // Opens the radio link; the default opens the profile's port or the stand-in radio.
    std::function<OpenedLink(const LinkTarget&, const Profile&, radiolink::Clock&)> openLink = app::openLink;
    // Runs the modal configuration dialog on the profile; true for OK.
    std::function<bool(Profile&, QWidget* parent)> configure;
    memories::MemoryDialogs memoryDialogs = memories::MemoryDialogs::standard();
    // Runs the "Define User Bands" dialog; true after Save, with the bands reloaded.
    std::function<bool(QWidget* parent, Profile&, bands::UserBands&)> defineUserBands;
    // Keyboard tuning and log comment dialogs (empty: the real modal dialogs).
    std::function<std::optional<windows::KeyboardEntry>(const radiolink::RadioModel& model, int lastValue,
                                                        QWidget* parent)>
        askKeyboard;
    std::function<std::optional<std::string>(QWidget* parent)> askComment;
};

}  // namespace ravtune::app
