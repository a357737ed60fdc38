#pragma once

#include <QWidget>

namespace ravtune::ui {

// Every control carries the numeric id its window's layout gives it, so code and
// tests address controls the way the layouts do ("control 610").
void setControlId(QWidget* control, int id);
// The id given with setControlId, or 0 when there is none.
int controlId(const QWidget* control);

// The first child of root (at any depth) with this id and kind, or nullptr.
template <class T = QWidget>
T* findControl(const QWidget* root, int id)
{
    if (!root)
        return nullptr;
    const auto children = root->findChildren<T*>();
    for (T* c : children) {
        if (controlId(c) == id)
            return c;
    }
    return nullptr;
}

}  // namespace ravtune::ui
