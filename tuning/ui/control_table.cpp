/*
 * Builds, for each of the four window layouts, the ordered list of controls the tuning window
 * creates, and names the two controls whose captions do not say what they are. controlTable
 * appends one ControlSpec per control: most entries are the same for every variant, a few are
 * chosen by whether the variant is the R-5000, and the mode group with its copy buttons takes its
 * geometry from modeLayout. The returned vector is built fresh on each call. The ids here are the
 * keys the window, listener_names and the tab order use, so an id changed here must change there
 * too.
 */
#include "tuning/ui/control_table.h"

namespace ravtune::tuning::ui {

namespace {

using K = ControlKind;

// Geometry of the mode frame and its six shared radio buttons, and the captions, x positions and
// shared width of the three copy buttons under it; the copy arrays are indexed in step with
// copyIds in controlTable.
struct ModeLayout {
    QRect group;
    QRect lsb, usb, am, fm, fsk, cw;
    const char* copyTexts[3];
    int copyX[3];
    int copyWidth;
};

// The TS940S gets a 190-wide frame, so its passband controls fit to the right at x 240, and short
// copy captions 50 wide; every other variant gets a 370-wide frame and longer captions 120 wide.
ModeLayout modeLayout(Variant v)
{
    if (v == Variant::TS940S)
        return {QRect(20, 218, 190, 80), QRect(30, 247, 55, 20), QRect(90, 247, 55, 20), QRect(150, 247, 45, 20),
                QRect(30, 267, 45, 20),  QRect(90, 267, 55, 20), QRect(150, 267, 46, 20),
                {"vfo A", "vfo B", "MEM"}, {90, 144, 196}, 50};
    // The TS140S frame is 80 high, the same as the TS940S one; the others are 74.
    const int groupHeight = v == Variant::TS140S ? 80 : 74;
    return {QRect(20, 218, 370, groupHeight), QRect(30, 247, 55, 20), QRect(90, 247, 55, 20),
            QRect(150, 247, 45, 20),          QRect(205, 247, 45, 20), QRect(260, 247, 55, 20),
            QRect(318, 247, 46, 20),          {"Copy to vfo A", "Copy to vfo B", "Copy to MEM"},
            {20, 150, 280},                   120};
}

}  // namespace

// Bitmap buttons carry only x and y, because their size comes from the picture. On the R-5000 the
// memory button sits between A and B (x 62, 124, 186) and there is no split button; elsewhere A,
// B, MEM and split run 62 apart (27, 89, 151, 213).
std::vector<ControlSpec> controlTable(Variant v)
{
    const bool r5000 = v == Variant::R5000;
    std::vector<ControlSpec> t;
    t.push_back({107, K::BitmapButton, "VFOABN", QRect(r5000 ? 62 : 27, 3, 0, 0)});
    t.push_back({108, K::BitmapButton, "VFOBBN", QRect(r5000 ? 186 : 89, 3, 0, 0)});
    t.push_back({109, K::BitmapButton, "MEMBN", QRect(r5000 ? 124 : 151, 3, 0, 0)});
    // The split button exists only on the transceivers; the window checks for its absence before
    // using 203.
    if (!r5000)
        t.push_back({203, K::BitmapButton, "splitBN", QRect(213, 3, 0, 0)});
    t.push_back({145, K::CentredStatic, "Bandspread", QRect(533, 116, 106, 20)});
    t.push_back({110, K::PushButton, "&Wide", QRect(554, 138, 66, 26)});
    t.push_back({111, K::PushButton, "1 MH&z", QRect(554, 166, 66, 26)});
    t.push_back({112, K::PushButton, "Ban&d", QRect(554, 194, 66, 26)});
    t.push_back({117, K::PushButton, "&Sub", QRect(554, 222, 66, 26)});
    t.push_back({148, K::Static, "Jump:", QRect(564, 248, 186, 20)});
    t.push_back({113, K::BitmapButton, "UPBN", QRect(590, 268, 0, 0)});
    t.push_back({114, K::BitmapButton, "DNBN", QRect(554, 268, 0, 0)});
    t.push_back({510, K::HiddenGroup, "", QRect(410, 274, 104, 38)});
    if (r5000) {
        t.push_back({118, K::BitmapButton, "TIBN", QRect(554, 302, 0, 0)});
        t.push_back({261, K::CheckBox, "Pwr", QRect(442, 324, 54, 18)});
        t.push_back({610, K::RadioButton, "", QRect(420, 288, 70, 20)});
    } else {
        t.push_back({118, K::BitmapButton, "TXBN", QRect(554, 302, 0, 0)});
        t.push_back({119, K::PushButton, "&I set", QRect(438, 308, 56, 24)});
        t.push_back({610, K::RadioButton, "", QRect(416, 288, 20, 20)});
    }
    t.push_back({120, K::CentredStatic, ">", QRect(12, 140, 56, 20)});
    t.push_back({125, K::CentredStatic, "Wideband", QRect(167, 116, 186, 20)});
    t.push_back({142, K::CentredStatic, "0000", QRect(167, 140, 186, 18)});
    t.push_back({121, K::CentredStatic, "<", QRect(452, 140, 56, 20)});
    t.push_back({139, K::Static, "Active Source", QRect(20, 50, 154, 20)});
    t.push_back({140, K::Static, "Inactive Sources", QRect(318, 24, 154, 20)});
    t.push_back({141, K::Static, "&Tunable Source", QRect(14, 116, 154, 20)});
    t.push_back({146, K::Static, "Step:", QRect(424, 116, 54, 20)});
    t.push_back({147, K::Static, " ", QRect(468, 116, 60, 20)});
    t.push_back({507, K::HiddenGroup, "", QRect(0, 0, 600, 100)});
    // Each source row's button comes first, then the row's three labels (source, mode, frequency),
    // which start empty and are filled on each render; these ids must match kRowIds in the window
    // and kRows in listener_names.
    t.push_back({607, K::RadioButton, "", QRect(260, 70, 20, 20)});
    t.push_back({608, K::RadioButton, "", QRect(572, 45, 40, 20)});
    t.push_back({609, K::RadioButton, "", QRect(572, 70, 40, 20)});
    t.push_back({124, K::Static, "", QRect(20, 70, 104, 20)});
    t.push_back({123, K::Static, "", QRect(124, 70, 54, 20)});
    t.push_back({122, K::Static, "", QRect(170, 70, 80, 20)});
    t.push_back({128, K::Static, "", QRect(324, 45, 104, 20)});
    t.push_back({127, K::Static, "", QRect(428, 45, 54, 20)});
    t.push_back({126, K::Static, "", QRect(482, 45, 90, 20)});
    t.push_back({131, K::Static, "", QRect(324, 70, 104, 20)});
    t.push_back({130, K::Static, "", QRect(428, 70, 54, 20)});
    t.push_back({129, K::Static, "", QRect(482, 70, 90, 20)});
    t.push_back({500, K::ScrollBar, "", QRect(20, 176, 500, 40)});
    t.push_back({132, K::Static, "&Fine Tuning:", QRect(400, 221, 116, 20)});
    // The fine bar's height is 0, so the window gives it the scroll bar's default height.
    t.push_back({501, K::ScrollBar, "", QRect(400, 242, 120, 0)});
    t.push_back({133, K::Static, "     0      ^", QRect(396, 266, 60, 20)});
    t.push_back({134, K::Static, "990 Hz", QRect(478, 266, 53, 20)});

    const ModeLayout m = modeLayout(v);
    t.push_back({509, K::GroupBox, "Change Mode:", m.group});
    t.push_back({601, K::RadioButton, "LSB", m.lsb});
    t.push_back({602, K::RadioButton, "USB", m.usb});
    t.push_back({603, K::RadioButton, "AM", m.am});
    t.push_back({604, K::RadioButton, "FM", m.fm});
    t.push_back({605, K::RadioButton, "FSK", m.fsk});
    t.push_back({606, K::RadioButton, "CW", m.cw});
    // Only the TS140S has a seventh mode, CWN, placed on the second row of the frame.
    if (v == Variant::TS140S)
        t.push_back({617, K::RadioButton, "CWN", QRect(318, 267, 65, 20)});
    // The TS940S alone has passband switches, each check box paired with a set button.
    if (v == Variant::TS940S) {
        t.push_back({144, K::Static, "Passband:", QRect(240, 221, 116, 20)});
        t.push_back({268, K::CheckBox, "Hi Cut", QRect(240, 245, 74, 18)});
        t.push_back({220, K::PushButton, "&H set", QRect(324, 242, 56, 24)});
        t.push_back({269, K::CheckBox, "Lo Cut", QRect(240, 279, 74, 18)});
        t.push_back({221, K::PushButton, "&L set", QRect(324, 276, 56, 24)});
        t.push_back({270, K::CheckBox, "VBT", QRect(260, 311, 64, 18)});
        t.push_back({222, K::PushButton, "&V set", QRect(324, 308, 56, 24)});
        t.push_back({143, K::Static, "Copy to:", QRect(20, 310, 90, 20)});
    }
    // Matched by index to copyTexts and copyX: on the TS940S, 204 is "vfo A" at x 90, 50 wide;
    // elsewhere it is "Copy to vfo A" at x 20, 120 wide, all at y 308.
    const int copyIds[3] = {204, 205, 115};
    for (int i = 0; i < 3; ++i)
        t.push_back({copyIds[i], K::PushButton, m.copyTexts[i], QRect(m.copyX[i], 308, m.copyWidth, 24)});
    // 611 and the labels 136 and 137 are the same on every variant; the window decides their
    // captions from the model.
    t.push_back({611, K::RadioButton, "", QRect(500, 288, 20, 20)});
    t.push_back({136, K::Static, " &1", QRect(408, 307, 26, 20)});
    t.push_back({137, K::Static, " &2", QRect(498, 307, 26, 20)});
    return t;
}

// Only 610 and 611 get a name; the caller skips every id that gives nullptr.
const char* spokenName(Variant variant, int id)
{
    // 610 and 611 are the antenna buttons on the R-5000 ("Ant" beside labels 1 and 2),
    // the RIT and XIT check boxes elsewhere (captioned by labels 136 and 137).
    const bool r5000 = variant == Variant::R5000;
    switch (id) {
    case 610: return r5000 ? "Antenna 1" : "RIT";
    case 611: return r5000 ? "Antenna 2" : "XIT";
    default: return nullptr;
    }
}

}  // namespace ravtune::tuning::ui
