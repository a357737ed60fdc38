#include "memories/ui/memory_window.h"

#include "memories/ui/radio_read_pass.h"
#include "session/gui_relay.h"
#include "session/radio_session.h"

#include "common/decimal.h"
#include "common/commands.h"
#include "common/ui/byte_text.h"
#include "common/ui/child_window_keys.h"
#include "common/ui/control_id.h"
#include "memories/channel_text.h"
#include "memories/memory_file.h"
#include "memories/radio_memories.h"
#include "memories/ui/pass_progress.h"

#include <QFileInfo>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace ravtune::memories {

namespace {

constexpr int kListBox = 250;
constexpr int kControlsHeight = 2020;
constexpr int kUnitAcross = 9, kUnitDown = 15;

enum Column { Mode, Frequency, Comment, Mode2, Frequency2 };
struct ColumnLayout {
    int id;
    int x;
    int width;
    Qt::Alignment align;
};
constexpr ColumnLayout kColumns[] = {
    {262, 40, 40, Qt::AlignHCenter},  {263, 90, 90, Qt::AlignRight},  {264, 190, 430, Qt::AlignLeft},
    {265, 630, 40, Qt::AlignHCenter}, {266, 680, 90, Qt::AlignRight},
};
constexpr const char* kColumnHeadings[] = {"Mode", "Frequency", "Comment", "Mode 2", "Frequency 2"};
constexpr int kListWidth = 30, kColumnGap = 10;
// The comment column takes the width the others leave; narrower than this, the table
// scrolls sideways instead.
constexpr int kMinCommentWidth = 160;
constexpr int kFixedColumnsWidth = kListWidth + 5 * kColumnGap + 40 + 90 + 40 + 90;

std::string columnText(const ChannelRecord& r, int column, bool reversedNames)
{
    switch (column) {
    case Mode: return modeName(r.mode, reversedNames);
    case Frequency: return memoryColumnFrequency(r.frequency);
    case Comment: return r.comment;
    case Mode2: return modeName(r.mode2, reversedNames);
    default: return memoryColumnFrequency(r.frequency2);
    }
}

void alignAll(QTextEdit* edit, Qt::Alignment align)
{
    QTextCursor c(edit->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(align);
    c.mergeBlockFormat(f);
}

void selectLine(QTextEdit* edit, int line)
{
    const QTextBlock block = edit->document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    QTextCursor c(block);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
}

}  // namespace

MemoryWindow::MemoryWindow(session::RadioSession& session, const radiolink::RadioModel& model, ui::MenuStates* menus, ChannelList set,
                           const QString& filePath, MemoryDialogs dialogs, QWidget* parent)
    : QWidget(parent),
      session_(session),
      model_(&model),
      menus_(menus),
      set_(std::move(set)),
      filePath_(filePath),
      dialogs_(std::move(dialogs))
{
    setObjectName(QStringLiteral("memwindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(filePath.isEmpty() ? QStringLiteral("untitled") : shortName(filePath));

    // The controls are taller than the window and scroll together, under a row of
    // headings; the table fills the window and the comment column takes the width the
    // other columns leave.
    const int lineHeight = QFontMetrics(font()).lineSpacing();
    headings_ = new QWidget(this);
    headings_->setFixedHeight(lineHeight + 4);
    scroll_ = new QScrollArea(this);
    content_ = new QWidget;
    content_->setFixedHeight(kControlsHeight + 4);
    content_->setMinimumWidth(kFixedColumnsWidth + kMinCommentWidth);
    scroll_->setWidget(content_);
    scroll_->setWidgetResizable(true);
    scroll_->horizontalScrollBar()->setSingleStep(kUnitAcross);
    scroll_->verticalScrollBar()->setSingleStep(kUnitDown);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(headings_);
    layout->addWidget(scroll_);
    content_->installEventFilter(this);
    connect(scroll_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &MemoryWindow::placeColumns);

    // The table scrolls with the focus: its controls are the tab stops, not the area.
    scroll_->setFocusPolicy(Qt::NoFocus);
    list_ = new QListWidget(content_);
    ui::setControlId(list_, kListBox);
    list_->setAccessibleName(QStringLiteral("Channel"));
    list_->setGeometry(0, 4, kListWidth, kControlsHeight);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setUniformItemSizes(true);
    list_->setGridSize(QSize(30, lineHeight));
    connect(list_, &QListWidget::currentRowChanged, this, &MemoryWindow::highlightRow);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int p = list_->row(item);
        if (p >= 0 && memoryWindowTunes(p, *model_))
            session_.run([p, model = model_](radiolink::RadioLink& link) { writeChannelCommand(link, p, *model, 7); });
    });

    for (std::size_t i = 0; i < columns_.size(); ++i) {
        auto* edit = new QTextEdit(content_);
        ui::setControlId(edit, kColumns[i].id);
        // Heard by its heading: the headings are labels of their own, not buddies.
        edit->setAccessibleName(QLatin1String(kColumnHeadings[i]) + QStringLiteral(" column"));
        edit->setGeometry(kColumns[i].x, 0, kColumns[i].width, kControlsHeight);
        edit->setAcceptRichText(false);
        edit->setLineWrapMode(QTextEdit::NoWrap);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->document()->setDocumentMargin(0);
        // The selected row stays highlighted while another column has the focus.
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     pal.color(QPalette::Active, QPalette::HighlightedText));
        edit->setPalette(pal);
        edit->installEventFilter(this);
        columns_[i] = edit;
    }
    auto heading = [this](const char* text, Qt::Alignment align) {
        auto* l = new QLabel(QLatin1String(text), headings_);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    headingLabels_[0] = heading("Ch", Qt::AlignHCenter);
    for (std::size_t i = 0; i < columns_.size(); ++i)
        headingLabels_[i + 1] = heading(kColumnHeadings[i], kColumns[i].align);
    placeColumns();
    display();
    ui::giveChildWindowKeys(this);
}

void MemoryWindow::placeColumns()
{
    const int commentWidth = std::max(kMinCommentWidth, content_->width() - kFixedColumnsWidth);
    int x = kListWidth + kColumnGap;
    std::array<QRect, 6> places;
    places[0] = QRect(0, 0, kListWidth, kControlsHeight);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const int width = i == static_cast<std::size_t>(Comment) ? commentWidth : kColumns[i].width;
        columns_[i]->setGeometry(x, 0, width, kControlsHeight);
        places[i + 1] = QRect(x, 0, width, kControlsHeight);
        x += width + kColumnGap;
    }
    // The headings stand over their columns, wherever the table is scrolled sideways.
    const int shift = scroll_->viewport()->mapTo(this, QPoint(0, 0)).x() - scroll_->horizontalScrollBar()->value();
    for (std::size_t i = 0; i < places.size(); ++i)
        headingLabels_[i]->setGeometry(places[i].x() + shift, 0, places[i].width(), headings_->height());
}

