// The compiled band plan against the published one: every row of every table is
// looked up at its edges (From, To, From - 1, To + 1) under every MW step and ham
// country it applies to, and must give exactly the published entry and targets.

#include "bands/band_table_rows.h"
#include "bands/band_tables.h"
#include "print_helpers.h"
#include "published_band_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace ravtune::bands {
namespace {

// ---- The published plan, read from its text ----

struct PlanRow {
    // The kHz range is inclusive: publishedRow matches a row when from <= khz <= to.
    int from = 0, to = 0;
    std::string label;
    std::string lower, upper, step;  // number or "unchanged"
    std::string mode;                // digit, "unchanged", "3 (7 kept)"
    bool wideband = false;           // sets tuning kind "f"
    // The target texts are kept raw, and target() turns them into kHz for a given MW step and
    // country.
    std::string up, down;
    int mwStep = 0;          // 0: any
    std::string country;     // "": any
    std::string line;        // for messages
};

// One service row: the command number from the parentheses in the first field, the inclusive range
// the row applies to, and the kHz it moves to.
struct ServicePlanRow {
    int command, from, to, target;
};

// Rows in text order, with one list for each kind of section.
struct Plan {
    std::vector<PlanRow> band, subBand;
    std::vector<ServicePlanRow> service;
};

// Splits on the exact three characters " | ". The text after the last separator is the final
// field, a line with no separator is one field, and empty fields are kept, so "1 | 2" gives "1"
// and "2".
std::vector<std::string> splitFields(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = line.find(" | ", start);
        out.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return out;
        start = bar + 3;
    }
}

// "\"Label\" (suffix)" -> Label, suffix
std::pair<std::string, std::string> quoted(const std::string& field)
{
    // Searches for the closing quote from index 1, so the field is taken to start with the opening
    // quote.
    const std::size_t close = field.find('"', 1);
    std::string rest = field.substr(close + 1);
    // One space between label and suffix is dropped, so that "(MW step 9)" can be compared on its
    // own.
    if (!rest.empty() && rest.front() == ' ')
        rest.erase(0, 1);
    return {field.substr(1, close - 1), rest};
}

// Declared ahead so that readPlan can wrap it.
Plan readPlanText();
// Holds the last data line reached, so an unreadable number is reported together with the line it
// came from.
std::string lastPlanLine;

Plan readPlan()
{
    // std::stoi throws on a non-number. This turns the throw into one test failure and an empty
    // plan, and the row-count test then fails too.
    try {
        return readPlanText();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "unreadable plan: " << e.what() << " after " << lastPlanLine;
        return {};
    }
}

Plan readPlanText()
{
    Plan plan;
    std::istringstream in(kPublishedBandPlan);
    std::string line, section;
    // Blank lines are skipped, and a line starting with '[' names the section for the lines that
    // follow.
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        if (line.front() == '[') {
            section = line;
            continue;
        }
        lastPlanLine = line;
        const std::vector<std::string> f = splitFields(line);
        if (section == "[service]") {
            EXPECT_EQ(f.size(), 4u) << line;
            // The command number starts after the '('. std::stoi stops at the first non-digit, so
            // the closing parenthesis is ignored.
            const std::size_t paren = f[0].find('(');
            plan.service.push_back({std::stoi(f[0].substr(paren + 1)), std::stoi(f[1]), std::stoi(f[2]),
                                    std::stoi(f[3])});
            continue;
        }
        // Nine fields: from, to, the quoted label with an optional suffix, lower, upper, step,
        // mode or conditions, the up target and the down target.
        EXPECT_EQ(f.size(), 9u) << line;
        PlanRow r;
        r.line = section + " " + line;
        r.from = std::stoi(f[0]);
        r.to = std::stoi(f[1]);
        auto [label, suffix] = quoted(f[2]);
        r.label = label;
        r.lower = f[3];
        r.upper = f[4];
        r.step = f[5];
        r.up = f[7];
        r.down = f[8];
        // Band rows have no mode column of their own. Field 6 lists conditions separated by ';',
        // "mode 2" is the only mode it can set, and any other part must be "—".
        if (section == "[band]") {
            r.mode = "unchanged";
            std::istringstream other(f[6]);
            std::string part;
            while (std::getline(other, part, ';')) {
                if (!part.empty() && part.front() == ' ')
                    part.erase(0, 1);
                if (part == "MW step 10")
                    r.mwStep = 10;
                else if (part == "MW step 9")
                    r.mwStep = 9;
                else if (part == "tuning kind \"f\"")
                    r.wideband = true;
                else if (part == "mode 2")
                    r.mode = "2";
                else
                    EXPECT_EQ(part, "—") << line;
            }
            plan.band.push_back(r);
        } else {
            // Sub-band rows carry the mode in field 6 and put their one condition, if any, in the
            // label's suffix.
            r.mode = f[6];
            if (suffix == "(MW step 10)")
                r.mwStep = 10;
            else if (suffix == "(MW step 9)")
                r.mwStep = 9;
            else if (suffix == "(tuning kind \"f\")")
                r.wideband = true;
            else
                EXPECT_EQ(suffix, "") << line;
            // Only these two section names give a country, so rows from any other sub-band section
            // apply to every country.
            if (section == "[sub-band USA]")
                r.country = "USA";
            else if (section == "[sub-band CAN]")
                r.country = "CAN";
            plan.subBand.push_back(r);
        }
    }
    return plan;
}

