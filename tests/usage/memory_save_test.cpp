// An edited memory set saved as a person saves it: File > Save from the menu bar by its
// keys, or Ctrl+S, with the memory window in front; and the question on closing names
// the set it asks about, answered by its buttons.
#include "tests/usage/person.h"

#include "app/frame_menu.h"
#include "common/commands.h"
#include "common/ui/control_id.h"
#include "memories/memory_file.h"
#include "memories/ui/memory_commands.h"
#include "memories/ui/memory_window.h"
#include "tuning/ui/tuning_window.h"

#include <QAbstractButton>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace ravtune;
using ravtune::testsupport::FrameFixture;

namespace {

constexpr int kComment = 264;

// The frame on screen with a memory set opened from its file, in front.
memories::MemoryWindow* openSet(FrameFixture& f, const std::string& name)
{
    memories::ChannelList set;
    memories::fillBlankMemorySet(set);
    const std::filesystem::path path = f.dir() / name;
    memories::saveMemorySet(set, path.string(), nullptr);
    f.nextFile = QString::fromStdString(path.string());
    f.frame->menu().action(ui::cmd::OpenFile)->trigger();
    QCoreApplication::processEvents();
    QMdiSubWindow* sub = f.frame->mdiArea()->activeSubWindow();
    return sub ? qobject_cast<memories::MemoryWindow*>(sub->widget()) : nullptr;
}

// Clicks into the comment column's first line and types over it.
void typeComment(memories::MemoryWindow* w, const QString& text)
{
    QTextEdit* comments = ui::findControl<QTextEdit>(w, kComment);
    ASSERT_NE(comments, nullptr);
    QTest::mouseClick(comments->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::keyClick(comments, Qt::Key_Home);
    QTest::keyClick(comments, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(comments, text);
}

std::string commentOnDisk(const FrameFixture& f, const std::string& name)
{
    const auto loaded = memories::loadMemorySet((f.dir() / name).string());
    return loaded ? loaded.value->at(0).comment : "(unreadable)";
}

// File > Save as a person reaches it: Alt+F opens the File menu, S picks Save (a greyed
// item is not picked).
void fileSaveByKeys(FrameFixture& f)
{
    usage::press(*f.frame, Qt::ALT | Qt::Key_F);
    QMenu* file = f.frame->menu().popup(ui::popup::File);
    ASSERT_EQ(f.frame->menuBar()->activeAction(), file->menuAction());
    file->popup(QPoint(0, 0));  // what the bar does with the active item
    QCoreApplication::processEvents();
    QTest::keyClick(file, Qt::Key_S);
    file->close();
    f.frame->menuBar()->setActiveAction(nullptr);
    QCoreApplication::processEvents();
}

}  // namespace

TEST(MemorySave, FileSaveAndCtrlSSaveTheSetInFront)
{
    struct Way {
        const char* name;
        std::function<void(FrameFixture&)> save;
    };
    const Way ways[] = {
        {"File > Save", fileSaveByKeys},
        {"Ctrl+S", [](FrameFixture& f) { usage::press(*f.frame, Qt::CTRL | Qt::Key_S); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        FrameFixture f(radiosim::Options{.modelCode = 9});
        f.writeBlankMemoryFile();
        usage::startOnScreen(f);
        memories::MemoryWindow* w = openSet(f, "CONTEST.RVS");
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->windowTitle(), QStringLiteral("CONTEST.RVS"));
        typeComment(w, QStringLiteral("club net"));
        EXPECT_TRUE(f.frame->menu().action(ui::cmd::Save)->isEnabled()) << "File > Save greyed";

        const std::size_t sent = f.writeCount();
        way.save(f);
        EXPECT_EQ(commentOnDisk(f, "CONTEST.RVS"), "club net");
        EXPECT_FALSE(w->isModified());
        EXPECT_EQ(f.writesFrom(sent), std::vector<std::string>{}) << "nothing tuned on the radio";
        EXPECT_TRUE(f.messages.empty());

        // Saved, closing asks nothing.
        f.showBoxes = true;
        usage::EscapeModals modals;
        QPointer<QWidget> sub = w->parentWidget();
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(sub.isNull());
        EXPECT_EQ(modals.answered, 0) << "asked about a saved set";
    }
}

// With the tuning window in front again, File > Save is as that window sets it, and
// Ctrl+S is its sub-band key again.
TEST(MemorySave, TheTuningWindowInFrontHasItsOwnSaveAndCtrlSAgain)
{
    FrameFixture f(radiosim::Options{.modelCode = 9});
    f.writeBlankMemoryFile();
    usage::startOnScreen(f);
    const bool tuningSave = f.frame->menu().action(ui::cmd::Save)->isEnabled();
    memories::MemoryWindow* w = openSet(f, "CONTEST.RVS");
    ASSERT_NE(w, nullptr);
    const std::string before = commentOnDisk(f, "CONTEST.RVS");
    typeComment(w, QStringLiteral("club net"));
    EXPECT_TRUE(f.frame->menu().action(ui::cmd::Save)->isEnabled());
    QMdiSubWindow* tuning = usage::childTitled(*f.frame, f.frame->tuningWindow()->windowTitle());
    ASSERT_NE(tuning, nullptr);
    f.frame->mdiArea()->setActiveSubWindow(tuning);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.frame->menu().action(ui::cmd::Save)->isEnabled(), tuningSave);

    usage::press(*f.frame, Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(commentOnDisk(f, "CONTEST.RVS"), before) << "the set behind is not saved";
    EXPECT_TRUE(w->isModified());
}

// The question names the set; Yes saves it to its file, No lets it go unsaved.
TEST(MemorySave, ClosingAnEditedSetAsksAboutItByName)
{
    struct Case {
        const char* file;  // nullptr: a new list
        QMessageBox::StandardButton answer;
        const char* named;
    };
    const Case cases[] = {
        {"CONTEST.RVS", QMessageBox::Yes, "CONTEST.RVS"},
        {"CONTEST.RVS", QMessageBox::No, "CONTEST.RVS"},
        {nullptr, QMessageBox::No, "untitled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        FrameFixture f(radiosim::Options{.modelCode = 9});
        f.writeBlankMemoryFile();
        usage::startOnScreen(f);
        memories::MemoryWindow* w = nullptr;
        if (c.file) {
            w = openSet(f, c.file);
        } else {
            f.frame->menu().action(ui::cmd::NewList)->trigger();
            QCoreApplication::processEvents();
            w = qobject_cast<memories::MemoryWindow*>(f.frame->mdiArea()->activeSubWindow()->widget());
        }
        ASSERT_NE(w, nullptr);
        const std::string before = c.file ? commentOnDisk(f, c.file) : std::string();
        typeComment(w, QStringLiteral("club net"));

        f.showBoxes = true;
        QString caption, text;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            watch.stop();
            caption = box->windowTitle();
            text = box->text();
            if (QAbstractButton* button = box->button(c.answer))
                QTest::mouseClick(button, Qt::LeftButton);
            else
                box->close();
        });
        watch.start();
        QPointer<QWidget> sub = w->parentWidget();
        sub->close();
        watch.stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(caption, QStringLiteral("Closing"));
        EXPECT_TRUE(text.contains(QLatin1String(c.named))) << text.toStdString();
        EXPECT_TRUE(sub.isNull()) << "closed after the answer";
        if (c.file) {
            EXPECT_EQ(commentOnDisk(f, c.file), c.answer == QMessageBox::Yes ? "club net" : before);
        }
    }
}
