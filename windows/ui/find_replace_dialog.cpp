/*
 * Searches and replaces text in a QPlainTextEdit, driven by the dialog's buttons or by callers
 * through the setters. open() switches between find and replace layouts and seeds the search text
 * from a single-line selection. findNext moves the editor's selection to the next match, wrapping
 * once to the start. replaceCurrent replaces only when the current selection is a match and then
 * finds the next one. replaceAll works on the document directly. Every search that finds nothing
 * emits notFound.
 */
#include "windows/ui/find_replace_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

namespace ravtune::windows {

FindReplaceDialog::FindReplaceDialog(QPlainTextEdit* editor, QWidget* parent) : QDialog(parent), editor_(editor)
{
    setWindowTitle(QStringLiteral("Find"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Find what:"), this), 0, 0);
    find_ = new QLineEdit(this);
    grid->addWidget(find_, 0, 1);
    replaceLabel_ = new QLabel(QStringLiteral("Replace with:"), this);
    grid->addWidget(replaceLabel_, 1, 0);
    replace_ = new QLineEdit(this);
    grid->addWidget(replace_, 1, 1);
    caseSensitive_ = new QCheckBox(QStringLiteral("Match case"), this);
    grid->addWidget(caseSensitive_, 2, 1);

    auto* next = new QPushButton(QStringLiteral("Find Next"), this);
    next->setDefault(true);
    replaceButton_ = new QPushButton(QStringLiteral("Replace"), this);
    replaceAllButton_ = new QPushButton(QStringLiteral("Replace All"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    grid->addWidget(next, 0, 2);
    grid->addWidget(replaceButton_, 1, 2);
    grid->addWidget(replaceAllButton_, 2, 2);
    grid->addWidget(close, 3, 2);

    connect(next, &QPushButton::clicked, this, [this] { findNext(); });
    connect(replaceButton_, &QPushButton::clicked, this, [this] { replaceCurrent(); });
    connect(replaceAllButton_, &QPushButton::clicked, this, [this] { replaceAll(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void FindReplaceDialog::open(bool replace)
{
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    replaceLabel_->setVisible(replace);
    replace_->setVisible(replace);
    replaceButton_->setVisible(replace);
    replaceAllButton_->setVisible(replace);
    const QString selected = editor_->textCursor().selectedText();
    // A selection spanning lines contains QChar::ParagraphSeparator and is not copied, so the
    // previous search text stays.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        find_->setText(selected);
    show();
    raise();
    activateWindow();
    find_->setFocus();
    find_->selectAll();
}

void FindReplaceDialog::setFindText(const QString& text) { find_->setText(text); }
void FindReplaceDialog::setReplaceText(const QString& text) { replace_->setText(text); }
void FindReplaceDialog::setCaseSensitive(bool on) { caseSensitive_->setChecked(on); }

bool FindReplaceDialog::findNext()
{
    const QString text = find_->text();
    if (text.isEmpty())
        return false;
    const QTextDocument::FindFlags flags =
        caseSensitive_->isChecked() ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    // QPlainTextEdit::find searches forward from the caret and selects the match when it finds
    // one.
    if (editor_->find(text, flags))
        return true;
    // Wrap around once from the start.
    QTextCursor start(editor_->document());
    // A cursor at position 0 searches the whole document. With a single match, repeated presses
    // keep re-selecting it.
    const QTextCursor found = editor_->document()->find(text, start, flags);
    if (!found.isNull()) {
        editor_->setTextCursor(found);
        return true;
    }
    Q_EMIT notFound(text);
    return false;
}

bool FindReplaceDialog::matchesSelection() const
{
    const QString selected = editor_->textCursor().selectedText();
    const Qt::CaseSensitivity cs = caseSensitive_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return !selected.isEmpty() && selected.compare(find_->text(), cs) == 0;
}

bool FindReplaceDialog::replaceCurrent()
{
    if (find_->text().isEmpty())
        return false;
    // Replacing only a selection that equals the search text, under the chosen case, means the
    // first press on an unrelated selection only finds the next match.
    if (matchesSelection())
        editor_->textCursor().insertText(replace_->text());
    // The result reports the following match, not the replacement just made.
    return findNext();
}

int FindReplaceDialog::replaceAll()
{
    const QString text = find_->text();
    if (text.isEmpty())
        return 0;
    const QTextDocument::FindFlags flags =
        caseSensitive_->isChecked() ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    QTextDocument* doc = editor_->document();
    QTextCursor edit(doc);
    // A separate cursor opens one edit block around all the insertions, so a single undo reverses
    // every replacement.
    edit.beginEditBlock();
    int count = 0;
    QTextCursor found = doc->find(text, QTextCursor(doc), flags);
    while (!found.isNull()) {
        found.insertText(replace_->text());
        ++count;
        // Searching from the cursor that now spans the inserted text resumes after it. A
        // replacement that contains the search text, such as "ab" becoming "abab", is therefore
        // not matched again and cannot loop.
        found = doc->find(text, found, flags);
    }
    edit.endEditBlock();
    // An empty search text returns 0 earlier without this signal.
    if (count == 0)
        Q_EMIT notFound(text);
    return count;
}

}  // namespace ravtune::windows