const Plan& plan()
{
    // A function-local static: the text is parsed once, on first use, and every test then reads
    // the same plan.
    static const Plan p = readPlan();
    return p;
}

// ---- What the published plan says a lookup gives ----

const int kMwSteps[] = {9, 10, 8};
// "err" matches neither country, so only rows without a country apply to it.
const char* const kCountries[] = {"USA", "CAN", "err"};

std::optional<int> value(const std::string& text)
{
    // "unchanged" becomes an empty value, meaning the lookup leaves that field alone.
    return text == "unchanged" ? std::nullopt : std::optional<int>(std::stoi(text));
}

std::optional<int> target(const std::string& text, int mwStep, const std::string& country)
{
    // Three spellings besides a plain number: "—" for no target, the MW start that is 531 only
    // under MW step 9, and the 10 m phone start that depends on the country and is absent for any
    // other.
    if (text == "—")
        return std::nullopt;
    if (text == "530 (MW step 9: 531)")
        return mwStep == 9 ? 531 : 530;
    if (text == "28301 (USA); 28201 (CAN); — (other)") {
        if (country == "USA")
            return 28301;
        if (country == "CAN")
            return 28201;
        return std::nullopt;
    }
    return std::stoi(text);
}

bool applies(const PlanRow& r, int mwStep, const std::string& country)
{
    // An mwStep of 0 and an empty country both mean the row holds for all.
    return (r.mwStep == 0 || r.mwStep == mwStep) && (r.country.empty() || r.country == country);
}

const PlanRow* publishedRow(const std::vector<PlanRow>& rows, int khz, int mwStep, const std::string& country)
{
    // Scans every row. More than one applicable row covering khz fails the test, and the last such
    // row is the one returned.
    const PlanRow* hit = nullptr;
    for (const PlanRow& r : rows) {
        if (applies(r, mwStep, country) && khz >= r.from && khz <= r.to) {
            EXPECT_EQ(hit, nullptr) << "rows overlap at " << khz << ": " << r.line;
            hit = &r;
        }
    }
    return hit;
}

bool inRange(int khz, int from, int to) { return khz >= from && khz <= to; }

// Marks where the lookups must give nothing and leave the record alone. This is 530–1700 kHz under
// any MW step other than 9 or 10, such as the 8 probed here. For sub-bands only, it is also
// 3500–4000, 7000–7300 and 28000–29700 when the country is neither USA nor CAN.
bool leftUnchanged(bool subBand, int khz, int mwStep, const std::string& country)
{
    if (mwStep != 9 && mwStep != 10 && inRange(khz, 530, 1700))
        return true;
    return subBand && country != "USA" && country != "CAN" &&
           (inRange(khz, 3500, 4000) || inRange(khz, 7000, 7300) || inRange(khz, 28000, 29700));
}

Entry wideband()
{
    // The fallback where no row applies: label Wideband, 100–30000 kHz, step 1, mode unchanged and
    // tuning kind 'f'.
    return Entry{"Wideband", 100, 30000, 1, std::nullopt, 'f'};
}

