#pragma once

#include <QPixmap>
#include <QString>
#include <string>
#include <string_view>

namespace ravtune::app {

// What the minimised frame shows: the active source's kHz and mode.
struct IconicText {
    QString khz;   // first 8 digits of the frequency text as a number, "0000" if not one
    QString mode;  // "LSB".."CWN" for '1'..'7', "ERR" otherwise
};
IconicText iconicText(std::string_view frequencyText, char modeDigit);

// The 36 x 36 yellow square with the two lines, centred on x = 18 at y = 2 and y = 18.
QPixmap iconicPixmap(const IconicText& text);

}  // namespace ravtune::app
