#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ravtune::memories {

// The message boxes and file dialogs the memory windows show. The standard set uses
// QMessageBox and QFileDialog; tests put their own functions in so nothing blocks.
struct MemoryDialogs {
    // A failure the user must know about (a file that cannot be read or written, a
    // radio that does not answer): stop icon, OK.
    std::function<void(QWidget* parent, const QString& caption, const QString& text)> error;
    // A notice: information icon, OK.
    std::function<void(QWidget* parent, const QString& caption, const QString& text)> inform;
    // Question icon, Yes and No, No the default (Enter changes nothing); true for Yes.
    std::function<bool(QWidget* parent, const QString& caption, const QString& text)> askYesNo;
    // Question icon, Yes, No and Cancel: the question before unsaved edits are let go.
    enum class Answer { Yes, No, Cancel };
    std::function<Answer(QWidget* parent, const QString& caption, const QString& text)> askYesNoCancel;
    // askYesNoCancel, or Yes and No alone where only those were given.
    Answer askSaveChanges(QWidget* parent, const QString& caption, const QString& text) const;
    // File-open and file-save dialogs for a mask such as "*.RVS" (matched without regard
    // to case); the chosen full path, or an empty text when cancelled.
    std::function<QString(QWidget* parent, const QString& mask)> openFile;
    std::function<QString(QWidget* parent, const QString& mask)> saveFile;

    static MemoryDialogs standard();
};

// "*.RVS" -> "*.[Rr][Vv][Ss]": the mask as a dialog filter that ignores case.
QString caseInsensitiveMask(const QString& mask);

// The file's name alone when it lies in the current directory (directories compared
// without regard to case), otherwise the full path.
QString shortName(const QString& path);

}  // namespace ravtune::memories