std::optional<Entry> expectedEntry(bool subBand, int khz, int mwStep, const std::string& country, char mode)
{
    // Checked first, so in those ranges the empty result wins over the Wideband fallback.
    if (leftUnchanged(subBand, khz, mwStep, country))
        return std::nullopt;
    const PlanRow* r = publishedRow(subBand ? plan().subBand : plan().band, khz, mwStep, country);
    if (!r)
        return wideband();
    Entry e;
    e.label = r->label;
    e.lower = value(r->lower);
    e.upper = value(r->upper);
    e.step = value(r->step);
    // "3 (7 kept)" keeps mode '7' and gives '3' otherwise, so '2' and '9' both become '3'.
    if (r->mode == "3 (7 kept)")
        e.mode = mode == '7' ? '7' : '3';
    else if (r->mode != "unchanged")
        e.mode = r->mode.at(0);
    if (r->wideband)
        e.kind = 'f';
    return e;
}

Targets expectedTargets(bool subBand, int khz, int mwStep, const std::string& country)
{
    // Targets are empty both where the lookup leaves the record alone and where no row applies.
    if (leftUnchanged(subBand, khz, mwStep, country))
        return {};
    const PlanRow* r = publishedRow(subBand ? plan().subBand : plan().band, khz, mwStep, country);
    if (!r)
        return {};
    return {target(r->up, mwStep, country), target(r->down, mwStep, country)};
}

void checkEdges(bool subBand, const PlanRow& row)
{
    for (int mwStep : kMwSteps) {
        for (const char* country : kCountries) {
            if (!applies(row, mwStep, country))
                continue;
            // Probes the row's two edges and the kHz just outside each, so a wrong boundary shows
            // up here or at the neighbouring row.
            for (int khz : {row.from, row.to, row.from - 1, row.to + 1}) {
                SCOPED_TRACE(row.line + " at " + std::to_string(khz) + " kHz, MW step " +
                             std::to_string(mwStep) + ", country " + country);
                // Uses three starting modes because the "3 (7 kept)" rows give one result for '7'
                // and another for the rest.
                for (char mode : {'2', '7', '9'}) {
                    const std::optional<Entry> got =
                        subBand ? subBandEntry(khz, mwStep, country, mode) : bandEntry(khz, mwStep);
                    EXPECT_EQ(got, expectedEntry(subBand, khz, mwStep, country, mode)) << "mode " << mode;
                }
                const Targets got = subBand ? subBandTargets(khz, mwStep, country) : bandTargets(khz, mwStep);
                EXPECT_EQ(got, expectedTargets(subBand, khz, mwStep, country));
            }
        }
    }
}

TEST(PublishedBandPlan, HasEveryTable)
{
    // Pins the row counts, so a misread or shortened text cannot pass with fewer rows to check.
    EXPECT_EQ(plan().band.size(), 63u);
    EXPECT_EQ(plan().subBand.size(), 94u + 19u + 20u);
    EXPECT_EQ(plan().service.size(), 55u);
}

TEST(BandTable, EveryRowMatchesAtItsEdges)
{
    // The compiled table must have exactly as many rows as the published one.
    EXPECT_EQ(bandTableRows().size(), plan().band.size());
    for (const PlanRow& row : plan().band)
        checkEdges(false, row);
}

TEST(SubBandTable, EveryRowMatchesAtItsEdges)
{
    EXPECT_EQ(subBandTableRows().size(), plan().subBand.size());
    for (const PlanRow& row : plan().subBand)
        checkEdges(true, row);
}

TEST(ServiceStartTable, EveryRowMatchesAtItsEdges)
{
    EXPECT_EQ(serviceStartRows().size(), plan().service.size());
    // The published target for a command at khz: the first row of that command whose inclusive
    // range holds khz.
    auto expected = [](int command, int khz) -> std::optional<int> {
        for (const ServicePlanRow& r : plan().service) {
            if (r.command == command && inRange(khz, r.from, r.to))
                return r.target;
        }
        return std::nullopt;
    };
    for (const ServicePlanRow& r : plan().service) {
        for (int khz : {r.from, r.to, r.from - 1, r.to + 1}) {
            EXPECT_EQ(serviceTarget(r.command, khz), expected(r.command, khz))
                << "command " << r.command << " at " << khz;
        }
    }
    // Commands 740 and 746 have no table target anywhere. serviceMove finds the 746 target among
    // the user bands instead.
    for (int khz : {99, 100, 14200, 29999, 30000}) {
        EXPECT_EQ(serviceTarget(746, khz), std::nullopt);
        EXPECT_EQ(serviceTarget(740, khz), std::nullopt);
    }
}

