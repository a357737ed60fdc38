#pragma once

#include <QDialog>
#include <optional>
#include <string>

class QLineEdit;

namespace ravtune::windows {

// The one-line input dialog of a log entry: caption "Log Entry", prompt
// "Enter comments: ", empty text, room for 50 characters.
class LogCommentDialog : public QDialog {
    Q_OBJECT
public:
    explicit LogCommentDialog(QWidget* parent = nullptr);
    QLineEdit* commentBox() const { return comment_; }
    std::string comment() const;

    // Runs it modally: the comment (UTF-8), or nullopt after Cancel. Suits
    // LogEntryRequest::askComment.
    static std::optional<std::string> ask(QWidget* parent);

private:
    QLineEdit* comment_;
};

}  // namespace ravtune::windows
