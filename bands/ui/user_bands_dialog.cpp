/*
 * Runs the modal editor for the eleven user-band slots. The constructor lays out fixed-position
 * rows on a scrollable page, then fills each row from the current collection or from its stored
 * profile line. Each Row keeps pointers to its five widgets and the stored mode name; showRow sets
 * that name, and rowLine reads it back when the mode list had no match. Save turns every row into
 * a comma-separated line through rowLines and hands all eleven to saveUserBandLines. Only a
 * successful write closes with result 1, and defineUserBands answers it by reloading the
 * collection from the profile.
 */
#include "bands/ui/user_bands_dialog.h"

#include "common/decimal.h"
#include "common/profile.h"
#include "common/ui/accessible_roles.h"
#include "common/ui/byte_text.h"
#include "common/ui/control_id.h"
#include "common/ui/dialog_units.h"
#include "common/ui/on_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace ravtune::bands {
namespace {

// Matched by prefix in showRow, with the first hit winning, so "cw" and "fsk" must stay ahead of
// "cw-r" and "fsk-r": a stored "cw" selects "cw", not "cw-r".
const char* const kModeItems[] = {"am", "cw", "cw-r", "fm", "fsk", "fsk-r", "lsb", "usb"};
// Two-digit texts, so they match what twoDigitStep writes on save; showRow compares them with a
// stored step as numbers.
const char* const kStepItems[] = {"01", "03", "05", "09", "10"};

// Layout in dialog units.
constexpr int kFirstRowY = 13;
// Row r sits at y = 13 + 21r: row 10 is at 223, and its 12-unit box ends at 235, inside the
// 247-unit page.
constexpr int kRowPitch = 21;
constexpr int kBoxHeight = 12;
constexpr int kRowNumberX = 4, kBottomX = 16, kTopX = 44, kModeX = 72, kStepX = 112, kLabelX = 144;
constexpr int kNotesX = 214, kNotesWidth = 150;

// Stacked from y 8 in 48-unit steps (8, 56, 104, 152), each 44 tall, so the last ends at 196,
// above the buttons at 220.
const char* const kNotes[] = {
    "The bands you define here can be selected from the Service Menu, just like the built-in "
    "'official' bands.  And you can jump through them with the Up and Dn arrow buttons.",
    "The Bottom (lower limit) and Top (upper limit) frequencies must be entered in kiloHerz, with "
    "NO decimal point.  If you enter your own 'Step' frequency it also must be a whole number of kHz.",
    "Regardless of the order you fill them, Ravtune will always sort User Bands from lowest to "
    "highest, in order of Top frequency.",
    "When in Band mode within a User Band the scroll bar will cover the band and your label will be "
    "displayed.  In Sub Mode, your chosen Mode and Step will apply.",
};

// The rows are the profile's bytes, one a character (a label may also come from a memory
// comment); a typed character Latin-1 lacks is saved as "?".
using ui::fromBytes;
using ui::toBytes;

// A comma in any field would shift every field after it when the line is read back.
QValidator* noCommaValidator(QObject* parent)
{
    // The validator checks the whole text against the pattern, so any input holding a comma is
    // refused.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^,]*")), parent);
}

// Tags the field with its control id and caps its length; bottom and top get 5 and label 19, the
// same lengths rowLine cuts to on save.
QLineEdit* makeEdit(QWidget* parent, int id, QRect geometry, int maxLength, Qt::Alignment alignment)
{
    auto* edit = new QLineEdit(parent);
    ui::setControlId(edit, id);
    edit->setGeometry(geometry);
    edit->setMaxLength(maxLength);
    edit->setAlignment(alignment);
    edit->setValidator(noCommaValidator(edit));
    return edit;
}

// Only the step box is editable; NoInsert keeps a typed step out of the item list, so it exists
// only as edit text, which rowLine reads through currentText.
QComboBox* makeCombo(QWidget* parent, int id, QRect geometry, const char* const* items, int count, bool editable)
{
    auto* box = new QComboBox(parent);
    ui::setControlId(box, id);
    box->setGeometry(geometry);
    for (int i = 0; i < count; ++i)
        box->addItem(QLatin1String(items[i]));
    box->setEditable(editable);
    if (editable) {
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setMaxLength(5);
        box->lineEdit()->setValidator(noCommaValidator(box));
    }
    return box;
}

// Pads 0..9 to two digits and leaves others alone: 5 gives "05", 12 gives "12", -3 gives "-3".
std::string twoDigitStep(int step)
{
    return step >= 0 && step < 10 ? "0" + std::to_string(step) : std::to_string(step);
}

}  // namespace

