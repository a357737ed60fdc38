#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ravtune::windows {

// Find and replace over a plain text editor: "Find Next" searches from the caret
// and wraps around once; "Replace" replaces the current match and finds the next;
// "Replace All" replaces every match as one undo step. Modeless.
class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    FindReplaceDialog(QPlainTextEdit* editor, QWidget* parent);

    // Shows the dialog for finding only (replace controls hidden) or for replacing.
    void open(bool replace);

    void setFindText(const QString& text);
    void setReplaceText(const QString& text);
    void setCaseSensitive(bool on);

    // Each returns false when the text is not found.
    bool findNext();
    bool replaceCurrent();
    int replaceAll();

Q_SIGNALS:
    void notFound(const QString& text);

private:
    bool matchesSelection() const;

    QPlainTextEdit* editor_;
    QLineEdit* find_;
    QLineEdit* replace_;
    QCheckBox* caseSensitive_;
    QPushButton* replaceButton_;
    QPushButton* replaceAllButton_;
    QLabel* replaceLabel_;
};

}  // namespace ravtune::windows
