/*
 * Builds the standard MemoryDialogs from QMessageBox and QFileDialog, and provides the two path
 * helpers the memory windows use for dialog filters and window titles. Each dialog member is a
 * plain function object, so a caller may replace any of them, and askSaveChanges still answers
 * when the Yes/No/Cancel question is absent.
 */
#include "memories/ui/memory_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace ravtune::memories {

QString caseInsensitiveMask(const QString& mask)
{
    QString out;
    for (const QChar c : mask) {
        // Each letter becomes a bracket pair of its upper and lower case; the star, the dot and
        // every other character are copied as they are.
        if (c.isLetter())
            out += QLatin1Char('[') + c.toUpper() + c.toLower() + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

QString shortName(const QString& path)
{
    const QFileInfo info(path);
    const QString dir = QDir::cleanPath(info.absolutePath());
    const QString current = QDir::cleanPath(QDir::currentPath());
    // cleanPath on both sides removes trailing separators and dot segments, so equal directories
    // compare equal.
    if (dir.compare(current, Qt::CaseInsensitive) == 0)
        return info.fileName();
    return info.absoluteFilePath();
}

MemoryDialogs::Answer MemoryDialogs::askSaveChanges(QWidget* parent, const QString& caption, const QString& text) const
{
    // Without askYesNoCancel it falls back to askYesNo. If that is missing too, the answer is No;
    // Cancel never comes from the fallback.
    if (askYesNoCancel)
        return askYesNoCancel(parent, caption, text);
    return askYesNo && askYesNo(parent, caption, text) ? Answer::Yes : Answer::No;
}

MemoryDialogs MemoryDialogs::standard()
{
    MemoryDialogs d;
    d.error = [](QWidget* parent, const QString& caption, const QString& text) {
        QMessageBox::critical(parent, caption, text);
    };
    d.inform = [](QWidget* parent, const QString& caption, const QString& text) {
        QMessageBox::information(parent, caption, text);
    };
    d.askYesNo = [](QWidget* parent, const QString& caption, const QString& text) {
        return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
               QMessageBox::Yes;
    };
    d.askYesNoCancel = [](QWidget* parent, const QString& caption, const QString& text) {
        // Yes is the default button here, unlike in askYesNo; any result other than Yes or No
        // counts as Cancel.
        switch (QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                      QMessageBox::Yes)) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: return Answer::Cancel;
        }
    };
    d.openFile = [](QWidget* parent, const QString& mask) {
        // The filter reads, for example, "*.RVS (*.[Rr][Vv][Ss])": the label shows the plain mask
        // while the match ignores case. The dialog opens in the current directory.
        return QFileDialog::getOpenFileName(parent, QString(), QDir::currentPath(),
                                            mask + QStringLiteral(" (") + caseInsensitiveMask(mask) +
                                                QStringLiteral(")"));
    };
    d.saveFile = [](QWidget* parent, const QString& mask) {
        return QFileDialog::getSaveFileName(parent, QString(), QDir::currentPath(),
                                            mask + QStringLiteral(" (") + caseInsensitiveMask(mask) +
                                                QStringLiteral(")"));
    };
    return d;
}

}  // namespace ravtune::memories
