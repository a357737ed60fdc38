// The program's model table and the stand-in radio's keep their own facts; here the
// columns they share are held together, so a command the program sends to a model
// is one the stand-in takes from that model, and one it leaves out is refused.
#include "radiolink/radio_model.h"
#include "radiosim/models.h"
#include "radiosim/radio.h"

#include <gtest/gtest.h>

#include <string>

using namespace ravtune;
using radiolink::FilterCommands;
using radiolink::RadioModel;

namespace {

radiosim::MemoryForm simForm(radiolink::MemoryForm f)
{
    switch (f) {
    case radiolink::MemoryForm::None: return radiosim::MemoryForm::None;
    case radiolink::MemoryForm::Short: return radiosim::MemoryForm::Short;
    case radiolink::MemoryForm::Long: return radiosim::MemoryForm::Long;
    }
    return radiosim::MemoryForm::None;
}

radiosim::ChannelForm simChannelForm(radiolink::ChannelFieldForm f)
{
    switch (f) {
    case radiolink::ChannelFieldForm::BlankTwoDigits: return radiosim::ChannelForm::BlankTwoDigits;
    case radiolink::ChannelFieldForm::DigitZeroDigit: return radiosim::ChannelForm::Banked;
    case radiolink::ChannelFieldForm::ThreeDigits: return radiosim::ChannelForm::ThreeDigits;
    }
    return radiosim::ChannelForm::BlankTwoDigits;
}

}  // namespace

TEST(ModelTables, TheProgramsRowsAndTheStandInsAgreeOnWhatEachModelTakes)
{
    for (const RadioModel& m : radiolink::radioModels()) {
        if (m.code == 0)
            continue;  // the common row stands for radios neither table knows
        SCOPED_TRACE(std::string(m.name));
        const radiosim::SimModel sim = radiosim::simModel(m.code);
        ASSERT_EQ(sim.code, m.code);
        EXPECT_EQ(radiosim::modelFromName(m.key), m.code) << "--simulate and --model take the same name";
        EXPECT_EQ(sim.channels, m.channels);
        EXPECT_EQ(sim.channelForm, simChannelForm(m.channelField));
        EXPECT_EQ(sim.modes, m.modeDigits);
        EXPECT_EQ(sim.memory, simForm(m.commands.memory));

        const radiolink::RadioCommands& c = m.commands;
        const bool fr = c.vfo == radiolink::VfoCommands::FrFt;
        // The TS-850S takes "FR"/"FT" as well as "FN"/"SP"; the program sends it the latter.
        EXPECT_EQ(sim.serves("FN"), !fr);
        EXPECT_EQ(sim.serves("SP"), !fr && m.controls.split);
        if (fr) {
            EXPECT_TRUE(sim.serves("FR"));
            EXPECT_TRUE(sim.serves("FT"));
        }
        EXPECT_EQ(sim.serves("PS"), c.power);
        EXPECT_EQ(sim.serves("AN"), c.antenna);
        EXPECT_EQ(sim.serves("CK"), c.clocks);
        EXPECT_EQ(sim.serves("FL"), c.filters == FilterCommands::Fl);
        EXPECT_EQ(sim.serves("SH"), c.filters == FilterCommands::ShSlVb || c.filters == FilterCommands::ShSl);
        EXPECT_EQ(sim.serves("SL"), c.filters == FilterCommands::ShSlVb || c.filters == FilterCommands::ShSl);
        EXPECT_EQ(sim.serves("VB"), c.filters == FilterCommands::ShSlVb);
        EXPECT_EQ(sim.serves("MR"), m.hasMemoryCommands());
        EXPECT_EQ(sim.serves("MW"), m.hasMemoryCommands());
        EXPECT_EQ(sim.serves("AI;"), c.readsAutoInformation);
        EXPECT_EQ(sim.serves("TX"), m.controls.transmitter);
        EXPECT_EQ(sim.serves("XT"), m.controls.xit);

        // What the window shows needs the commands behind it.
        EXPECT_TRUE(!m.controls.power || c.power);
        EXPECT_TRUE(!m.controls.antenna || c.antenna);
        EXPECT_TRUE(!m.controls.clocks || c.clocks);
        EXPECT_TRUE(!m.controls.filters || c.filters == FilterCommands::ShSlVb);
    }
}

// What the program sends to select a source and to split reaches the stand-in as a
// command that model takes (no "?;"), and does what the program means by it.
TEST(ModelTables, SourceAndSplitCommandsAreTakenByEachModel)
{
    for (const RadioModel& m : radiolink::radioModels()) {
        if (m.code == 0)
            continue;
        SCOPED_TRACE(std::string(m.name));
        radiosim::Radio radio(m.code);
        EXPECT_EQ(radio.feed(m.selectCommand('1')), "");
        EXPECT_EQ(radio.state().function, 1);
        EXPECT_EQ(radio.feed(m.selectCommand('0')), "");
        EXPECT_EQ(radio.state().function, 0);
        EXPECT_EQ(radio.feed(m.selectCommand('2')), "");
        EXPECT_EQ(radio.state().function, 2);
        EXPECT_EQ(radio.feed(m.selectCommand('0')), "");
        if (!m.controls.split)
            continue;
        EXPECT_EQ(radio.feed(m.splitCommand(true, '1', '0')), "");
        EXPECT_TRUE(radio.state().split);
        EXPECT_EQ(radio.state().transmitFunction, 1);
        EXPECT_EQ(radio.feed(m.splitCommand(false, '1', '0')), "");
        EXPECT_FALSE(radio.state().split);
        EXPECT_EQ(radio.refusals(), 0) << radio.lastRefused();
    }
}
