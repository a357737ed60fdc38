#include "tuning/ui/listener_names.h"

#include "common/ui/control_id.h"

#include <QAbstractButton>
#include <QLabel>

namespace ravtune::tuning::ui {

namespace {

// A caption as spoken: the access-key marks out ("&&" stays one "&"), blanks trimmed.
QString spoken(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out.simplified();
}

void setName(QWidget* w, const QString& name)
{
    if (w && w->accessibleName() != name)
        w->setAccessibleName(name);
}

QString labelText(const QWidget* window, int id)
{
    const auto* l = ravtune::ui::findControl<QLabel>(window, id);
    return l ? l->text() : QString();
}

// The rows' buttons and labels: 607 (124 source, 123 mode, 122 frequency), 608 (128 127
// 126), 609 (131 130 129).
constexpr int kRows[3][4] = {{607, 124, 123, 122}, {608, 128, 127, 126}, {609, 131, 130, 129}};

}  // namespace

QString spokenRow(const QString& part, const QString& source, const QString& mode, const QString& frequency)
{
    // The inactive rows show their source and mode in small letters ("vfo b", "usb"); the
    // listener hears them as the active row shows them.
    QStringList fields;
    for (const QString& f : {source.simplified().toUpper(), mode.simplified().toUpper()})
        if (!f.isEmpty())
            fields << f;
    if (const QString mhz = frequency.simplified(); !mhz.isEmpty())
        fields << mhz + QStringLiteral(" MHz");
    if (fields.isEmpty())
        return part;
    return part + QStringLiteral(": ") + fields.join(QStringLiteral(", "));
}

void nameForListeners(QWidget* window, Variant variant)
{
    for (QLabel* l : window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QString name = spoken(l->text());
        // A label that reads as it shows keeps no name of its own, so it follows its text.
        setName(l, name == l->text() ? QString() : name);
    }
    for (int id : {610, 611})
        if (const char* name = spokenName(variant, id))
            setName(ravtune::ui::findControl<QWidget>(window, id), QString::fromLatin1(name));

    // In split the first inactive row is the receive side ("Rx"), the second the transmit
    // side ("Tx"), and the first row takes no part.
    const auto* rx = ravtune::ui::findControl<QAbstractButton>(window, 608);
    const bool split = rx && !rx->text().trimmed().isEmpty();
    const QString parts[3] = {split ? QStringLiteral("Inactive source") : QStringLiteral("Active source"),
                              split ? QStringLiteral("Receive") : QStringLiteral("Inactive source"),
                              split ? QStringLiteral("Transmit") : QStringLiteral("Inactive source")};
    for (int row = 0; row < 3; ++row) {
        const int* ids = kRows[row];
        setName(ravtune::ui::findControl<QWidget>(window, ids[0]),
                spokenRow(parts[row], labelText(window, ids[1]), labelText(window, ids[2]), labelText(window, ids[3])));
    }
}

}  // namespace ravtune::tuning::ui
