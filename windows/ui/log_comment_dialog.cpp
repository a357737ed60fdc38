/*
 * Asks for a one-line log comment in a modal dialog. The text is capped at kLogCommentRoom
 * characters and turned into single-byte text only when it is read through comment().
 */
#include "windows/ui/log_comment_dialog.h"

#include "common/ui/byte_text.h"
#include "windows/log_line.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ravtune::windows {

LogCommentDialog::LogCommentDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Log Entry"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral("Enter comments: "), this);
    layout->addWidget(prompt);
    comment_ = new QLineEdit(this);
    prompt->setBuddy(comment_);
    comment_->setAccessibleName(QStringLiteral("Comments"));
    // The cap counts characters as typed, and toBytes gives one byte per character, so the stored
    // comment stays within the same room.
    comment_->setMaxLength(static_cast<int>(kLogCommentRoom));
    comment_->setMinimumWidth(360);
    layout->addWidget(comment_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::string LogCommentDialog::comment() const
{
    // Stored as the log stores text: one byte a character ("?" for what Latin-1 lacks).
    return ui::toBytes(comment_->text());
}

std::optional<std::string> LogCommentDialog::ask(QWidget* parent)
{
    LogCommentDialog dialog(parent);
    // Cancel, Esc or closing the window gives nullopt, while an empty but accepted comment returns
    // an empty string.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.comment();
}

}  // namespace ravtune::windows