// Order matters here: buildControls must fill rows_ before fillRows writes into those widgets, and
// the page must have its fixed size before it is tested against the screen.
UserBandsDialog::UserBandsDialog(const UserBands& bands, Profile& profile, QWidget* parent)
    : QDialog(parent), profile_(profile)
{
    ui::installProgramAccessibility();
    setWindowTitle(QStringLiteral("Define User Bands"));
    setModal(true);
    // The controls sit at fixed places on a page of 371 x 247 dialog units. On a screen
    // too small for it (a large scale factor) the dialog is cut to the screen, the page
    // scrolls, and Save and Cancel move under it, where they stay in sight.
    auto* page = new QWidget;
    page->setFixedSize(ui::dluX(371), ui::dluY(247));
    buildControls(page);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // its fields are the tab stops
    scroll->setWidget(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // The available area's size shrunk by this window's frame margins: the largest client size
    // that stays fully visible.
    const QSize room =
        ui::availableArea(parent ? parent : this).size().shrunkBy(ui::WindowsOnScreen::frameMargins(this));
    if (page->width() > room.width() || page->height() > room.height()) {
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(6, 6, 6, 6);
        buttons->addStretch();
        for (int id : {SaveButton, CancelButton}) {
            auto* button = ui::findControl<QPushButton>(page, id);
            // Reparenting hides a widget in Qt, hence the explicit show; the buttons keep their
            // ids and their clicked connections.
            button->setParent(this);
            buttons->addWidget(button);
            button->show();
        }
        layout->addLayout(buttons);
    }
    // At least the page size but never larger than room; when the page is clipped, the scroll area
    // lets it scroll.
    resize(sizeHint().expandedTo(page->size()).boundedTo(room));
    if (parent)
        ui::moveOnScreen(this, parent->mapToGlobal(QPoint(ui::dluX(-11), ui::dluY(31))));
    fillRows(bands);
}

// Control ids follow controlIdOf: row 0 bottom is 100 and row 10 label is 1104, so each field can
// be found by row and column.
void UserBandsDialog::buildControls(QWidget* page)
{
    struct Heading {
        const char* text;
        int x, width;
    } headings[] = {{"Bottom", kBottomX, 26}, {"Top", kTopX, 26}, {"Mode", kModeX, 36},
                    {"Step", kStepX, 28}, {"Label", kLabelX, 62}};
    for (const Heading& h : headings) {
        auto* l = new QLabel(QLatin1String(h.text), page);
        l->setGeometry(ui::dluRect(h.x, 3, h.width, 9));
    }
    for (int r = 0; r < kUserBandSlots; ++r) {
        const int y = kFirstRowY + r * kRowPitch;
        // Rows are numbered 0..10, the same number as the UserBand_N key each row's line is saved
        // under.
        auto* number = new QLabel(QString::number(r), page);
        number->setGeometry(ui::dluRect(kRowNumberX, y + 2, 10, 9));
        Row& row = rows_[static_cast<std::size_t>(r)];
        row.bottom = makeEdit(page, controlIdOf(r, BottomColumn), ui::dluRect(kBottomX, y, 24, kBoxHeight), 5,
                              Qt::AlignRight | Qt::AlignVCenter);
        row.top = makeEdit(page, controlIdOf(r, TopColumn), ui::dluRect(kTopX, y, 24, kBoxHeight), 5,
                           Qt::AlignRight | Qt::AlignVCenter);
        row.mode = makeCombo(page, controlIdOf(r, ModeColumn), ui::dluRect(kModeX, y, 36, kBoxHeight), kModeItems,
                             static_cast<int>(std::size(kModeItems)), false);
        row.step = makeCombo(page, controlIdOf(r, StepColumn), ui::dluRect(kStepX, y, 28, kBoxHeight), kStepItems,
                             static_cast<int>(std::size(kStepItems)), true);
        row.label = makeEdit(page, controlIdOf(r, LabelColumn), ui::dluRect(kLabelX, y, 62, kBoxHeight), 19,
                             Qt::AlignLeft | Qt::AlignVCenter);
        // Heard as the row number and the column heading a sighted person reads.
        const std::pair<QWidget*, const char*> named[] = {
            {row.bottom, "bottom"}, {row.top, "top"}, {row.mode, "mode"}, {row.step, "step"}, {row.label, "label"}};
        for (const auto& [control, column] : named)
            ui::setSpokenName(control, QStringLiteral("Band %1 %2").arg(r).arg(QLatin1String(column)));
    }
    int noteY = 8;
    for (const char* text : kNotes) {
        auto* note = new QLabel(QLatin1String(text), page);
        note->setWordWrap(true);
        note->setGeometry(ui::dluRect(kNotesX, noteY, kNotesWidth, 44));
        noteY += 48;
    }
    auto* saveButton = new QPushButton(QStringLiteral("Save"), page);
    ui::setControlId(saveButton, SaveButton);
    saveButton->setGeometry(ui::dluRect(kNotesX + 20, 220, 50, 14));
    // As the default button, Save is pressed by Enter in any field.
    saveButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), page);
    ui::setControlId(cancelButton, CancelButton);
    cancelButton->setGeometry(ui::dluRect(kNotesX + 80, 220, 50, 14));
    connect(saveButton, &QPushButton::clicked, this, &UserBandsDialog::save);
    // reject ends exec with 0, which defineUserBands treats as Cancel.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Rows below the collection's size show its bands in bottom order; each later row r shows stored