QTextEdit* MemoryWindow::column(int id) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (kColumns[i].id == id)
            return columns_[i];
    }
    return nullptr;
}

void MemoryWindow::display()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::array<QString, 5> texts;
    list_->blockSignals(true);
    list_->hide();
    list_->clear();
    for (const ChannelRecord& r : set_) {
        list_->addItem(QString::fromStdString(r.channel));
        for (std::size_t c = 0; c < texts.size(); ++c) {
            if (!texts[c].isEmpty() || list_->count() > 1)
                texts[c] += QLatin1Char('\n');
            // Record texts are 8-bit bytes (files of the ANSI era): one character a byte.
            texts[c] += ui::fromBytes(columnText(r, static_cast<int>(c), model_->reversedModeNames));
        }
    }
    list_->show();
    list_->blockSignals(false);
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        columns_[c]->setPlainText(texts[c]);
        alignAll(columns_[c], kColumns[c].align);
        selectLine(columns_[c], 0);
        columns_[c]->document()->setModified(false);
    }
    list_->blockSignals(true);
    list_->setCurrentRow(0);
    list_->blockSignals(false);
    QApplication::restoreOverrideCursor();
}

void MemoryWindow::setModel(const radiolink::RadioModel& model)
{
    // The mode columns name 7 and 9 as the radio does: edits are read back under the
    // names they were typed against, then the columns show the new radio's names.
    const bool renamed = model.reversedModeNames != model_->reversedModeNames;
    if (renamed)
        readColumnsBack();
    model_ = &model;
    if (renamed)
        display();
}

