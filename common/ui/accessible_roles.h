#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QWidget>

namespace ravtune::ui {

// A button that stays in or out, such as Transmit: heard as a button that can be
// pressed, with its pressed state, under one name whatever its picture shows.
class AccessibleSwitch : public QAccessibleWidget {
public:
    explicit AccessibleSwitch(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        s.pressed = button()->isChecked();
        return s;
    }
    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString& action) override
    {
        if ((action == pressAction() || action == toggleAction()) && button()->isEnabled())
            button()->click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A combo box heard by the name given to it: on Linux the toolkit's own interface names
// a combo box by its value ("4800") whatever name it was given.
class AccessibleNamedCombo : public QAccessibleWidget {
public:
    explicit AccessibleNamedCombo(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        if ((action == showMenuAction() || action == pressAction()) && box()->isEnabled())
            box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

// Marks a checkable button as such a switch.
inline constexpr const char* kSwitchProperty = "ravtuneSwitch";

// The toolkit knows our own top-level windows (help, radio traffic, the pop-ups) only as
// plain widgets, which a screen reader hears as "filler": they are windows.
inline QAccessibleInterface* programAccessibleFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    // Asked once per class up the chain: answered for the object's own class only.
    if (className != QLatin1String(w->metaObject()->className()))
        return nullptr;
    if (w->property(kSwitchProperty).toBool()) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return new AccessibleSwitch(b);
    }
    if (auto* box = qobject_cast<QComboBox*>(w); box && !box->accessibleName().isEmpty())
        return new AccessibleNamedCombo(box);
    if (w->isWindow() && className.startsWith(QLatin1String("ravtune::")) && !qobject_cast<QDialog*>(w) &&
        !qobject_cast<QMainWindow*>(w))
        return new QAccessibleWidget(w, QAccessible::Window);
    return nullptr;
}

// The toolkit keeps the interface it made for a widget (often while the widget was still
// being set up); this drops it, so the next reader gets one from the factory below.
inline void renewAccessibleInterface(QWidget* w)
{
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

// Names a control for a screen reader; an editable combo box's text field, which takes
// the focus, gets the same name.
inline void setSpokenName(QWidget* control, const QString& name)
{
    control->setAccessibleName(name);
    if (auto* box = qobject_cast<QComboBox*>(control)) {
        if (box->lineEdit())
            box->lineEdit()->setAccessibleName(name);
        renewAccessibleInterface(box);
    }
}

// Installed once, before the first window of ours is asked for.
inline void installProgramAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(programAccessibleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace ravtune::ui
