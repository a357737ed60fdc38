#pragma once

#include "app/message_box.h"
#include "bands/user_bands.h"
#include "windows/configuration.h"
#include "windows/keyboard_entry.h"
#include "windows/log_entry.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <string>

class QMdiArea;
class QWidget;

namespace ravtune::session {
class RadioSession;
}
namespace ravtune::ui {
class MenuStates;
}
namespace ravtune::tuning::ui {
class TuningWindow;
}
namespace ravtune::windows {
class LogWindow;
}

namespace ravtune::app {

// The frame's side of the keyboard tuning dialog, the log, and the pop-up windows the
// tuning window asks for (clocks, IT offset, passband), with what the frame does with
// their results.
class FrameAuxiliary : public QObject {
    Q_OBJECT
public:
    struct Context {
        QWidget* frame = nullptr;
        QMdiArea* mdi = nullptr;
        ui::MenuStates* menus = nullptr;
        MessageBoxFn messageBox;
        // The modal dialogs, replaceable in tests.
        std::function<std::optional<windows::KeyboardEntry>(const radiolink::RadioModel& model, int lastValue, QWidget* parent)>
            askKeyboard;
        std::function<std::optional<std::string>(QWidget* parent)> askComment;
    };
    // What the frame holds; read at each use, so later changes count.
    struct Radio {
        session::RadioSession* session = nullptr;
        const radiolink::RadioModel* const* model = nullptr;  // the frame's, set once the radio is known
        const windows::Configuration* config = nullptr;
        const bands::UserBands* userBands = nullptr;
    };

    FrameAuxiliary(Context context, Radio radio, QObject* parent = nullptr);

    void setTuningWindow(tuning::ui::TuningWindow* window);
    tuning::ui::TuningWindow* tuningWindow() const;
    windows::LogWindow* logWindow() const;
    bool logOpen() const { return logOpen_; }

    // 751, 752 and 20019 (Ctrl+G); false for any other command.
    bool handleCommand(int command);

    void keyboardTuning();
    void logEntry();
    void logEntryDone(const windows::LogEntryResult& result);
    void openLog();
    void openClocks();
    void openItOffset();
    void openPassband(radiolink::Filter filter);

private:
    // The frame's radio, or the common row's facts until the radio is known.
    const radiolink::RadioModel& model() const;
    void passbandResult(radiolink::Filter filter, int value, bool setOn);
    std::string bandForLog(const std::string& correctedReply) const;

    Context ctx_;
    Radio radio_;
    QPointer<tuning::ui::TuningWindow> tuning_;
    QPointer<windows::LogWindow> log_;
    bool logOpen_ = false;
    std::int32_t keyboardValue_ = 0;
    // The last value handed over for each filter (in Filter order), for the next
    // window of that kind when there is no tuning window to ask.
    std::array<int, 3> filterValues_{};
};

}  // namespace ravtune::app
