// Band navigation on the wire: the exact bytes the commands put on the line and what
// the stand-in radio makes of them.

#include "bands/band_navigation.h"
#include "bands/frequency_text.h"
#include "bands/send_commands.h"
#include "radiolink/radio_link.h"
#include "radiolink/radio_model.h"
#include "radiosim/port/sim_serial_port.h"
#include "radiolink/virtual_clock.h"
#include "radiosim/radio.h"

#include <gtest/gtest.h>

#include <memory>

namespace ravtune::bands {
namespace {

// Fixture that drives band-navigation commands through a real RadioLink into a simulated serial
// port. Both share one VirtualClock, so a test can check the exact bytes written and the radio
// state those bytes produced.
class BandWire : public ::testing::Test {
protected:
    // Each call builds a new port and link for the given model code. Calling it again, as the loop
    // in SubBandModeOfAUserBandIsTranslatedForTheModel does, drops the previous link together with
    // the port it owns, so later checks see only the new port's writes.
    void open(int modelCode)
    {
        auto port = std::make_unique<radiosim::SimSerialPort>(radiosim::Options{.modelCode = modelCode}, clock_);
        // The raw pointer must be taken before the move, because `port` is empty once the link
        // owns it; sim_ stays valid only while link_ holds that port.
        sim_ = port.get();
        link_ = std::make_unique<radiolink::RadioLink>(std::move(port), clock_);
    }
    // Gives each recorded write as one string, in order, so the expectations compare exact
    // framing, trailing NUL included.
    std::vector<std::string> wireWrites() const
    {
        std::vector<std::string> out;
        for (const auto& w : sim_->writes())
            out.push_back(w.bytes);
        return out;
    }
    radiosim::RadioState& radio() { return sim_->radio().radio().state(); }
    // Advances the virtual clock by 500 ms and drains the link's reads, so the commands have gone
    // through before a test reads radio state.
    void settle() { clock_.sleepMs(500); link_->drainRead(); }

    // Only frequency (kHz turned into text by frequencyTextOf), kind and mode are set; every other
    // field keeps its default. The VFO B test overwrites prefix and function afterwards.
    static TuneRecord vfoA(int khz, char kind, char mode)
    {
        TuneRecord r;
        r.frequency = frequencyTextOf(khz);
        r.kind = kind;
        r.mode = mode;
        return r;
    }

    radiolink::VirtualClock clock_;
    radiosim::SimSerialPort* sim_ = nullptr;
    std::unique_ptr<radiolink::RadioLink> link_;
    // Empty collection, used wherever no user band should affect navigation.
    UserBands none_;
};

TEST_F(BandWire, BandUpFromTwentyMetresTunesVfoAToSeventeenMetres)
{
    open(3);
    // Up from 14200 kHz is expected to land on 18068 kHz.
    const NavResult moved = upDownMove(vfoA(14200, 'b', '2'), Direction::Up, NavContext{none_, "USA", 10, radiolink::radioModelFor(3)});
    sendCommands(*link_, moved.commands);
    settle();
    // The frequency is written in Hz as 11 zero-padded digits: 18,068,000 Hz becomes "00018068000"
    // between "fa" and ";". It is the only write, so no mode command is sent.
    EXPECT_EQ(wireWrites(), (std::vector<std::string>{"fa00018068000;"}));
    EXPECT_EQ(radio().vfoAHz, 18'068'000);
}

TEST_F(BandWire, HamServiceFromCwSendsFrequencyThenMdWithNul)
{
    open(9);
    const NavResult moved = serviceMove(741, vfoA(14200, 'f', '3'), NavContext{none_, "USA", 10, radiolink::radioModelFor(9)});
    sendCommands(*link_, moved.commands);
    settle();
    // The mode command is five bytes with a trailing NUL. The (pointer, 5) constructor is needed
    // because a plain literal would end at the NUL.
    EXPECT_EQ(wireWrites(), (std::vector<std::string>{"fa00014200000;", std::string("md2;\0", 5)}));
    EXPECT_EQ(radio().mode, '2');
    EXPECT_EQ(radio().vfoAHz, 14'200'000);
}

TEST_F(BandWire, SubBandModeOfAUserBandIsTranslatedForTheModel)
{
    UserBands bands;
    bands.insert(UserBand{.top = 3600, .bottom = 3500, .step = 1, .label = "CW net", .mode = '7'});
    struct Case {
        int model;
        char sent;
    } cases[] = {{3, '3'}, {9, '7'}};
    for (const Case& c : cases) {
        open(c.model);
        const NavResult r = refreshLookup(vfoA(3550, 's', '2'), NavContext{bands, "USA", 10, radiolink::radioModelFor(c.model)});
        sendCommands(*link_, r.commands);
        settle();
        // The NUL is appended as a char, so it stays in the expected string.
        EXPECT_EQ(wireWrites(), (std::vector<std::string>{std::string("md") + c.sent + ";" + '\0'})) << c.model;
        EXPECT_EQ(radio().mode, c.sent) << c.model;
        // The returned record keeps the band's own mode; only the wire text is translated.
        EXPECT_EQ(r.record.mode, '7');
    }
}

TEST_F(BandWire, VfoBMegahertzWrapGoesToTheBottomOfTheRange)
{
    open(4);
    TuneRecord r = vfoA(29950, 'f', '2');
    r.prefix = "fb";
    r.function = '1';
    sendCommands(*link_, upDownMove(r, Direction::Up, NavContext{none_, "USA", 10, radiolink::radioModelFor(4)}).commands);
    settle();
    // With the "fb" prefix, up from 29950 kHz wraps to 950 kHz, which is written as "00000950000"
    // Hz and lands in vfoBHz rather than vfoAHz.
    EXPECT_EQ(wireWrites(), (std::vector<std::string>{"fb00000950000;"}));
    EXPECT_EQ(radio().vfoBHz, 950'000);
}

}  // namespace
}  // namespace ravtune::bands
