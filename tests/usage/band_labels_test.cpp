// A band label is the user's text like a memory comment or a log entry: one byte a
// character in every file, the same character on every window.
#include "tests/usage/person.h"

#include "app/frame_menu.h"
#include "bands/ui/user_bands_dialog.h"
#include "common/commands.h"
#include "common/ui/control_id.h"
#include "tuning/ui/tuning_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace ravtune;
using ravtune::testsupport::FrameFixture;

namespace {

std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces a box's text as a person does: select it all, then type. A character beyond
// ASCII arrives as the text of its key event, as from a keyboard layout that has it.
void type(QLineEdit* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// What the tuning window shows over the band scale once the Band button is clicked.
QString bandTitle(FrameFixture& f)
{
    tuning::ui::TuningWindow* tuner = f.frame->tuningWindow();
    QTest::mouseClick(ui::findControl<QPushButton>(tuner, 112), Qt::LeftButton);
    return ui::findControl<QLabel>(tuner, 125)->text();
}

// The band field of the entry a log entry writes (the radio is on 14.2 MHz).
std::string loggedBand(FrameFixture& f)
{
    f.answerComment = [] { return std::string("W1AW"); };
    f.frame->menu().action(ui::cmd::LogEnter)->trigger();
    const std::string log = fileBytes(f.dir() / "RAVTUNE.LOG");
    const std::size_t end = log.rfind("\tW1AW");
    const std::size_t start = log.rfind('\t', end - 1);
    return end == std::string::npos || start == std::string::npos ? log : log.substr(start + 1, end - start - 1);
}

TEST(BandLabels, TypedInTheUserBandsDialogOneByteACharacter)
{
    FrameFixture f;
    f.writeBlankMemoryFile();
    usage::startOnScreen(f);

    // "Ω" is not in Latin-1: it is kept as "?", as a memory comment or log comment keeps it.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(qobject_cast<bands::UserBandsDialog*>(dialog), nullptr);
        using D = bands::UserBandsDialog;
        type(ui::findControl<QLineEdit>(dialog, D::controlIdOf(0, D::BottomColumn)), QStringLiteral("14000"));
        type(ui::findControl<QLineEdit>(dialog, D::controlIdOf(0, D::TopColumn)), QStringLiteral("14350"));
        type(ui::findControl<QLineEdit>(dialog, D::controlIdOf(0, D::LabelColumn)), QStringLiteral("Café Ω"));
        QTest::mouseClick(ui::findControl<QPushButton>(dialog, D::SaveButton), Qt::LeftButton);
    });
    f.frame->menu().action(ui::cmd::OptUserBands)->trigger();

    EXPECT_NE(fileBytes(f.dir() / "RAVTUNE.INI").find("UserBand_0=14000,14350,am,01,Caf\xE9 ?\r\n"), std::string::npos)
        << fileBytes(f.dir() / "RAVTUNE.INI");
    EXPECT_EQ(bandTitle(f), QStringLiteral("Café ?"));
    EXPECT_EQ(loggedBand(f), "Caf\xE9 ?");
}

TEST(BandLabels, FromAMemoryCommentOfTheAnsiEra)
{
    // Channel 90 of a TS-850S holds a user band: its two frequencies and its comment.
    FrameFixture f;
    memories::ChannelList set;
    memories::fillBlankMemorySet(set);
    for (memories::ChannelRecord& r : set) {
        if (r.channel == "90") {
            r.frequency = "00014000000";
            r.frequency2 = "00014350000";
            r.mode = "2";
            r.comment = "Caf\xE9";
        }
    }
    ASSERT_TRUE(memories::saveMemorySet(set, (f.dir() / "RADIO.RVS").string(), nullptr));
    usage::startOnScreen(f);

    EXPECT_EQ(bandTitle(f), QStringLiteral("Café"));
    EXPECT_EQ(loggedBand(f), "Caf\xE9");
}

}  // namespace
