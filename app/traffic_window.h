#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace ravtune::app {

// "Radio Traffic": the trace lines of the radio link as they happen. Pause holds the
// view still (lines that come meanwhile are kept and shown on resuming); Copy puts the
// selection, or everything shown when nothing is selected, on the clipboard.
class TrafficWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPauseId = 1, kCopyId = 2, kTextId = 3;
    static constexpr int kMaxLines = 5000;  // older lines scroll away

    explicit TrafficWindow(QWidget* parent);
    void addLine(const QString& line);
    QString shownText() const;

private:
    void setPaused(bool paused);
    void copy();

    QPlainTextEdit* text_;
    QPushButton* pause_;
    QStringList held_;
};

}  // namespace ravtune::app