void MemoryWindow::readColumnsBack()
{
    std::array<QStringList, 5> lines;
    std::array<bool, 5> edited{};
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        edited[c] = columns_[c]->document()->isModified();
        if (edited[c])
            lines[c] = columns_[c]->toPlainText().split(QLatin1Char('\n'));
    }
    auto line = [&](std::size_t c, int n) {
        // Back to one byte a character, so the cut to a field's room never falls inside
        // one; a character Latin-1 cannot hold becomes "?".
        if (n < 0 || n >= lines[c].size())
            return std::string();
        return ui::toBytes(lines[c][n]);
    };
    for (ChannelRecord& r : set_) {
        const int n = toNumber(r.channel);
        if (edited[Mode])
            r.mode = modeDigitFromColumn(line(Mode, n), model_->reversedModeNames);
        if (edited[Frequency])
            r.frequency = frequencyFromColumn(line(Frequency, n));
        if (edited[Comment])
            r.comment = commentFromColumn(line(Comment, n));
        if (edited[Mode2])
            r.mode2 = modeDigitFromColumn(line(Mode2, n), model_->reversedModeNames);
        if (edited[Frequency2])
            r.frequency2 = frequencyFromColumn(line(Frequency2, n));
    }
    for (bool e : edited)
        modified_ = modified_ || e;
    for (QTextEdit* edit : columns_)
        edit->document()->setModified(false);
}

void MemoryWindow::selectPosition(int position)
{
    if (position < 0 || position >= list_->count())
        return;
    list_->setCurrentRow(position);
    highlightRow(position);
}

void MemoryWindow::highlightRow(int position)
{
    if (position < 0)
        return;
    for (QTextEdit* edit : columns_)
        selectLine(edit, position);
}

void MemoryWindow::scrollDownUnits(int units)
{
    QScrollBar* bar = scroll_->verticalScrollBar();
    bar->setValue(bar->value() + units * kUnitDown);
}

