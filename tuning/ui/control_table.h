#pragma once

#include "radiolink/radio_model.h"

#include <QRect>

#include <vector>

namespace ravtune::tuning::ui {

// The four layouts of the tuning window; the model table says which one a radio gets.
using Variant = radiolink::Layout;

enum class ControlKind {
    BitmapButton,  // text is the bitmap name; the size comes from the bitmap
    PushButton,
    CheckBox,
    RadioButton,
    Static,        // left-aligned text
    CentredStatic,
    GroupBox,      // visible frame with a title
    HiddenGroup,   // groups radio buttons only; never shown
    ScrollBar,     // horizontal; a height of 0 means the system's default
};

struct ControlSpec {
    int id;
    ControlKind kind;
    const char* text;
    QRect geometry;  // client pixels; width and height unused for bitmap buttons
};

// Every control of the variant, in the order the window creates them.
std::vector<ControlSpec> controlTable(Variant variant);

// The name a screen reader gives a control whose caption does not say what it is (a
// check box captioned by a label beside it), or nullptr. Bitmap buttons are named by
// their pictures, the source rows by what they show.
const char* spokenName(Variant variant, int id);

}  // namespace ravtune::tuning::ui