// The compiled rows themselves: each block of alternatives ascends, and the rows that
// count together (one MW step, one ham country) never overlap.
TEST(CompiledTables, RowsAscendWithoutOverlapForEveryMwStepAndCountry)
{
    // Each row must not start lower than the row before it when both have the same country. A
    // change of country may begin a new ascending block.
    for (auto rows : {bandTableRows(), subBandTableRows()}) {
        for (std::size_t i = 1; i < rows.size(); ++i) {
            if (rows[i].country == rows[i - 1].country) {
                EXPECT_GE(rows[i].from, rows[i - 1].from) << rows[i].label << " " << rows[i].from;
            }
        }
        for (int mwStep : {9, 10}) {
            for (Country country : {Country::Usa, Country::Can, Country::Any}) {
                std::vector<TableRow> counted;
                // A row counts under an MW step and a country if it names that step or none, and
                // that country or none. Country-free rows are therefore checked against each
                // country's rows.
                for (const TableRow& r : rows) {
                    if ((r.mwStep == 0 || r.mwStep == mwStep) &&
                        (r.country == Country::Any || r.country == country))
                        counted.push_back(r);
                }
                std::sort(counted.begin(), counted.end(),
                          [](const TableRow& a, const TableRow& b) { return a.from < b.from; });
                int lastTo = -1;
                for (const TableRow& r : counted) {
                    EXPECT_LE(r.from, r.to) << r.label << " " << r.from;
                    // After sorting, each row must start above the previous row's end, so no kHz
                    // is claimed twice under one step and country.
                    EXPECT_GT(r.from, lastTo) << r.label << " " << r.from;
                    lastTo = r.to;
                }
            }
        }
    }
    // Service rows come grouped by ascending command. Within a command they ascend without
    // overlap, and lastTo resets at each new command.
    int lastCommand = 0, lastTo = -1;
    for (const ServiceRow& r : serviceStartRows()) {
        if (r.command != lastCommand) {
            EXPECT_GT(r.command, lastCommand);
            lastCommand = r.command;
            lastTo = -1;
        }
        EXPECT_GT(r.from, lastTo) << r.command << " " << r.from;
        // Every service range lies within 100–29999 kHz.
        EXPECT_GE(r.from, 100);
        EXPECT_LE(r.to, 29999);
        lastTo = r.to;
    }
}

TEST(CompiledTables, LabelsFitTheScaleTitle)
{
    // A label may have at most 18 characters.
    for (auto rows : {bandTableRows(), subBandTableRows()})
        for (const TableRow& r : rows)
            EXPECT_LE(std::string(r.label).size(), 18u) << r.label;
}

// ---- The plan's own examples, spelled out ----