bool MemoryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == content_ && event->type() == QEvent::Resize) {
        placeColumns();
    } else if (event->type() == QEvent::FocusIn) {
        for (QTextEdit* edit : columns_) {
            if (edit == watched)
                lastColumn_ = edit;
        }
    } else if (event->type() == QEvent::FocusOut) {
        for (QTextEdit* edit : columns_) {
            if (edit == watched)
                readColumnsBack();
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool MemoryWindow::writeTo(const QString& path)
{
    std::string error;
    if (saveMemorySet(set_, path.toStdString(), &error))
        return true;
    dialogs_.error(this, QStringLiteral("File error"), QString::fromStdString(error));
    return false;
}

namespace {

// A name typed without an extension gets ".RVS", the one the Open dialog's mask lists.
QString withRvsExtension(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QStringLiteral(".RVS");
}

}  // namespace

bool MemoryWindow::save()
{
    readColumnsBack();
    if (filePath_.isEmpty()) {
        // A set from New List has no file yet: ask for one.
        const QString path = withRvsExtension(dialogs_.saveFile(this, QStringLiteral("*.RVS")));
        if (path.isEmpty() || !writeTo(path))
            return false;
        filePath_ = path;
        setWindowTitle(shortName(path));
    } else if (!writeTo(filePath_)) {
        return false;
    }
    modified_ = false;
    return true;
}

bool MemoryWindow::saveAs()
{
    // Typed text still in a column belongs in the file too.
    readColumnsBack();
    const QString path = withRvsExtension(dialogs_.saveFile(this, QStringLiteral("*.RVS")));
    if (path.isEmpty() || !writeTo(path))
        return false;
    filePath_ = path;
    setWindowTitle(shortName(path));
    // The file now holds every edit: nothing is left to ask about on closing.
    modified_ = false;
    return true;
}

bool MemoryWindow::exportCsv()
{
    readColumnsBack();
    QString path = dialogs_.saveFile(this, QStringLiteral("*.CSV"));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    std::string error = CsvFiles::kMissing;
    if (!csv_.write || !csv_.write(set_, path.toStdString(), &error)) {
        dialogs_.error(this, QStringLiteral("Export CSV"), QString::fromStdString(error));
        return false;
    }
    return true;
}

void MemoryWindow::loadRadio()
{
    if (!model_->hasMemoryCommands()) {
        dialogs_.inform(this, QStringLiteral("Load Radio"), QString::fromStdString(noMemoryCommandsText(*model_)));
        return;
    }
    readColumnsBack();
    // Every channel of the radio is overwritten: nothing goes out until the person agrees.
    const std::string name = filePath_.isEmpty() ? std::string() : shortName(filePath_).toStdString();
    if (!dialogs_.askYesNo(this, QStringLiteral("Load Radio"),
                           QString::fromStdString(loadRadioQuestion(name, set_, *model_))))
        return;
    struct Load {
        int done = 0;
        bool cancelled = false;
        bool answered = false;
        int position = -1;
        bool readBack = false;
        RadioRead read;
    };
    auto box = std::make_shared<PassProgressBox>(this, QStringLiteral("Loading radio memories"), /*cancellable=*/true,
                                                 session_.execution() == session::Execution::Inline);
    auto load = std::make_shared<Load>();
    auto relay = session::GuiRelay::to(box->widget());
    PassProgress progress = progressOnBox(relay, box);
    auto cancelFlag = box->cancelFlag();
    // The writes, the radio's channel and the read-back are one pass: nothing else of the
    // program reaches the radio in between (a minimise turning its reports on would spoil
    // the read). It goes a channel a step, so another program's request is served between
    // two channels. The end owns the box alone, so it goes before any message, also when
    // the pass ran inline.
    struct Steps {
        Steps(const ChannelList& set, const radiolink::RadioModel& model, const PassProgress& progress, Load& load)
            : writes(set, model, progress), readBack(model, load.read, progress)
        {
        }
        MemoryWritePass writes;
        RadioReadPass readBack;
        bool writing = true;
    };
    auto set = std::make_shared<ChannelList>(set_);
    auto steps = std::make_shared<Steps>(*set, *model_, progress, *load);
    session_.runSteps(
        [load, set, steps, model = model_, cancelFlag = std::move(cancelFlag),
         readBack = bool(readBack_)](radiolink::RadioLink& link) {
            if (steps->writing) {
                if (steps->writes.step(link))
                    return true;
                steps->writing = false;
                load->done = steps->writes.done();
                // A cancel while the last channel was written is still a request to stop now.
                load->cancelled = cancelFlag->load();
                // One short exchange after the writes, as after a whole pass: the radio's channel.
                load->position = currentChannel(link, *model, 165, &load->answered);
                // Memory writes get no reply: this exchange is the only sign that the radio
                // heard them. A read-back would only fail too, as "reading" the person never
                // asked for.
                load->readBack = load->answered && !load->cancelled && readBack;
                return load->readBack;
            }
            return steps->readBack.step(link);
        },
        [this, load, box = std::move(box), relay]() mutable {
            relay->detach();
            box.reset();
            selectPosition(load->position);
            loadFinished(load->readBack ? &load->read : nullptr, load->done, load->cancelled, load->answered);
        },
        this);
}

void MemoryWindow::loadFinished(RadioRead* readBack, int done, bool cancelled, bool answered)
{
    if (!answered) {
        dialogs_.error(this, QStringLiteral("Load Radio"),
                       QStringLiteral("The radio did not answer after the channels were sent: it may be off or "
                                      "not connected, and may not hold them. Check the radio and the cable, then "
                                      "Load Radio again. The memory set and its file are unchanged."));
        return;
    }
    if (!cancelled) {
        if (readBack && readBack_)
            readBack_(*readBack);
        return;
    }
    // The full read-back is another pass as long as the load: not after the user asked to
    // stop. The channel list keeps what it showed, and the message says how to refresh it.
    const QString written = QString::fromStdString(writtenChannelRuns(set_, done, *model_));
    QString text = QStringLiteral("Loading the radio's memories was cancelled. ");
    if (written.isEmpty())
        text += QStringLiteral("No channel was written; the radio's memories are as they were. ");
    else if (written.contains(QLatin1Char(' ')))
        text += QStringLiteral("Channels ") + written + QStringLiteral(" were written");
    else
        text += QStringLiteral("Channel ") + written + QStringLiteral(" was written");
    if (!written.isEmpty())
        text += done < set_.count() ? QStringLiteral("; the others keep what the radio had. ") : QStringLiteral(". ");
    text += QStringLiteral("The memory set and its file are unchanged. The channel list still shows the radio's "
                           "memories as last read; Read Radio reads them again.");
    dialogs_.inform(this, QStringLiteral("Load Radio"), text);
}

bool MemoryWindow::editCommand(int command)
{
    QTextEdit* edit = nullptr;
    for (QTextEdit* e : columns_) {
        if (e->hasFocus())
            edit = e;
    }
    if (!edit)
        edit = lastColumn_;
    if (!edit)
        return true;
    switch (command) {
    case ui::cmd::Cut: edit->cut(); break;
    case ui::cmd::Copy: edit->copy(); break;
    case ui::cmd::Paste: edit->paste(); break;
    case ui::cmd::Delete: edit->textCursor().removeSelectedText(); break;
    case ui::cmd::ClearAll: {
        QTextCursor c(edit->document());
        c.select(QTextCursor::Document);
        c.removeSelectedText();
        break;
    }
    case ui::cmd::Undo: edit->undo(); break;
    default: break;
    }
    return true;
}

bool MemoryWindow::handleCommand(int command)
{
    switch (command) {
    // Ctrl+S, the tuning window's sub-band key, saves the set while this window is in front.
    case ui::cmd::Sub:
    case ui::cmd::Save: save(); return true;
    case ui::cmd::SaveAs: saveAs(); return true;
    case ui::cmd::ExportCsv: exportCsv(); return true;
    case ui::cmd::LoadRadio: loadRadio(); return true;
    case ui::cmd::Cut:
    case ui::cmd::Copy:
    case ui::cmd::Paste:
    case ui::cmd::Delete:
    case ui::cmd::ClearAll:
    case ui::cmd::Undo: return editCommand(command);
    default: return false;
    }
}

void MemoryWindow::activationChanged(bool active)
{
    if (!menus_)
        return;
    menus_->setPopupEnabled(ui::popup::Edit, active);
    // File > Save saves this set while it is in front; the window behind gets back the
    // state it had.
    if (active) {
        saveWasEnabled_ = menus_->commandEnabled(ui::cmd::Save);
        menus_->setCommandEnabled(ui::cmd::Save, true);
    } else {
        menus_->setCommandEnabled(ui::cmd::Save, saveWasEnabled_);
    }
    if (active) {
        menus_->setPopupEnabled(ui::popup::Scan, false);
        menus_->setPopupEnabled(ui::popup::Service, false);
        menus_->setPopupEnabled(ui::popup::Autoscroll, false);
    }
    menus_->setCommandEnabled(ui::cmd::SaveAs, active);
    menus_->setCommandEnabled(ui::cmd::ExportCsv, active);
    menus_->setCommandEnabled(ui::cmd::LoadRadio, active);
}

void MemoryWindow::closeEvent(QCloseEvent* event)
{
    readColumnsBack();
    if (modified_) {
        const MemoryDialogs::Answer answer = dialogs_.askSaveChanges(
            this, QStringLiteral("Closing"),
            QStringLiteral("Memory set %1 has been modified. Save Changes?").arg(windowTitle()));
        // Cancel, or a set that could not be saved: the window stays so nothing is lost.
        if (answer == MemoryDialogs::Answer::Cancel || (answer == MemoryDialogs::Answer::Yes && !save())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

}  // namespace ravtune::memories
