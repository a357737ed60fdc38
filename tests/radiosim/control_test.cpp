// Commands from outside (front panel, power switch, adapter) on the stand-in radio.

#include "radiosim/control.h"
#include "radiosim/radio.h"
#include "radiosim/timed_radio.h"

#include <gtest/gtest.h>

#include <string>

using namespace ravtune::radiosim;

namespace {

constexpr double kByteMs = 11.0 * 1000.0 / 4800.0;

Options timed(int model = 9) { return Options{.modelCode = model, .latencyMs = 20.0, .wireTiming = true}; }

TEST(RadioControl, CommandsChangeTheStateOrSayWhyNot)
{
    const struct {
        const char* line;
        const char* reply;
        std::int64_t vfoA, vfoB;
        char mode;
        int function, channel;
        bool split;
    } cases[] = {
        // Starts on 14.2 MHz A, 7.05 MHz B, USB, VFO A, channel 0, no split.
        {"knob A 7055000", "ok", 7'055'000, 7'050'000, '2', 0, 0, false},
        {"  knob b 21000000 ", "ok", 14'200'000, 21'000'000, '2', 0, 0, false},
        {"knob A 0", "ok", 0, 7'050'000, '2', 0, 0, false},
        {"mode 3", "ok", 14'200'000, 7'050'000, '3', 0, 0, false},
        {"set FN1", "ok", 14'200'000, 7'050'000, '2', 1, 0, false},
        {"set SP1;", "ok", 14'200'000, 7'050'000, '2', 0, 0, true},
        {"set MC 05", "ok", 14'200'000, 7'050'000, '2', 0, 5, false},
        {"set fa00003500000", "ok", 3'500'000, 7'050'000, '2', 0, 0, false},
        {"set FA 00003500000", "ok", 3'500'000, 7'050'000, '2', 0, 0, false},
        {"set FA 3500000", "error: the radio refuses 'FA3500000'", 14'200'000, 7'050'000, '2', 0, 0, false},
        {"knob C 7000000", "error: knob A HZ or knob B HZ", 14'200'000, 7'050'000, '2', 0, 0, false},
        {"knob A 7.05", "error: '7.05' is not a frequency in Hz", 14'200'000, 7'050'000, '2', 0, 0, false},
        {"knob A 123456789012", "error: '123456789012' is not a frequency in Hz", 14'200'000, 7'050'000, '2', 0, 0, false},
        {"knob A", "error: '' is not a frequency in Hz", 14'200'000, 7'050'000, '2', 0, 0, false},
        {"mode 8", "error: the radio refuses 'MD8'", 14'200'000, 7'050'000, '2', 0, 0, false},
        {"mode 12", "error: mode DIGIT", 14'200'000, 7'050'000, '2', 0, 0, false},
        {"set FN7", "error: the radio refuses 'FN7'", 14'200'000, 7'050'000, '2', 0, 0, false},
        {"set IF", "error: the radio refuses 'IF'", 14'200'000, 7'050'000, '2', 0, 0, false},
        {"set", "error: set CMD", 14'200'000, 7'050'000, '2', 0, 0, false},
        {"on now", "error: on takes nothing", 14'200'000, 7'050'000, '2', 0, 0, false},
        {"turn", "error: unknown command 'turn'", 14'200'000, 7'050'000, '2', 0, 0, false},
        {"", "error: empty command", 14'200'000, 7'050'000, '2', 0, 0, false},
    };
    for (const auto& c : cases) {
        TimedRadio radio(timed());
        const ControlReply reply = runControl(radio, c.line, 0.0);
        EXPECT_EQ(reply.text, c.reply) << c.line;
        EXPECT_EQ(reply.port, PortAction::None) << c.line;
        const RadioState& s = radio.radio().state();
        EXPECT_EQ(s.vfoAHz, c.vfoA) << c.line;
        EXPECT_EQ(s.vfoBHz, c.vfoB) << c.line;
        EXPECT_EQ(s.mode, c.mode) << c.line;
        EXPECT_EQ(s.function, c.function) << c.line;
        EXPECT_EQ(s.channel, c.channel) << c.line;
        EXPECT_EQ(s.split, c.split) << c.line;
        EXPECT_EQ(radio.deliver(10'000.0), "") << c.line;  // auto-information is off
    }
}

TEST(RadioControl, TheLinesFaultChangesWhileItRuns)
{
    TimedRadio radio(Options{.modelCode = 9, .wireTiming = false});
    struct Case {
        const char* line;
        const char* answer;
        std::string reply;  // to "ID;" afterwards
    };
    const Case cases[] = {
        {"fault cutshort", "ok", "ID0"},
        {"fault none", "ok", "ID009;"},
        {"fault noisy 100", "ok", ""},   // spoilt one way or another
        {"fault noisy 0", "ok", "ID009;"},
        {"fault loud", "error: fault MODE [PERCENT]", "ID009;"},
        {"fault noisy 101", "error: fault MODE [PERCENT]", "ID009;"},
        {"fault noisy x", "error: fault MODE [PERCENT]", "ID009;"},
    };
    double t = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(runControl(radio, c.line, t).text, c.answer) << c.line;
        radio.receive("ID;", t);
        const std::string got = radio.deliver(t + 200);
        (void)radio.deliver(t + 999);  // a late reply is not left for the next case
        if (c.reply.empty())
            EXPECT_NE(got, "ID009;") << c.line;
        else
            EXPECT_EQ(got, c.reply) << c.line;
        t += 1000;
    }
}

TEST(RadioControl, WithAutoInformationAFrontPanelChangeSendsTheStatusReport)
{
    TimedRadio radio(timed());
    radio.receive("AI1;", 0.0);
    EXPECT_EQ(radio.deliver(1000.0), "");  // switching it on changes nothing in the report

    ASSERT_EQ(runControl(radio, "knob A 7050000", 2000.0).text, "ok");
    // The radio's own report: it starts at once and takes one byte time a byte.
    ASSERT_TRUE(radio.nextDeliveryMs());
    EXPECT_DOUBLE_EQ(*radio.nextDeliveryMs(), 2000.0 + kByteMs);
    EXPECT_EQ(radio.deliver(2000.0 + 37.5 * kByteMs).size(), 37u);
    EXPECT_EQ(radio.deliver(2000.0 + 38 * kByteMs), ";");

    const struct {
        const char* line;
        const char* report;  // "" when the change does not show in the report
    } cases[] = {
        {"mode 1", "IF00007050000     +000000 00010000000;"},
        {"set FN1", "IF00007050000     +000000 00021000000;"},
        {"knob A 7050000", ""},   // turned to where it was
        {"knob B 3700000", ""},   // not the VFO the radio works on
        {"set SP1", "IF00007050000     +000000 00020010000;"},
        {"mode 8", ""},           // refused
    };
    for (const auto& c : cases) {
        TimedRadio fresh(timed());
        fresh.radio().state().vfoAHz = 7'050'000;
        fresh.receive("AI1;", 0.0);
        fresh.deliver(1000.0);
        runControl(fresh, c.line, 2000.0);
        EXPECT_EQ(fresh.deliver(3000.0), c.report) << c.line;
    }
}

TEST(RadioControl, SwitchedOffTheRadioAnswersNothingAndComesBackWithoutAutoInformation)
{
    TimedRadio radio(timed());
    radio.receive("AI1;ID;", 0.0);
    // Off while the reply is on the wire: the rest of it is lost.
    EXPECT_EQ(radio.deliver(7 * kByteMs + 20.0 + 2.5 * kByteMs), "ID");
    ASSERT_EQ(runControl(radio, "off", 100.0).text, "ok");
    EXPECT_EQ(radio.deliver(1000.0), "");

    radio.receive("ID;IF;fa00007000000;MC", 1000.0);
    EXPECT_FALSE(radio.nextDeliveryMs());
    EXPECT_EQ(radio.deliver(5000.0), "");
    EXPECT_EQ(radio.radio().state().vfoAHz, 14'200'000);  // nothing reached it
    // The knob still turns, but a switched-off radio reports nothing.
    ASSERT_EQ(runControl(radio, "knob A 7100000", 5000.0).text, "ok");
    EXPECT_EQ(radio.deliver(6000.0), "");
    EXPECT_EQ(runControl(radio, "state", 6000.0).text,
              "IF00007100000     +000000 00020000000; FA00007100000; FB00007050000; AI0; off; refused 0");

    ASSERT_EQ(runControl(radio, "on", 7000.0).text, "ok");
    // Nothing of before is pending ("MC" is forgotten), and auto-information is off.
    radio.receive("05;ID;", 7000.0);
    EXPECT_EQ(radio.deliver(8000.0), "?;ID009;");
    runControl(radio, "knob A 7000000", 9000.0);
    EXPECT_EQ(radio.deliver(10'000.0), "");
}

TEST(RadioControl, StateCountsWhatTheRadioRefused)
{
    TimedRadio radio(Options{.modelCode = 3, .wireTiming = false});
    radio.receive("ID;", 0.0);
    EXPECT_NE(runControl(radio, "state", 0.0).text.find("; refused 0"), std::string::npos);
    radio.receive("FN0;FT1;md7;", 0.0);
    EXPECT_EQ(radio.deliver(0.0), "ID003;?;?;");
    const std::string state = runControl(radio, "state", 0.0).text;
    EXPECT_EQ(state.substr(state.find("; refused")), "; refused 2 md7");
}

TEST(RadioControl, UnplugAndReplugAreLeftToTheServer)
{
    TimedRadio radio(timed());
    const ControlReply unplug = runControl(radio, "unplug", 0.0);
    EXPECT_EQ(unplug.text, "ok");
    EXPECT_EQ(unplug.port, PortAction::Unplug);
    EXPECT_EQ(runControl(radio, "replug", 0.0).port, PortAction::Replug);
    EXPECT_TRUE(radio.powered());
}

}  // namespace

// The signal meter: set from outside, read with the model's own query; radios not asked
// for it refuse it, and so does a query in another model's form.
TEST(RadioControl, SignalSetsTheMeterEachModelAnswersInItsOwnForm)
{
    struct Case {
        int model;
        const char* line;
        const char* reply;
        const char* sm;   // answer to "SM;"
        const char* sm0;  // answer to "SM0;"
    };
    const Case cases[] = {
        {21, "signal 27", "ok", "?;", "SM00027;"},                         // TS-590S: main receiver named
        {19, "signal 0", "ok", "?;", "SM00000;"},                          // TS-2000
        {20, "signal 20", "ok", "?;", "SM00020;"},                         // TS-480: 0-20
        {20, "signal 21", "error: signal N, N from 0 to 20", "?;", "SM00000;"},
        {18, "signal 15", "ok", "SM0015;", "?;"},                          // TS-570S
        {8, "signal 30", "ok", "SM0030;", "?;"},                           // TS-950S
        {18, "signal -1", "error: signal N, N from 0 to 30", "SM0000;", "?;"},
        {18, "signal", "error: signal N, N from 0 to 30", "SM0000;", "?;"},
        {9, "signal 5", "error: this radio is not asked for its signal meter", "?;", "?;"},  // TS-850S
        {3, "signal 5", "error: this radio is not asked for its signal meter", "?;", "?;"},  // TS-940S
    };
    for (const Case& c : cases) {
        TimedRadio radio(Options{.modelCode = c.model});
        EXPECT_EQ(runControl(radio, c.line, 0).text, c.reply) << c.model << " " << c.line;
        EXPECT_EQ(radio.radio().feed("SM;"), c.sm) << c.model << " " << c.line;
        EXPECT_EQ(radio.radio().feed("sm0;"), c.sm0) << c.model << " " << c.line;
        EXPECT_EQ(radio.radio().feed("SM00015;"), "?;") << "a query only: " << c.model;
    }
}
