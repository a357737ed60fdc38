/*
 * Builds the keyboard tuning dialog at fixed dialog-unit positions and runs it. OK is routed to
 * the overridden accept(), which checks the text against the radio model before closing. Only an
 * accepted entry is stored, emitted through tuneRequested and returned by ask().
 */
#include "windows/ui/keyboard_tuning_dialog.h"

#include "common/ui/control_id.h"
#include "common/ui/dialog_units.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ravtune::windows {

KeyboardTuningDialog::KeyboardTuningDialog(const radiolink::RadioModel& model, std::int32_t lastValue, QWidget* parent)
    : QDialog(parent), model_(model)
{
    setObjectName(QStringLiteral("TUNEDIALOG"));
    setWindowTitle(QStringLiteral("Keyboard Tuning"));
    setFixedSize(ui::dluX(150), ui::dluY(64));

    auto* prompt = new QLabel(QStringLiteral("Enter frequency (in MHz, kHz or Hz.)"), this);
    ui::setControlId(prompt, 99);
    prompt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    prompt->setGeometry(ui::dluRect(6, 6, 138, 10));

    // The last value is shown fully selected, so typing replaces it while OK alone submits it
    // again.
    entry_ = new QLineEdit(QString::number(lastValue), this);
    ui::setControlId(entry_, 101);
    entry_->setMaxLength(11);
    entry_->setGeometry(ui::dluRect(40, 20, 70, 12));
    entry_->selectAll();
    entry_->setAccessibleName(QStringLiteral("Frequency or memory channel"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ui::setControlId(ok, 1);
    ok->setGeometry(ui::dluRect(20, 42, 44, 16));
    // As the default button, OK also runs accept() when Enter is pressed in the line edit.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ui::setControlId(cancel, 2);
    cancel->setGeometry(ui::dluRect(86, 42, 44, 16));
    connect(ok, &QPushButton::clicked, this, &KeyboardTuningDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &KeyboardTuningDialog::reject);
    entry_->setFocus();
}

void KeyboardTuningDialog::accept()
{
    const KeyboardEntry e = checkKeyboardEntry(entry_->text().toStdString(), model_);
    // A refused entry leaves the dialog open with the text selected for retyping, and accepted_
    // keeps its previous state.
    if (!e.accepted()) {
        messageBox_(this, {QMessageBox::Warning, QString::fromLatin1(kInputErrorCaption),
                           QString::fromStdString(e.message)});
        entry_->selectAll();
        entry_->setFocus();
        return;
    }
    accepted_ = e;
    // The signal goes out before QDialog::accept() closes the dialog, so listeners receive it
    // while exec() is still running.
    Q_EMIT tuneRequested(e.value);
    QDialog::accept();
}

std::optional<KeyboardEntry> KeyboardTuningDialog::ask(const radiolink::RadioModel& model, std::int32_t lastValue, QWidget* parent,
                                                       MessageBoxFn messageBox)
{
    KeyboardTuningDialog dialog(model, lastValue, parent);
    // An empty function keeps the default showMessageBox from the member initializer.
    if (messageBox)
        dialog.setMessageBox(std::move(messageBox));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.entry();
}

}  // namespace ravtune::windows
