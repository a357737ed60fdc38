#pragma once

#include <QWidget>

class QTextBrowser;

namespace ravtune::app {

// The help window: our own pages, opened at the index or at a context number.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* owner);
    // 0 opens the index; 30 Tuning, 31 Memories, 32 Commands, 33 Alphabetical List.
    void showContext(int context);
    QString currentPage() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* browser_;
};

// The page shown for a help context (0 = index).
QString helpPageFor(int context);

}  // namespace ravtune::app
