/*
 * Shows the log file as editable text in a window and writes it back. open() reads and splits the
 * file, makes no window when reading fails, and grays Log Open while the window exists.
 * closeEvent() asks to save, enables Log Open again and emits logWindowClosed(). Text moves
 * between the file's single-byte lines and the editor through fromBytes and toBytes in setLines,
 * appendEntry and save. Frame commands arrive through handleCommand(), and activationChanged()
 * switches menu entries as the window becomes active or inactive.
 */
#include "windows/ui/log_window.h"

#include "common/ui/child_window_keys.h"

#include "common/atomic_file.h"
#include "common/commands.h"
#include "common/ui/byte_text.h"
#include "interchange/convert.h"
#include "windows/ui/find_replace_dialog.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextBlock>
#include <QVBoxLayout>

#include <vector>

namespace ravtune::windows {

namespace {

// The editor with Find entries added to its usual context menu.
class LogEditor : public QPlainTextEdit {
public:
    LogEditor(LogWindow* window) : QPlainTextEdit(window), window_(window) {}

protected:
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        // A new menu is built for each right click, with the editor's standard entries first. It
        // is deleted after exec() returns, whichever entry was chosen.
        QMenu* menu = createStandardContextMenu();
        menu->addSeparator();
        menu->addAction(QStringLiteral("Find..."), window_, &LogWindow::showFind);
        menu->addAction(QStringLiteral("Replace..."), window_, &LogWindow::showReplace);
        menu->exec(event->globalPos());
        delete menu;
    }

private:
    LogWindow* window_;
};

}  // namespace

LogWindow* LogWindow::open(const std::string& path, ui::MenuStates* menus, MessageBoxFn messageBox, QWidget* parent)
{
    if (!messageBox)
        messageBox = showMessageBox;
    std::string data;
    std::string error;
    if (!readLogFile(path, &data, &error)) {
        messageBox(parent, {QMessageBox::Warning, QStringLiteral("Log"), QString::fromStdString(error)});
        return nullptr;
    }
    // Lines are split and cut before the window exists. The cut notice is parented to the new
    // window so it appears above it.
    const LogText text = logTextFromFile(data);
    auto* window = new LogWindow(path, menus, messageBox, parent);
    window->setLines(text);
    if (text.linesCut) {
        messageBox(window, {QMessageBox::Information, QStringLiteral("Log"),
                            QStringLiteral("Some lines of \"%1\" are longer than the log window keeps (120 characters) "
                                           "and are shown cut. Saving from the log window stores them cut.")
                                .arg(QString::fromStdString(path))});
    }
    // Log Open is grayed only after a window was made, so a failed read leaves it usable for
    // another try.
    if (menus)
        menus->setCommandEnabled(ui::cmd::LogOpen, false);
    return window;
}

LogWindow::LogWindow(const std::string& path, ui::MenuStates* menus, MessageBoxFn messageBox, QWidget* parent)
    : QWidget(parent), path_(path), menus_(menus), messageBox_(std::move(messageBox))
{
    // The widget is deleted once it closes. logWindowClosed() is emitted before that, so holders
    // of the pointer can drop it then.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("logwindow"));
    setWindowTitle(QStringLiteral("Log"));
    const QString icon = QStringLiteral(":/icons/logbk.png");
    if (QFile::exists(icon))
        setWindowIcon(QIcon(icon));
    resize(800, 436);
    editor_ = new LogEditor(this);
    editor_->setAccessibleName(QStringLiteral("Log"));
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    setFocusProxy(editor_);

    auto* replace = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
    // These shortcuts are scoped to this window and its children, so Ctrl+H and F3 act only while
    // focus is inside the log.
    replace->setContext(Qt::WidgetWithChildrenShortcut);
    connect(replace, &QShortcut::activated, this, &LogWindow::showReplace);
    // F3 only: the platform's FindNext would also claim Ctrl+G, the frame's keyboard tuning.
    auto* next = new QShortcut(QKeySequence(Qt::Key_F3), this);
    next->setContext(Qt::WidgetWithChildrenShortcut);
    // findReplace() builds the dialog on first use, so F3 works even before Find was opened.
    connect(next, &QShortcut::activated, this, [this] { findReplace()->findNext(); });
    ui::giveChildWindowKeys(this);
}

void LogWindow::setLines(const LogText& text)
{
    QStringList lines;
    for (const std::string& line : text.lines)
        lines << ui::fromBytes(line);
    // The lines are joined without a trailing newline, so each file line becomes exactly one text
    // block and saving writes back the same number of lines.
    editor_->setPlainText(lines.join(QLatin1Char('\n')));
    // Caret at the start of the last line, where the newest entries are.
    QTextCursor cursor(editor_->document()->lastBlock());
    cursor.movePosition(QTextCursor::StartOfBlock);
    editor_->setTextCursor(cursor);
    // Loaded text counts as unmodified, so closing right after opening asks nothing.
    editor_->document()->setModified(false);
}

bool LogWindow::isModified() const
{
    return editor_->document()->isModified();
}

void LogWindow::appendEntry(const std::string& line)
{
    const bool wasModified = isModified();
    QTextCursor cursor(editor_->document());
    cursor.movePosition(QTextCursor::End);
    // The separating newline is left out on an empty document, so the first entry does not begin
    // with a blank line.
    const bool empty = editor_->document()->isEmpty();
    cursor.insertText((empty ? QString() : QStringLiteral("\n")) + ui::fromBytes(line));
    editor_->setTextCursor(cursor);
    // The entry is already in the file, so an unchanged window stays unmodified, while edits made
    // before the entry keep it modified.
    if (!wasModified)
        editor_->document()->setModified(false);
}