TEST(BandPlanExamples, StandardTimeSpotKeepsStepInBandAndSetsAmInSubBand)
{
    // At 2500 the band entry leaves step and mode as they are, while the sub-band entry sets mode
    // '5'. An Entry lists label, lower, upper, step, mode and kind in that order.
    EXPECT_EQ(bandEntry(2500, 10), (Entry{"Standard Time", 100, 30000, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(subBandEntry(2500, 10, "USA", '3'), (Entry{"Standard Time", 100, 30000, std::nullopt, '5', std::nullopt}));
    // Targets are up, then down: 3330 above and 20000 below.
    EXPECT_EQ(bandTargets(2500, 10), (Targets{3330, 20000}));
}

TEST(BandPlanExamples, BeaconsSetOnlyLabelAndModeAndKeepCwn)
{
    const Entry cw{"20 M Ham Beacons", std::nullopt, std::nullopt, std::nullopt, '3', std::nullopt};
    EXPECT_EQ(subBandEntry(14100, 10, "USA", '2'), cw);
    // The beacon mode rule keeps '7' and turns '9' into '3'.
    EXPECT_EQ(subBandEntry(14100, 10, "err", '7')->mode, '7');
    EXPECT_EQ(subBandEntry(14100, 10, "err", '9')->mode, '3');
    // The 15 m beacon row for CAN also sets step 1.
    EXPECT_EQ(subBandEntry(21150, 10, "CAN", '1'),
              (Entry{"15 M Ham Beacons", std::nullopt, std::nullopt, 1, '3', std::nullopt}));
    // FSK rows set FSK even over FSK reversed.
    EXPECT_EQ(subBandEntry(14080, 10, "USA", '9')->mode, '6');
}

TEST(BandPlanExamples, StandardTimeInsideNinetyMetres)
{
    // Only 3330 is Standard Time. One kHz either side, the 90 M Broadcast row applies with its
    // 3200–3400 limits.
    EXPECT_EQ(bandEntry(3330, 10)->label, "Standard Time");
    for (int khz : {3329, 3331}) {
        const Entry e = *bandEntry(khz, 10);
        EXPECT_EQ(e.label, "90 M Broadcast");
        EXPECT_EQ(e.lower, 3200);
        EXPECT_EQ(e.upper, 3400);
    }
    // From 3326 to 3334 neither table gives any target, while 3325 and 3335 have 4750 above and
    // 2300 below.
    for (int khz : {3326, 3329, 3331, 3334}) {
        EXPECT_EQ(bandTargets(khz, 10), Targets{}) << khz;
        EXPECT_EQ(subBandTargets(khz, 10, "USA"), Targets{}) << khz;
    }
    EXPECT_EQ(bandTargets(3325, 10), (Targets{4750, 2300}));
    EXPECT_EQ(bandTargets(3335, 10), (Targets{4750, 2300}));
}

TEST(BandPlanExamples, WidebandRowsStillJump)
{
    // The Wideband entry still has targets at 5002: 5950 above and 3200 below. At 6197 there is
    // nothing above.
    EXPECT_EQ(bandEntry(5002, 10), wideband());
    EXPECT_EQ(bandTargets(5002, 10), (Targets{5950, 3200}));
    EXPECT_EQ(subBandEntry(5002, 10, "USA", '2'), wideband());
    EXPECT_EQ(subBandTargets(5002, 10, "USA"), (Targets{5950, 3200}));
    EXPECT_EQ(bandTargets(6197, 10), (Targets{std::nullopt, 4750}));
}

TEST(BandPlanExamples, FortyMetrePhoneLowerLimitByCountry)
{
    // The 40 m phone sub-band starts at 7177 for USA and at 7180 for CAN.
    EXPECT_EQ(subBandEntry(7177, 10, "USA", '1')->lower, 7177);
    EXPECT_EQ(subBandEntry(7177, 10, "CAN", '1')->lower, 7180);
}

TEST(BandPlanExamples, OtherCountriesHaveNoSubBandsOnEightyFortyTen)
{
    // For other countries the 40 m sub-band lookup returns nothing, while the band lookup still
    // gives 40 Metre Ham.
    EXPECT_EQ(subBandEntry(7100, 10, "err", '2'), std::nullopt);
    EXPECT_EQ(subBandTargets(7100, 10, "err"), Targets{});
    EXPECT_EQ(bandEntry(7100, 10), (Entry{"40 Metre Ham", 7000, 7300, 1, std::nullopt, std::nullopt}));
    // Country text is taken exactly.
    EXPECT_EQ(subBandEntry(3500, 10, "usa", '2'), std::nullopt);
    // 4001 is past the 3500–4000 stretch, so the Wideband fallback applies again.
    EXPECT_EQ(subBandEntry(4001, 10, "err", '2'), wideband());
    // The 10 m phone target of 160 m and 12 m phone follows the country.
    EXPECT_EQ(subBandTargets(1900, 10, "err").down, std::nullopt);
    EXPECT_EQ(subBandTargets(24950, 10, "CAN").up, 28201);
}

TEST(BandPlanExamples, MediumWaveByMwStep)
{
    // Under MW step 9 the band row at 530 is a wideband-kind entry with its own label. The
    // sub-band lookup there is the plain Wideband fallback, since the MW sub-band starts at 531.
    EXPECT_EQ(bandEntry(530, 9), (Entry{"&Tuning", 100, 30000, 1, std::nullopt, 'f'}));
    EXPECT_EQ(subBandEntry(530, 9, "USA", '5'), wideband());
    // The step-9 MW sub-band covers 531–1606 in 9 kHz steps with mode '5', and 1650 lies above it.
    EXPECT_EQ(subBandEntry(1000, 9, "USA", '2'), (Entry{"MW Broadcast", 531, 1606, 9, '5', std::nullopt}));
    EXPECT_EQ(subBandEntry(1650, 9, "USA", '2'), wideband());
    // Under step 10 the band row spans 530–1700 with step 1.
    EXPECT_EQ(bandEntry(1000, 10), (Entry{"MW Broadcast", 530, 1700, 1, std::nullopt, std::nullopt}));
    // Step 5 is neither 9 nor 10, so both lookups give nothing and there are no targets.
    EXPECT_EQ(bandEntry(1000, 5), std::nullopt);
    EXPECT_EQ(subBandEntry(1000, 5, "USA", '2'), std::nullopt);
    EXPECT_EQ(bandTargets(1000, 5), Targets{});
    // The MW target below 2400 follows the step: 531 for 9 and 530 for 10. Up from 25700 gives 531
    // under step 9.
    EXPECT_EQ(bandTargets(2400, 9).down, 531);
    EXPECT_EQ(bandTargets(2400, 10).down, 530);
    EXPECT_EQ(bandTargets(25700, 9).up, 531);
}

TEST(BandPlanExamples, ServiceStartTargets)
{
    // 29800 has no band row, yet command 741 still moves it to 28000. Inside 10 m, at 28500, there
    // is no target.
    EXPECT_EQ(bandEntry(29800, 10), wideband());
    EXPECT_EQ(serviceTarget(741, 29800), 28000);
    EXPECT_EQ(serviceTarget(741, 28500), std::nullopt);
    EXPECT_EQ(serviceTarget(742, 1000), std::nullopt);
    // Below MW, from 100 to 529, command 742 goes to 531. 99 lies below every service range.
    for (int khz : {100, 300, 529})
        EXPECT_EQ(serviceTarget(742, khz), 531) << khz;
    EXPECT_EQ(serviceTarget(742, 99), std::nullopt);
    // 30000 is above every service range, since the rows end at 29999.
    EXPECT_EQ(serviceTarget(743, 30000), std::nullopt);
}

TEST(BandPlanExamples, NearMissValuesAreKept)
{
    // Pins exact published values at these spots: upper 21450 for 15 m, upper 14100 at 14070, and
    // mode '2' at 21120 even from '3'.
    EXPECT_EQ(bandEntry(21000, 10)->upper, 21450);
    EXPECT_EQ(subBandEntry(14070, 10, "USA", '2')->upper, 14100);
    EXPECT_EQ(subBandEntry(21120, 10, "USA", '3')->mode, '2');
    // The gaps between ship duplex and simplex take the Wideband entry.
    EXPECT_EQ(subBandEntry(4144, 10, "USA", '2'), wideband());
    EXPECT_EQ(subBandEntry(4145, 10, "USA", '2'), wideband());
    // At 10050 the band row sets mode '2'.
    EXPECT_EQ(bandEntry(10050, 10)->mode, '2');
}

TEST(BandPlanExamples, FrequenciesOutsideTheRadiosRangeAreWideband)
{
    // Negative, zero, below-100 and above-30000 values all take the Wideband entry with no
    // targets, and command 741 has no target from any of them.
    for (int khz : {-5, 0, 99, 30001, 32767, 99999}) {
        EXPECT_EQ(bandEntry(khz, 10), wideband()) << khz;
        EXPECT_EQ(subBandEntry(khz, 10, "USA", '2'), wideband()) << khz;
        EXPECT_EQ(bandTargets(khz, 10), Targets{}) << khz;
        EXPECT_EQ(serviceTarget(741, khz), std::nullopt) << khz;
    }
}

}  // namespace
}  // namespace ravtune::bands
