// Import CSV, Export CSV and Export ADIF as a person uses them: the File menu's items
// (grayed until their window is active), the file dialogs, and the files written.

#include "tests/support/frame_fixture.h"

#include "app/frame_auxiliary.h"
#include "app/frame_menu.h"
#include "common/commands.h"
#include "interchange/chirp_csv.h"
#include "memories/memory_set_format.h"
#include "memories/ui/memory_commands.h"
#include "memories/ui/memory_window.h"
#include "windows/ui/log_window.h"

#include "adif_reader.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace ravtune;
using testsupport::FrameFixture;
namespace cmd = ravtune::ui::cmd;

namespace {

// Reads the whole file as bytes; a missing file gives an empty string.
std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool itemEnabled(FrameFixture& f, int command)
{
    return f.frame->menu().action(command)->isEnabled();
}

// Null when no subwindow is active or the active one is another kind of window, such as the log.
memories::MemoryWindow* activeMemoryWindow(FrameFixture& f)
{
    QMdiSubWindow* sub = f.frame->mdiArea()->activeSubWindow();
    return sub ? qobject_cast<memories::MemoryWindow*>(sub->widget()) : nullptr;
}

// Three rows: row 1's name holds é as UTF-8, row 2 at 146.52 MHz is outside the radios' range, and
// row 3 is a split whose Offset column, 14.225 MHz, becomes the second frequency.
const char* const kChirpFile =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,"
    "Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
    "1,40m Caf\xC3\xA9 net,7.188000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,LSB,5.00,S,100W,,,,,\r\n"
    "2,2m simplex,146.520000,,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,\r\n"
    "3,DX split,14.195000,split,14.225000,,88.5,88.5,023,NN,023,Tone->Tone,USB,5.00,,100W,,,,,\r\n";

// Answers the next file dialog the way a person does: types a name and presses Enter,
// or presses Esc.
void answerFileDialog(const QString& typed)
{
    // A zero-time timer, because the modal dialog blocks trigger(); the timer fires inside the
    // dialog's event loop once it is showing.
    QTimer::singleShot(0, [typed] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // ASSERT here returns only from the lambda; the failure still counts against the running
        // test.
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        if (typed.isEmpty()) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        // The name box is found by its object name; typing there and pressing Return accepts the
        // dialog as a person would.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(typed);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

}  // namespace

// With no window open only Import CSV is available; each export is enabled only while its own kind
// of window is active.
TEST(InterchangeMenu, ItemsAreGrayedUntilTheirWindowIsActive)
{
    FrameFixture f;
    f.frame->show();
    f.frame->setup();
    EXPECT_EQ(f.frame->menu().action(cmd::ImportCsv)->text(), QStringLiteral("&Import CSV..."));
    EXPECT_EQ(f.frame->menu().action(cmd::ExportCsv)->text(), QStringLiteral("Export &CSV..."));
    EXPECT_EQ(f.frame->menu().action(cmd::ExportAdif)->text(), QStringLiteral("Export &ADIF..."));
    EXPECT_TRUE(itemEnabled(f, cmd::ImportCsv));
    EXPECT_FALSE(itemEnabled(f, cmd::ExportCsv));
    EXPECT_FALSE(itemEnabled(f, cmd::ExportAdif));

    // NewList opens an empty memory window and makes it active, turning Export CSV on.
    f.frame->menu().action(cmd::NewList)->trigger();
    ASSERT_NE(activeMemoryWindow(f), nullptr);
    EXPECT_TRUE(itemEnabled(f, cmd::ExportCsv));
    EXPECT_FALSE(itemEnabled(f, cmd::ExportAdif));

    // The log window becomes active, so the two export items swap.
    f.frame->menu().action(cmd::LogOpen)->trigger();
    ASSERT_NE(f.frame->auxiliary()->logWindow(), nullptr);
    EXPECT_FALSE(itemEnabled(f, cmd::ExportCsv));
    EXPECT_TRUE(itemEnabled(f, cmd::ExportAdif));
}

// A CHIRP file comes in as a new, unsaved memory window; the rows that do not fit are
// listed; Export CSV writes the window's set (a name typed without extension gets .csv).
TEST(InterchangeMenu, ImportCsvOpensTheSetAndExportCsvWritesIt)
{
    FrameFixture f;
    f.frame->show();
    f.frame->setup();
    std::ofstream(f.dir() / "net.csv", std::ios::binary) << kChirpFile;
    f.messages.clear();
    // The CSV commands take their file name from the fixture's nextFile, unlike the ADIF tests,
    // which answer the real dialog.
    f.nextFile = QString::fromStdString((f.dir() / "net.csv").string());
    f.frame->menu().action(cmd::ImportCsv)->trigger();

    memories::MemoryWindow* window = activeMemoryWindow(f);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // An imported set has no file of its own yet, so the window starts modified.
    EXPECT_TRUE(window->isModified());
    // The UTF-8 é is stored as the single byte 0xE9, and 7.188000 MHz as 7188000 Hz padded to
    // eleven digits.
    EXPECT_EQ(window->memorySet().at(1),
              memories::makeChannelRecord("01", "00007188000", "1", "00000000000", "0", "0", "1", "40m Caf\xE9 net"));
    constexpr int kCommentColumn = 264;
    // Block 1 is channel 1's line, and the stored byte shows as the Unicode é.
    EXPECT_EQ(window->column(kCommentColumn)->document()->findBlockByNumber(1).text(),
              QStringLiteral("40m Caf\u00E9 net"));
    // The split row's Offset is taken as channel 3's second frequency: 14.225 MHz as 14225000 Hz.
    EXPECT_EQ(window->memorySet().at(3).frequency2, "00014225000");
    // Channel 2 was refused, so it keeps the blank set's frequency.
    EXPECT_EQ(window->memorySet().at(2).frequency, "00000000000");
    // One information box lists the refused rows; the import still succeeds.
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(f.messages[0].caption, QStringLiteral("Import CSV"));
    EXPECT_TRUE(f.messages[0].text.contains(
        QStringLiteral("line 3 (channel 2 \"2m simplex\"): frequency 146.520000 MHz is outside")))
        << f.messages[0].text.toStdString();

    // Typed without extension, the name is written as out.csv.
    f.nextFile = QString::fromStdString((f.dir() / "out").string());
    f.frame->menu().action(cmd::ExportCsv)->trigger();
    const auto back = interchange::importChirpCsv(readFile(f.dir() / "out.csv"));
    ASSERT_TRUE(back.list) << back.error;
    // Reading the export back and storing both sets must give the same bytes, so nothing was lost
    // on the way out.
    EXPECT_EQ(memories::storeMemorySet(*back.list), memories::storeMemorySet(window->memorySet()));
    // é goes back out as UTF-8.
    EXPECT_NE(readFile(f.dir() / "out.csv").find("\r\n1,40m Caf\xC3\xA9 net,7.188000,"), std::string::npos);
}

TEST(InterchangeMenu, ImportCsvOfABadFileSaysWhyAndOpensNothing)
{
    FrameFixture f;
    f.frame->show();
    f.frame->setup();
    std::ofstream(f.dir() / "bad.csv", std::ios::binary) << "Name,RX Freq\r\nx,7.0\r\n";
    // Counted before the import, to show no window is added.
    const int windows = static_cast<int>(f.frame->mdiArea()->subWindowList().size());
    f.messages.clear();
    f.nextFile = QString::fromStdString((f.dir() / "bad.csv").string());
    f.frame->menu().action(cmd::ImportCsv)->trigger();
    EXPECT_EQ(static_cast<int>(f.frame->mdiArea()->subWindowList().size()), windows);
    ASSERT_EQ(f.messages.size(), 1u);
    // A file that is not CHIRP CSV gives a critical box naming it and opens nothing.
    EXPECT_EQ(f.messages[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(f.messages[0].text.contains(QStringLiteral("bad.csv is not a CHIRP CSV file")));
}

// Export ADIF writes the log as the window shows it, edits included, through the
// file dialog; Esc in the dialog writes nothing.
TEST(InterchangeMenu, ExportAdifFromTheLogWindowThroughItsFileDialog)
{
    FrameFixture f;
    f.frame->show();
    f.frame->setup();
    std::ofstream(f.dir() / "RAVTUNE.LOG", std::ios::binary)
        << "1992-03-05     14:07\tUSB\t14250.00\t20 Metre Ham\tW1AW 59\r\n";
    f.frame->menu().action(cmd::LogOpen)->trigger();
    windows::LogWindow* log = f.frame->auxiliary()->logWindow();
    ASSERT_NE(log, nullptr);
    log->editor()->appendPlainText(QStringLiteral("1992-03-05     14:09\tCW\t 7025.00\t40 Metre Ham\tDL1ABC\n"
                                                  "typed note"));
    f.messages.clear();

    // First pass: Esc in the dialog, so no file appears and no box is shown.
    answerFileDialog(QString());
    f.frame->menu().action(cmd::ExportAdif)->trigger();
    EXPECT_FALSE(std::filesystem::exists(f.dir() / "heard.adi"));
    EXPECT_TRUE(f.messages.empty());

    // Second pass: "heard" typed without extension is written as heard.adi.
    answerFileDialog(QString::fromStdString((f.dir() / "heard").string()));
    f.frame->menu().action(cmd::ExportAdif)->trigger();
    std::string error;
    const auto adif = adif_test::readAdi(readFile(f.dir() / "heard.adi"), &error);
    ASSERT_TRUE(adif) << error;
    ASSERT_EQ(adif->records.size(), 2u);
    EXPECT_EQ(adif->records[0].at("CALL"), "W1AW");
    EXPECT_EQ(adif->records[1].at("CALL"), "DL1ABC");
    EXPECT_EQ(adif->records[1].at("BAND"), "40m");
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0].caption, QStringLiteral("Export ADIF"));
    EXPECT_TRUE(f.messages[0].text.contains(QStringLiteral("line 3: it is not a log entry")))
        << f.messages[0].text.toStdString();
}

// Every line written, one comment with characters ADIF cannot carry and one line whose
// mode is not the radios': the box says the lines were written and what changed in
// them, not that lines were left out; the line with the strange mode is there without MODE.
TEST(InterchangeMenu, ExportAdifSaysWhatChangedWhenNothingWasLeftOut)
{
    FrameFixture f;
    f.frame->show();
    f.frame->setup();
    std::ofstream(f.dir() / "RAVTUNE.LOG", std::ios::binary)
        << "1992-03-05     14:07\tUSB\t14250.00\t20 Metre Ham\tW1AW Gr\xFC\xDF" "e\r\n"
        << "1992-03-05     14:09\tPSK31\t14070.00\t20 Metre Ham\tDL1ABC\r\n";
    f.frame->menu().action(cmd::LogOpen)->trigger();
    ASSERT_NE(f.frame->auxiliary()->logWindow(), nullptr);
    f.messages.clear();

    answerFileDialog(QString::fromStdString((f.dir() / "all.adi").string()));
    f.frame->menu().action(cmd::ExportAdif)->trigger();
    std::string error;
    const auto adif = adif_test::readAdi(readFile(f.dir() / "all.adi"), &error);
    ASSERT_TRUE(adif) << error;
    ASSERT_EQ(adif->records.size(), 2u);
    // Each of the two non-ASCII bytes is written as one '?'.
    EXPECT_EQ(adif->records[0].at("COMMENT"), "W1AW Gr??e");
    // USB is exported as ADIF mode SSB.
    EXPECT_EQ(adif->records[0].at("MODE"), "SSB");
    EXPECT_EQ(adif->records[1].at("CALL"), "DL1ABC");
    // PSK31 is not one of the radios' modes, so the record is kept without MODE.
    EXPECT_EQ(adif->records[1].count("MODE"), 0u);
    ASSERT_EQ(f.messages.size(), 1u);
    const std::string text = f.messages[0].text.toStdString();
    // The box reports changes, not omissions, since every line became a record.
    EXPECT_EQ(text.find("left out"), std::string::npos) << text;
    EXPECT_NE(text.find("every line was written"), std::string::npos) << text;
    EXPECT_NE(text.find("line 1: the comment holds characters outside ASCII"), std::string::npos) << text;
    EXPECT_NE(text.find("line 2: the mode \"PSK31\""), std::string::npos) << text;
}

// "ravtune FILE.RVS" (the desktop's Open With): the set opens in a memory window once
// the frame is set up; a file that is not there is reported by name.
TEST(InterchangeMenu, MemorySetsNamedOnTheCommandLineOpen)
{
    // Channel 12 is filled so the opened set can be told from a blank one.
    memories::ChannelList set;
    memories::fillBlankMemorySet(set);
    set.at(12) = memories::makeChannelRecord("12", "00021074000", "2", "00000000000", "0", "0", "0", "FT8");
    // Two sets are named as on the command line: DX.RVS, written below, and GONE.RVS, which never
    // exists.
    FrameFixture f({}, "[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=0\r\n",
                   app::FrameOptions{.simulatedModel = {}, .portDevice = {}, .tracePath = {}, .rigctldPort = {},
                                     .memorySets = {"DX.RVS", "GONE.RVS"}});
    // Written after the fixture exists, since f.dir() comes from it, but before setup(), when the
    // named sets are opened.
    std::ofstream(f.dir() / "DX.RVS", std::ios::binary) << memories::storeMemorySet(set);
    f.frame->show();
    f.messages.clear();
    f.frame->setup();
    memories::MemoryWindow* window = activeMemoryWindow(f);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The window keeps the file's path, unlike an imported set.
    EXPECT_TRUE(window->filePath().endsWith(QStringLiteral("/DX.RVS")));
    EXPECT_EQ(window->memorySet(), set);
    ASSERT_FALSE(f.messages.empty());
    // The missing file gives a critical box naming it, while the existing set still opens.
    EXPECT_EQ(f.messages.back().icon, QMessageBox::Critical);
    EXPECT_TRUE(f.messages.back().text.contains(QStringLiteral("GONE.RVS: it does not exist.")))
        << f.messages.back().text.toStdString();
}
