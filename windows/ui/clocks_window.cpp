/*
 * Shows the radio's two clocks next to the computer's time and lets the user set either one, then
 * writes back only the clocks the user changed. The constructor lays out the boxes and buttons and
 * asks the session for both radio clocks. A box the user has already typed into by the time the
 * answer arrives keeps its text. The Local and UTC buttons fill a box and mark it modified, and
 * ok() uses that modified flag to decide which clocks to send.
 */
#include "windows/ui/clocks_window.h"

#include "windows/ui/place_control.h"
#include "radiolink/radio_link.h"
#include "session/radio_session.h"
#include "windows/keyboard_entry.h"
#include "windows/r5000_clocks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace ravtune::windows {

ClocksWindow::ClocksWindow(session::RadioSession& session, UtcOffset utcOffset, QWidget* parent)
    : PopupWindow(QStringLiteral("Set R-5000 Clocks"), 460, 180, parent), session_(session), utc_(session.link().clock(), utcOffset)
{
    placeControl(new QLabel(QStringLiteral("Clock 1:"), this), 205, 24, 16, 106, 20);
    placeControl(new QLabel(QStringLiteral("System Time"), this), 135, 174, 46, 106, 20);
    placeControl(new QLabel(QStringLiteral("Clock 2:"), this), 136, 334, 16, 106, 20);
    clock1_ = placeControl(new QLineEdit(this), 201, 24, 36, 80, 30);
    clock2_ = placeControl(new QLineEdit(this), 206, 344, 36, 80, 30);
    system_ = placeControl(new QLineEdit(this), 262, 184, 10, 80, 30);
    system_->setReadOnly(true);
    clock1_->setAccessibleName(QStringLiteral("Clock 1"));
    clock2_->setAccessibleName(QStringLiteral("Clock 2"));
    system_->setAccessibleName(QStringLiteral("System time"));
    for (QLineEdit* box : {clock1_, clock2_})
        box->setMaxLength(5);
    auto* local = placeControl(new QPushButton(QStringLiteral("<Local"), this), 203, 110, 36, 60, 30);
    auto* utc = placeControl(new QPushButton(QStringLiteral("UTC>"), this), 204, 278, 36, 60, 30);
    auto* okButton = placeControl(new QPushButton(QStringLiteral("OK"), this), 205, 62, 86, 60, 40);
    auto* cancel = placeControl(new QPushButton(QStringLiteral("Cancel"), this), 106, 306, 86, 60, 40);
    local->setDefault(true);
    utc->setDefault(true);
    connect(local, &QPushButton::clicked, this, &ClocksWindow::fillLocal);
    connect(utc, &QPushButton::clicked, this, &ClocksWindow::fillUtc);
    connect(okButton, &QPushButton::clicked, this, &ClocksWindow::ok);
    connect(cancel, &QPushButton::clicked, this, &ClocksWindow::close);

    using Clocks = std::pair<std::string, std::string>;
    // The first lambda gets the link and reads clock 1 and clock 2. The second lambda gets that
    // pair and fills the boxes. The closing `this` ties the request to this window.
    session_.ask<Clocks>(
        [](radiolink::RadioLink& link) { return Clocks{readRadioClock(link, 1), readRadioClock(link, 2)}; },
        [this](Clocks clocks) {
            // A box the user already typed into keeps what was typed.
            if (!clock1_->isModified())
                clock1_->setText(QString::fromStdString(clocks.first));
            if (!clock2_->isModified())
                clock2_->setText(QString::fromStdString(clocks.second));
        },
        this);
    // The System Time box is filled once here from local time. After that only the Local button
    // refreshes it.
    const radiolink::LocalDateTime now = utc_.localNow();
    system_->setText(QString::fromStdString(clockText(now.hour, now.minute)));
}

// A box filled by a button counts as changed: the user pressed it to set that clock.
void ClocksWindow::fillLocal()
{
    // The Local button also rewrites the System Time box, so it shows the same hh:mm that went
    // into clock 1.
    const radiolink::LocalDateTime now = utc_.localNow();
    const QString text = QString::fromStdString(clockText(now.hour, now.minute));
    clock1_->setText(text);
    clock1_->setModified(true);
    system_->setText(text);
}

void ClocksWindow::fillUtc()
{
    // utc_.now() is used here, not localNow(), so clock 2 gets the UTC hour and minute with no
    // offset applied.
    const radiolink::LocalDateTime now = utc_.now();
    clock2_->setText(QString::fromStdString(clockText(now.hour, now.minute)));
    clock2_->setModified(true);
}

void ClocksWindow::ok()
{
    struct Pending {
        int clock;
        std::string digits;
    };
    std::vector<Pending> pending;
    // The counter also advances for skipped boxes, so it always names the right clock. For
    // example, an unchanged clock 1 and a bad clock 2 report "Clock 2".
    int number = 0;
    for (QLineEdit* box : {clock1_, clock2_}) {
        ++number;
        if (!box->isModified())
            continue;
        const std::optional<std::string> digits = clockDigits(box->text().toStdString());
        // The first invalid box stops everything. A valid clock 1 already in pending is dropped
        // too, and the window stays open with the bad text selected.
        if (!digits) {
            message({QMessageBox::Warning, QString::fromLatin1(kInputErrorCaption),
                     QStringLiteral("Clock %1 must be a time from 00:00 to 23:59.").arg(number)});
            box->setFocus();
            box->selectAll();
            return;
        }
        pending.push_back({number, *digits});
    }
    // pending is captured by copy, so the link work does not depend on this window, which closes
    // right after. If no box changed, the loop sends nothing.
    session_.run([pending](radiolink::RadioLink& link) {
        for (const Pending& p : pending)
            setRadioClock(link, p.clock, p.digits);
    });
    close();
}

}  // namespace ravtune::windows