bool LogWindow::save()
{
    std::vector<std::string> lines;
    // An empty document still holds one empty block, so checking isEmpty first passes no lines
    // instead of one blank line.
    if (!editor_->document()->isEmpty()) {
        for (QTextBlock b = editor_->document()->begin(); b.isValid(); b = b.next())
            lines.push_back(ui::toBytes(b.text()));
    }
    std::string error;
    if (!writeFileAtomically(path_, logFileFromLines(lines), &error)) {
        messageBox_(this, {QMessageBox::Warning, QStringLiteral("Log"), QString::fromStdString(error)});
        return false;
    }
    // The modified flag is cleared only after a successful write, so after a failure closing asks
    // again.
    editor_->document()->setModified(false);
    return true;
}

FindReplaceDialog* LogWindow::findReplace()
{
    // The dialog is built once on first use and is then reused by Find, Replace and F3.
    if (!findReplace_) {
        findReplace_ = new FindReplaceDialog(editor_, this);
        connect(findReplace_, &FindReplaceDialog::notFound, this, [this](const QString& text) {
            // The not-found notice is parented to the dialog so that it shows above it.
            messageBox_(findReplace_, {QMessageBox::Information, QStringLiteral("Find"),
                                       QStringLiteral("\"%1\" was not found.").arg(text)});
        });
    }
    return findReplace_;
}

void LogWindow::showFind()
{
    findReplace()->open(false);
}

void LogWindow::showReplace()
{
    findReplace()->open(true);
}

void LogWindow::deleteForward()
{
    QTextCursor cursor = editor_->textCursor();
    // Without a selection, the cursor is extended one character to the right, as the Delete key
    // does. At the end of the text nothing is removed.
    if (!cursor.hasSelection())
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    editor_->setTextCursor(cursor);
}

bool LogWindow::exportAdif()
{
    const QString start = QFileInfo(QString::fromStdString(path_)).absoluteDir().filePath(QStringLiteral("RAVTUNE.adi"));
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export ADIF"), start,
                                                QStringLiteral("ADIF files (*.adi *.ADI *.adif *.ADIF)"));
    // An empty name means the save dialog was cancelled, so nothing is written.
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".adi");
    interchange::AdifExport report;
    std::string error;
    const std::string text = ui::toBytes(editor_->toPlainText());
    if (!interchange::writeAdifFile(text, path.toStdString(), &report, &error)) {
        messageBox_(this, {QMessageBox::Critical, QStringLiteral("Export ADIF"), QString::fromStdString(error),
                           QMessageBox::Ok});
        return false;
    }
    // The summary box appears only when adifExportSummary returns text.
    if (const std::string summary = interchange::adifExportSummary(path.toStdString(), report); !summary.empty()) {
        messageBox_(this, {QMessageBox::Information, QStringLiteral("Export ADIF"), QString::fromStdString(summary),
                           QMessageBox::Ok});
    }
    return true;
}

bool LogWindow::handleCommand(int command)
{
    namespace cmd = ui::cmd;
    // Returns true for each command handled here; false leaves the command unhandled for the
    // caller.
    switch (command) {
    case cmd::Save: save(); return true;
    case cmd::ExportAdif: exportAdif(); return true;
    case cmd::Undo: editor_->undo(); return true;
    case cmd::Cut: editor_->cut(); return true;
    case cmd::Copy: editor_->copy(); return true;
    case cmd::Paste: editor_->paste(); return true;
    case cmd::Delete: deleteForward(); return true;
    case cmd::ClearAll: {
        // Through a cursor, so Undo brings the text back.
        QTextCursor cursor(editor_->document());
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        return true;
    }
    case cmd::FocusFine: showFind(); return true;  // Ctrl+F while the log is active
    default: return false;
    }
}

void LogWindow::activationChanged(bool active)
{
    if (!menus_)
        return;
    menus_->setCommandEnabled(ui::cmd::Save, active);
    menus_->setCommandEnabled(ui::cmd::ExportAdif, active);
    menus_->setPopupEnabled(ui::popup::Edit, active);
    // Activation also grays the Scan, Service and Autoscroll menus. Deactivation does not enable
    // them again here.
    if (active) {
        menus_->setPopupEnabled(ui::popup::Scan, false);
        menus_->setPopupEnabled(ui::popup::Service, false);
        menus_->setPopupEnabled(ui::popup::Autoscroll, false);
    }
}

void LogWindow::closeEvent(QCloseEvent* event)
{
    // Any close event after one was accepted passes straight through, without asking again or
    // emitting logWindowClosed() a second time.
    if (closed_) {
        event->accept();
        return;
    }
    // Answering No closes the window without saving, so the edits are discarded.
    if (isModified()) {
        const auto answer =
            messageBox_(this, {QMessageBox::Question, QStringLiteral("Closing"),
                               QStringLiteral("Log has been modified. Save Changes?"), QMessageBox::Yes | QMessageBox::No});
        // A failed save keeps the window open so the changes are not lost.
        if (answer == QMessageBox::Yes && !save()) {
            event->ignore();
            return;
        }
    }
    closed_ = true;
    event->accept();
    if (findReplace_)
        findReplace_->close();
    if (menus_)
        menus_->setCommandEnabled(ui::cmd::LogOpen, true);
    Q_EMIT logWindowClosed();
}

}  // namespace ravtune::windows
