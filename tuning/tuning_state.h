#pragma once

#include "radiolink/radio_model.h"
#include "tuning/source_record.h"

#include <array>
#include <string>

namespace ravtune::tuning {

// The tuning window's picture of the radio and its own flags.
struct TuningState {
    SourceRecord active;   // the source the radio works from; left display row
    SourceRecord first;    // upper right row; the receive side during split
    SourceRecord second;   // lower right row; the transmit side during split
    SourceRecord spare;    // holds a record while split moves sources
    SourceRecord tunable;  // what the scroll bars tune; written back after every change
    int tunableIndex = 0;  // 0 active, 1 first, 2 second
    std::string currentChannelField;  // from the last activation poll
    bool armed = false;    // main scroll bar: a movement arms, the end of the gesture tunes
    bool rit = false;
    bool split = false;
    bool transmit = false;
    char savedMode = 0;    // tunable mode before a sub-band lookup
    std::string antennaDigit;  // R-5000: from "AN;"
    int autoscrollInterval = 2;  // seconds
    int mwStep = 10;
    int hiCut = 0, loCut = 0, passband = 0;
    // The last full poll got no status reply in its wait (a late reply, a starved line):
    // it is owed, and the next status read or activation makes it.
    bool fullPollOwed = false;

    SourceRecord& source(int index)
    {
        return index == 1 ? first : index == 2 ? second : active;
    }
    const SourceRecord& source(int index) const
    {
        return index == 1 ? first : index == 2 ? second : active;
    }
};

// Exchanges two records through the spare source, as the window always does.
inline void swapThroughSpare(TuningState& s, SourceRecord& a, SourceRecord& b)
{
    s.spare = a;
    a = b;
    b = s.spare;
}

// What the frame hands over at creation (and later through 714 / 717).
struct TuningSettings {
    const radiolink::RadioModel* model = &radiolink::radioModelFor(0);  // a table row: never null
    std::string country = "USA";
    int rttyOffset = 0;  // Hz
};

}  // namespace ravtune::tuning
