#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ravtune::tuning {

// The state of the window's controls as the tuning logic decides it. The window
// renders it after every operation and reports user changes (checks, scroll
// positions) back through the controller, so the logic never touches a widget.
struct ScrollRange {
    int min = 0;
    int max = 0;
    int pos = 0;
    // Sets the range and, when given, the position; the position stays within the range.
    void set(int lo, int hi, std::optional<int> position);
    void setPosition(int position);
};

struct DisplayRow {
    std::string name, mode, frequency;
    bool operator==(const DisplayRow&) const = default;
};

// A change of the frame's menu the logic decided: a popup (by position) or a command
// item enabled or greyed. The window makes it on the GUI thread when it renders.
struct MenuChange {
    enum class Kind { Popup, Command };
    Kind kind;
    int id;
    bool enabled;
    bool operator==(const MenuChange&) const = default;
};

struct Panel {
    // Scale, step text and scroll bars.
    std::string scaleTitle = "Wideband";  // 125
    std::string lowLabel = ">";           // 120
    std::string centreLabel = "0000";     // 142
    std::string highLabel = "<";          // 121
    std::string stepText = " ";           // 147
    ScrollRange main{100, 30000, 100};    // 500
    ScrollRange fine{0, 99, 0};           // 501
    // Rows: 0 active (124 123 122), 1 first inactive (128 127 126), 2 second inactive (131 130 129).
    std::array<DisplayRow, 3> rows;

    int tunableButton = 0;               // 607 / 608 / 609 checked
    std::optional<char> checkedMode;     // mode button checked: the tuned source's mode digit
    std::string activeLabel = "Active Source";      // 139
    std::string inactiveLabel = "Inactive Sources"; // 140
    std::string rxText, txText;          // 608, 609 texts during split

    bool sourceButtonsEnabled = true;    // 107 108 109
    bool kindButtonsEnabled = true;      // 110 111 112 117
    bool jumpButtonsEnabled = true;      // 113 114
    bool splitRows = false;              // white rows follow split
    bool transmitPicture = false;        // 118 shows RXBN

    // The two switches: RIT and XIT, or antenna 1 and 2 on the R-5000.
    bool ritOrFirstAntennaOn = false, xitOrSecondAntennaOn = false;  // 610 611
    bool power = false;                       // 261
    bool hiCut = false, loCut = false, vbt = false;  // 268 269 270

    // The frame's menu changes since the panel was last handed to the window, in order.
    std::vector<MenuChange> menuChanges;
};

}  // namespace ravtune::tuning
