#pragma once

// Band navigation on the tuning window's tunable copy: the band and sub-band lookups
// the display refresh runs, the Up and Down buttons, the service commands 741-746.
// Everything here is pure: an operation returns the new record and the commands to
// write, in order; the tuning window writes them, stores the record and refreshes.

#include "bands/band_tables.h"
#include "bands/tune_record.h"
#include "bands/user_bands.h"
#include "radiolink/radio_model.h"

#include <optional>
#include <string_view>
#include <vector>

namespace ravtune::bands {

enum class Direction { Up, Down };

// What the lookups and jumps need from the tuning window.
struct NavContext {
    const UserBands& userBands;
    std::string_view country;  // ham country, "USA" / "CAN" / anything else
    int mwStep = 10;           // 9 or 10
    const radiolink::RadioModel& model = radiolink::radioModelFor(0);  // adapts the digits of "md" commands
};

// Writes each field the entry has a value for.
TuneRecord applyEntry(TuneRecord record, const Entry& entry);

// The model's own ranges in the lookups and jumps: its wideband scale where the tables
// give 100 kHz to 30 MHz, and 6 m (50-54 MHz) as one ham band, between 10 m and 160 m,
// on the radios that tune it. The five first radios' rows give the tables as they are.

// Band lookup: inside a user band its limits and label with step 1 (mode and kind
// stay), else the band table entry. The country is not used.
TuneRecord bandLookup(const UserBands& bands, TuneRecord record, std::string_view country, int mwStep,
                      const radiolink::RadioModel& model = radiolink::radioModelFor(0));
// Sub-band lookup: inside a user band its limits, step, label and mode (kind stays),
// else the sub-band table entry for the record's mode digit.
TuneRecord subBandLookup(const UserBands& bands, TuneRecord record, std::string_view country, int mwStep,
                         const radiolink::RadioModel& model = radiolink::radioModelFor(0));

// Targets of the Up and Down buttons. Inside a user band: the bottom of the next or
// previous user band, wrapping. Elsewhere the table's target; nullopt = stay.
std::optional<int> bandJump(const UserBands& bands, int khz, int mwStep, Direction direction,
                            const radiolink::RadioModel& model = radiolink::radioModelFor(0));
std::optional<int> subBandJump(const UserBands& bands, int khz, std::string_view country, int mwStep,
                               Direction direction, const radiolink::RadioModel& model = radiolink::radioModelFor(0));
// One megahertz up or down keeping the kHz within the megahertz; the last megahertz
// below topMhz (29.xxx on the first radios) wraps to 0.xxx.
int megahertzJump(std::string_view frequencyText, Direction direction, int topMhz = 30);

// The "md" command for a mode digit: "md" + translated digit + ";", count 5.
Command modeCommand(char modeDigit, const radiolink::RadioModel& model);

struct NavResult {
    TuneRecord record;              // the new tunable copy
    std::vector<Command> commands;  // to write in this order
    bool acted = false;             // false: nothing changed and nothing is to be sent
};

// Display refresh, tuning kinds 'b' and 's': the record after the band or sub-band
// lookup; for 's' an "md" command follows when the lookup changed the mode (the record
// keeps the untranslated digit). Other kinds come back as they are (acted = false).
NavResult refreshLookup(const TuneRecord& tunable, const NavContext& context);

// Up (button 113) and Down (114). On a memory channel nothing happens (acted = false:
// no refresh, no focus change). Otherwise the target by tuning kind ('s' sub-band jump,
// 'b' band jump, 'm' megahertz jump moving the one-megahertz window, 'f' megahertz jump,
// any other kind stays), the new frequency text and its command "fa…;" / "fb…;".
NavResult upDownMove(const TuneRecord& tunable, Direction direction, const NavContext& context);

// Service commands 741 Ham .. 745 Marine and 746 User-Defined. On a memory channel
// nothing happens (acted = false). Otherwise: the frequency command (the frequency
// stays where there is no target), the sub-band lookup, band tuning, the band lookup
// the refresh will run, and "md" (count 5) when the mode now differs from before.
NavResult serviceMove(int command, const TuneRecord& tunable, const NavContext& context);

}  // namespace ravtune::bands
