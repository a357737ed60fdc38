// Memory passes on the later radios: the 24-byte form on the TS-450S, TS-690S and TS-570,
// the TS-2000's long form, and on the radios without "MR"/"MW" a message and no traffic.
#include "common/commands.h"
#include "memories/memory_file.h"
#include "memories/radio_memories.h"
#include "memories/ui/channel_list_window.h"
#include "memories/ui/memory_window.h"
#include "radiolink/radio_model.h"
#include "window_fixture.h"

#include <QListWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ravtune;
using namespace ravtune::memories;
namespace model = radiolink::model;

namespace {

// A set with channel 25 filled in, opened in a memory window.
MemoryWindow* openSetWithChannel25(MemoryFrame& frame)
{
    ChannelList set;
    fillBlankMemorySet(set);
    set.at(25) = makeChannelRecord(set.at(25).channel, "00007050000", "1", "00007100000", "2", "0", "0", "x");
    std::string error;
    EXPECT_TRUE(saveMemorySet(set, frame.path("SET.RVS").toStdString(), &error)) << error;
    return frame.commands->openFile(frame.path("SET.RVS"));
}

}  // namespace

TEST(FamilyMemories, LoadAndReadInTheModelsOwnForm)
{
    struct Case {
        int model;
        std::vector<std::string> writes;  // channel 25's "mw" writes, exact bytes
        std::string read;                 // channel 25's first read
        const char* frequency2;           // the second side after the read (not read: as blank)
    };
    // Upper case and exactly as long as they are, as the later radios' references write them.
    const std::string shortTx = "MW1 25000071000002" "0    ;";
    const std::string shortRx = "MW0 25000070500001" "0    ;";
    const Case cases[] = {
        {model::TS450S, {shortTx, shortRx}, "MR0 25;", "00007100000"},
        {model::TS690S, {shortTx, shortRx}, "MR0 25;", "00007100000"},
        {model::TS570D, {shortTx, shortRx}, "MR0 25;", "00007100000"},
        {model::TS570S, {shortTx, shortRx}, "MR0 25;", "00007100000"},
        // No tone, no shift, no name; the transmit side is left alone.
        {model::TS2000, {"MW0025" "00007050000" "1" "0" "00101000" "00" "000000000" "00" "0" ";"},
         "MR0025;", "00000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(radiolink::radioModelFor(c.model).name));
        MemoryFrame frame(c.model);
        MemoryWindow* w = openSetWithChannel25(frame);
        ASSERT_TRUE(w);
        frame.dialogs.answerYes = true;
        EXPECT_TRUE(w->handleCommand(ui::cmd::LoadRadio));
        std::vector<std::string> mine;
        for (const std::string& wr : frame.radio.writesStarting("MW"))
            if (wr.find("25000", 3) == 4 || wr.find("025000") == 3)
                mine.push_back(wr);
        EXPECT_EQ(mine, c.writes);
        EXPECT_EQ(frame.radio.sim->radio().radio().refusals(), 0) << frame.radio.sim->radio().radio().lastRefused();
        EXPECT_EQ(frame.radio.state().memories[25].frequencyHz, 7'050'000);
        EXPECT_EQ(frame.radio.state().memories[25].mode, '1');

        // Read Radio reads it back in the same form.
        frame.radio.sim->clearWrites();
        frame.commands->readRadio();
        const auto reads = frame.radio.writesStarting("MR0");
        ASSERT_EQ(reads.size(), 100u);
        EXPECT_EQ(reads[25], c.read);
        EXPECT_EQ(frame.radioList.at(25).frequency, "00007050000");
        EXPECT_EQ(frame.radioList.at(25).mode, "1");
        EXPECT_EQ(frame.radioList.at(25).frequency2, c.frequency2);
        EXPECT_TRUE(frame.dialogs.of("error").empty());
    }
}

TEST(FamilyMemories, RadiosWithoutMemoryCommandsAreSentNothingAndToldSo)
{
    for (int code : {model::TS50S, model::TS870S, model::TS950S, model::TS950SDX, model::TS480, model::TS590S,
                     model::TS590SG}) {
        const radiolink::RadioModel& m = radiolink::radioModelFor(code);
        SCOPED_TRACE(std::string(m.name));
        MemoryFrame frame(code);
        MemoryWindow* w = openSetWithChannel25(frame);
        ASSERT_TRUE(w);
        frame.radio.sim->clearWrites();
        EXPECT_TRUE(w->handleCommand(ui::cmd::LoadRadio));
        frame.commands->readRadio();
        EXPECT_TRUE(frame.radio.writes().empty());
        EXPECT_TRUE(frame.dialogs.of("question").empty()) << "nothing to ask about";
        const auto told = frame.dialogs.of("inform");
        ASSERT_EQ(told.size(), 2u);
        const std::string text = "The " + std::string(m.name) +
                                 " has no commands that read or write its memory channels, so nothing was sent to "
                                 "it. Its channels can still be recalled and tuned from the tuning window.";
        EXPECT_EQ(told[0].caption.toStdString(), "Load Radio");
        EXPECT_EQ(told[0].text.toStdString(), text);
        EXPECT_EQ(told[1].caption.toStdString(), "Read Radio");
        EXPECT_EQ(told[1].text.toStdString(), text);
    }
}

// A first start (no memory file) on a radio without memory commands: nothing sent, no box
// in the way of the start-up, the blank list shown.
TEST(FamilyMemories, AFirstStartWithoutMemoryCommandsAsksNothing)
{
    for (int code : {model::TS50S, model::TS590S}) {
        const radiolink::RadioModel& m = radiolink::radioModelFor(code);
        SCOPED_TRACE(std::string(m.name));
        MemoryFrame frame(code);
        frame.radio.sim->clearWrites();
        frame.commands->startUp(QStringLiteral("RADIO.RVS"));
        EXPECT_TRUE(frame.radio.writes().empty());
        EXPECT_TRUE(frame.dialogs.of("inform").empty());
        EXPECT_TRUE(frame.dialogs.of("error").empty());
        ASSERT_NE(frame.commands->channelListWindow(), nullptr);
        EXPECT_GT(frame.commands->channelListWindow()->listBox()->count(), 0);
    }
}
