#pragma once

#include <QString>

#include <memory>

class QLabel;
class QProgressBar;
class QWidget;

namespace ravtune::memories {

// Shown for the length of a pass over the radio's memories (up to 200 exchanges, half
// a minute on a TS-850S): the wait cursor and a small box with the channel at work.
// It repaints itself directly and never dispatches events, so no timer step or user
// command can start another radio exchange in the middle of the pass.
class PassProgressBox {
public:
    PassProgressBox(QWidget* parent, const QString& action);
    ~PassProgressBox();
    PassProgressBox(const PassProgressBox&) = delete;
    PassProgressBox& operator=(const PassProgressBox&) = delete;

    void show(int done, int total, const QString& channel);
    QWidget* widget() const { return box_.get(); }

private:
    std::unique_ptr<QWidget> box_;
    QLabel* label_;
    QProgressBar* bar_;
    QString action_;
};

}  // namespace ravtune::memories
