#pragma once

#include "common/command_target.h"
#include "memories/channel_list.h"
#include "radiolink/radio_model.h"
#include "memories/ui/csv_files.h"
#include "memories/ui/memory_dialogs.h"

#include <QWidget>

#include <functional>

#include <array>

class QLabel;
class QListWidget;
class QScrollArea;
class QTextEdit;

namespace ravtune::ui {
class MenuStates;
}
namespace ravtune::radiolink {
class RadioLink;
}
namespace ravtune::session {
class RadioSession;
}

namespace ravtune::memories {

struct RadioRead;

// The editor of one memory set: channel numbers (list box 250) and five editable
// columns (262 mode, 263 frequency, 264 comment, 265 mode 2, 266 frequency 2), one line
// per channel. An edited column is read back into the records when it loses the focus.
class MemoryWindow : public QWidget, public ui::CommandTarget {
    Q_OBJECT
public:
    // filePath empty: an "untitled" set from New List.
    MemoryWindow(session::RadioSession& session, const radiolink::RadioModel& model, ui::MenuStates* menus, ChannelList set,
                 const QString& filePath, MemoryDialogs dialogs, QWidget* parent = nullptr);

    static QSize defaultSize() { return {660, 436}; }

    const ChannelList& memorySet() const { return set_; }
    const QString& filePath() const { return filePath_; }
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    // The radio identified after the window opened.
    void setModel(const radiolink::RadioModel& model);

    // Fills the list box and the columns from the records.
    void display();
    // Takes every edited column back into the records (all records, not only the changed line).
    void readColumnsBack();
    // Selects a list position as the program: highlighted across the columns, nothing sent.
    void selectPosition(int position);
    // Scrolls the window down by a number of scroll units (15 pixels each).
    void scrollDownUnits(int units);

    QListWidget* listBox() const { return list_; }
    QTextEdit* column(int id) const;
    QScrollArea* scrollArea() const { return scroll_; }

    // Export CSV's writer.
    void setCsvFiles(CsvFiles files) { csv_ = std::move(files); }

    // After a whole "Load Radio" (not a cancelled one) the radio's memories are read back
    // inside the same operation; this takes what was read.
    void setReadBack(std::function<void(RadioRead&)> readBack) { readBack_ = std::move(readBack); }

    bool handleCommand(int command) override;
    void activationChanged(bool active) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadFinished(RadioRead* readBack, int done, bool cancelled, bool answered);
    bool save();
    bool saveAs();
    bool exportCsv();
    bool writeTo(const QString& path);
    void loadRadio();
    void highlightRow(int position);
    // Sets the columns across the table's width and the headings over them.
    void placeColumns();
    bool editCommand(int command);

    session::RadioSession& session_;
    std::function<void(RadioRead&)> readBack_;
    const radiolink::RadioModel* model_;
    ui::MenuStates* menus_;
    ChannelList set_;
    QString filePath_;
    MemoryDialogs dialogs_;
    CsvFiles csv_;
    bool modified_ = false;
    bool saveWasEnabled_ = false;  // File > Save as the window activated before this one left it
    QWidget* headings_;
    std::array<QLabel*, 6> headingLabels_{};
    QScrollArea* scroll_;
    QWidget* content_;
    QListWidget* list_;
    std::array<QTextEdit*, 5> columns_{};
    QTextEdit* lastColumn_ = nullptr;
};

}  // namespace ravtune::memories