// slot r. So with three bands, rows 3..10 show UserBand_3..UserBand_10 and slots 0..2 are not
// shown.
void UserBandsDialog::fillRows(const UserBands& bands)
{
    const std::array<std::string, kUserBandSlots> stored = storedUserBandLines(profile_);
    const UserBandFields defaults = splitUserBandLine(kDefaultUserBandLine);
    for (int r = 0; r < kUserBandSlots; ++r) {
        if (r < bands.size()) {
            const UserBand& b = bands[r];
            showRow(r, {std::to_string(b.bottom), std::to_string(b.top), modeNameOf(b.mode), twoDigitStep(b.step),
                        b.label});
            continue;
        }
        const std::string& line = stored[static_cast<std::size_t>(r)];
        // The same empty test parseUserBandLine uses; such a slot shows the default row, which
        // saveUserBandLines turns back into an empty slot if it is left unchanged.
        const bool empty = line.empty() || line.front() == ',';
        showRow(r, empty ? defaults.field : splitUserBandLine(line).field);
    }
}

void UserBandsDialog::showRow(int r, const std::array<std::string, 5>& fields)
{
    Row& row = rows_[static_cast<std::size_t>(r)];
    row.bottom->setText(fromBytes(fields[0]));
    row.top->setText(fromBytes(fields[1]));

    // The mode item that begins with the stored name; a name the list does not have
    // selects nothing and is saved back as it was.
    row.storedMode = fields[2];
    const QString mode = fromBytes(fields[2]);
    int modeIndex = -1;
    // Each item is tested against the stored name as a prefix, case ignored: "CW" selects "cw",
    // and an empty name matches the first item, "am".
    for (int i = 0; i < row.mode->count() && modeIndex < 0; ++i) {
        if (row.mode->itemText(i).startsWith(mode, Qt::CaseInsensitive))
            modeIndex = i;
    }
    row.mode->setCurrentIndex(modeIndex);

    // The step item of the same number ("5" is "05"); a step of one's own stays as typed.
    const int step = toNumber(fields[3]);
    int stepIndex = -1;
    for (int i = 0; i < row.step->count(); ++i) {
        // isNumber keeps a non-numeric step from matching any item; the loop has no break, so the
        // last equal item would win, though the items are all different numbers.
        if (isNumber(fields[3]) && toNumber(toBytes(row.step->itemText(i))) == step)
            stepIndex = i;
    }
    row.step->setCurrentIndex(stepIndex);
    // An unmatched step, such as "25" or "x", is shown as its stored text with no item selected.
    if (stepIndex < 0)
        row.step->setEditText(fromBytes(fields[3]));

    row.label->setText(fromBytes(fields[4]));
}

// Builds "bottom,top,mode,step,label" in the field order splitUserBandLine reads back: 3500, 3600,
// cw, a typed "5" and the label "80 CW" give "3500,3600,cw,05,80 CW".
std::string UserBandsDialog::rowLine(const Row& row) const
{
    // No selection means showRow found no matching item, so the stored name goes back unchanged.
    const std::string mode = row.mode->currentIndex() >= 0 ? toBytes(row.mode->currentText()) : row.storedMode;
    // A typed step is kept when it is a usable number of kHz; anything else saves as 1.
    const std::string typed = toBytes(row.step->currentText().trimmed());
    // "7" saves as "07", "150" as "150", and "0" or "-2" as "01".
    const std::string step = isNumber(typed) && toNumber(typed) > 0 ? twoDigitStep(toNumber(typed)) : "01";
    // Bottom and top are saved as typed, even when they are not numbers; parseUserBandLine later
    // reads such text as 0.
    return cut(toBytes(row.bottom->text()), 5) + "," + cut(toBytes(row.top->text()), 5) + "," + mode + "," + step +
           "," + cut(toBytes(row.label->text()), 19);
}

std::array<std::string, kUserBandSlots> UserBandsDialog::rowLines() const
{
    std::array<std::string, kUserBandSlots> lines;
    // Row r becomes slot r, so saving moves the collection's bands into slots 0..n-1 in bottom
    // order.
    for (std::size_t r = 0; r < rows_.size(); ++r)
        lines[r] = rowLine(rows_[r]);
    return lines;
}

void UserBandsDialog::save()
{
    // On failure the dialog stays open and the profile keeps its earlier lines, so the user can
    // try again or cancel.
    if (!saveUserBandLines(profile_, rowLines())) {
        reportSaveError(QStringLiteral("The user bands could not be saved.\n") + QString::fromStdString(profile_.lastError()));
        return;
    }
    // Result 1 is the value defineUserBands checks for.
    done(1);
}

void UserBandsDialog::reportSaveError(const QString& message)
{
    // Virtual, so a subclass can report the failure without a blocking message box.
    QMessageBox::critical(this, QStringLiteral("ERROR"), message);
}

bool defineUserBands(QWidget* parent, Profile& profile, UserBands& bands)
{
    UserBandsDialog dialog(bands, profile, parent);
    // Any result but 1, including closing the window, counts as Cancel and leaves bands untouched.
    if (dialog.exec() != 1)
        return false;
    // Reloading from the profile rather than from the rows applies the parser's rules: empty slots
    // are dropped, bands are sorted, and a repeated bottom is kept only from its lower slot.
    bands = loadUserBands(profile);
    return true;
}

}  // namespace ravtune::bands
