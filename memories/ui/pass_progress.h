#pragma once

#include <QString>

#include <atomic>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace ravtune::memories {

class PassEventGate;

// Shown for the length of a pass over the radio's memories (up to 200 exchanges, half
// a minute on a TS-850S): the wait cursor and a small box with the channel at work.
// The box is drawn before the first exchange and redrawn between exchanges, so a real
// display shows it; meanwhile no user input reaches any other window and no timer
// fires, so nothing can start another radio exchange in the middle of the pass. A box
// made cancellable has a Cancel button (id 2); Cancel, Esc and its close box ask the
// pass to stop before the next channel.
//
// With the pass on the radio's own thread (selfPumping false) the event loop keeps running
// as usual: timers fire (whatever they start waits for the pass), and the box only holds
// back input to the other windows.
class PassProgressBox {
public:
    PassProgressBox(QWidget* parent, const QString& action, bool cancellable = false, bool selfPumping = true);
    ~PassProgressBox();
    PassProgressBox(const PassProgressBox&) = delete;
    PassProgressBox& operator=(const PassProgressBox&) = delete;

    void show(int done, int total, const QString& channel);
    // True once the user asked to cancel.
    bool cancelled() const;
    // The same, for the pass on the radio's thread to look at between channels.
    std::shared_ptr<std::atomic<bool>> cancelFlag() const;
    QWidget* widget() const { return box_.get(); }

private:
    // Dispatches what the box needs (its painting, its own input) and holds back the rest.
    void pump();

    std::unique_ptr<QWidget> box_;
    std::unique_ptr<PassEventGate> gate_;
    QLabel* label_;
    QProgressBar* bar_;
    QPushButton* cancel_ = nullptr;
    QString action_;
    bool selfPumping_;
};

}  // namespace ravtune::memories
