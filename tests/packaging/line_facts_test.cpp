// The line each radio must be set to (speed, framing, RTS/CTS) is told in four places a
// person reads: the README's table of supported radios, the Help page "Radios and
// connections", the manual page and the no-radio panel. Each is read here as text and
// every model's line held against the model table, so a row that is wrong or missing in
// any of them fails.
#include "app/no_radio_panel.h"
#include "radiolink/radio_model.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

using namespace ravtune;
using radiolink::RadioModel;

namespace {

std::string fileText(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// How the docs write a model's line: "4800 8N2" for a radio fixed at 4800 baud, the
// speeds of its menu ("4800-57600", 8N2 at 4800 and 8N1 above) for the others, and
// ", RTS/CTS" when it wants the handshake.
std::string lineText(const RadioModel& m)
{
    std::string text = m.line.maxBaud <= 4800 ? "4800 8N2" : "4800-" + std::to_string(m.line.maxBaud);
    if (m.line.hardwareHandshake)
        text += ", RTS/CTS";
    return text;
}

bool isRadio(const RadioModel& m) { return m.code != 0; }

// A table as model name -> the text of its line column. A name given twice is kept as
// "twice" so the check can say so.
using LineColumn = std::map<std::string, std::string>;

void put(LineColumn& out, std::string name, std::string line)
{
    if (out.contains(name))
        line = "(given twice)";
    out[std::move(name)] = std::move(line);
}

// The first word of a cell names the model ("TS-140S (and TS-680S, ...)" is the TS-140S);
// "any other" is the common row.
std::string modelOfCell(const QString& cell)
{
    const QString t = cell.trimmed();
    if (t.startsWith(QStringLiteral("any other")))
        return "any other";
    return t.section(QLatin1Char(' '), 0, 0).toStdString();
}

// The Markdown table whose header has a "Model" column and one starting with "Line".
LineColumn readmeTable(const std::string& markdown)
{
    LineColumn out;
    const QStringList lines = QString::fromStdString(markdown).split(QLatin1Char('\n'));
    int lineColumn = -1;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (!line.startsWith(QLatin1Char('|'))) {
            if (lineColumn >= 0 && !out.empty())
                break;  // the table has ended
            continue;
        }
        const QStringList cells = line.mid(1, line.size() - 2).split(QLatin1Char('|'));
        if (lineColumn < 0) {
            if (cells.value(0).trimmed() != QStringLiteral("Model"))
                continue;
            for (int i = 0; i < cells.size(); ++i) {
                if (cells[i].trimmed().startsWith(QStringLiteral("Line")))
                    lineColumn = i;
            }
            continue;
        }
        if (cells.value(0).trimmed().startsWith(QStringLiteral("---")))
            continue;
        put(out, modelOfCell(cells.value(0)), cells.value(lineColumn).trimmed().toStdString());
    }
    return out;
}

QString withoutTags(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).trimmed();
}

// The HTML table whose header row has a "Model" cell and one starting with "Line".
LineColumn helpTable(const QString& html)
{
    LineColumn out;
    static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<t([dh])[^>]*>(.*?)</t[dh]>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    int lineColumn = -1;
    for (auto rows = row.globalMatch(html); rows.hasNext();) {
        QStringList cells;
        bool header = false;
        for (auto c = cell.globalMatch(rows.next().captured(1)); c.hasNext();) {
            const auto m = c.next();
            header = header || m.captured(1) == QStringLiteral("h");
            cells << withoutTags(m.captured(2));
        }
        if (header) {
            if (cells.value(0) == QStringLiteral("Model")) {
                for (int i = 0; i < cells.size(); ++i) {
                    if (cells[i].startsWith(QStringLiteral("Line")))
                        lineColumn = i;
                }
            }
            continue;
        }
        if (lineColumn >= 0)
            put(out, modelOfCell(cells.value(0)), cells.value(lineColumn).toStdString());
    }
    return out;
}

// The manual page's tbl table (between .TS and .TE) whose header has "Model" and "Line".
LineColumn manualTable(const std::string& troff)
{
    LineColumn out;
    QString text = QString::fromStdString(troff);
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    int lineColumn = -1;
    bool inTable = false, formatDone = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral(".TS"))) {
            inTable = true;
            formatDone = false;
            continue;
        }
        if (line.startsWith(QStringLiteral(".TE"))) {
            inTable = false;
            continue;
        }
        if (!inTable)
            continue;
        if (!formatDone) {
            formatDone = line.trimmed().endsWith(QLatin1Char('.'));  // the format lines end in "."
            continue;
        }
        if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('_')))
            continue;  // requests and rules
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.value(0) == QStringLiteral("Model")) {
            for (int i = 0; i < cells.size(); ++i) {
                if (cells[i].startsWith(QStringLiteral("Line")))
                    lineColumn = i;
            }
            continue;
        }
        if (lineColumn >= 0)
            put(out, modelOfCell(cells.value(0)), cells.value(lineColumn).trimmed().toStdString());
    }
    return out;
}

void expectEveryModel(const LineColumn& table, const char* where)
{
    ASSERT_FALSE(table.empty()) << "no table of radios with a Line column in " << where;
    std::size_t radios = 0;
    for (const RadioModel& m : radiolink::radioModels()) {
        const std::string name = isRadio(m) ? std::string(m.name) : "any other";
        radios += isRadio(m) ? 1 : 0;
        const auto row = table.find(name);
        if (row == table.end()) {
            if (isRadio(m))
                ADD_FAILURE() << name << " is missing from " << where;
            continue;
        }
        EXPECT_EQ(row->second, lineText(m)) << name << "'s line in " << where;
    }
    for (const auto& [name, line] : table) {
        const bool known = name == "any other" || std::ranges::any_of(radiolink::radioModels(), [&](const RadioModel& m) {
                               return isRadio(m) && m.name == name;
                           });
        EXPECT_TRUE(known) << where << " has a row for " << name << ", which the model table lacks";
    }
    EXPECT_GT(radios, 5u);
}

}  // namespace

TEST(LineFacts, TheReadmeTableGivesEachModelsLine)
{
    expectEveryModel(readmeTable(fileText(RAVTUNE_README)), "README.md");
}

TEST(LineFacts, TheHelpPageGivesEachModelsLine)
{
    QFile page(QStringLiteral(":/help/radios.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << "the program has no help page radios.html";
    expectEveryModel(helpTable(QString::fromUtf8(page.readAll())), "the help page radios.html");
}

TEST(LineFacts, TheManualPageGivesEachModelsLine)
{
    expectEveryModel(manualTable(fileText(RAVTUNE_MAN_PAGE)), "ravtune.1");
}

// The panel's last paragraph: "Fixed at 4800 baud: A, B. Set in the radio's menu: C, D
// (up to 57600 baud); E (up to 115200 baud). RTS/CTS handshake: A, C, E."
TEST(LineFacts, TheNoRadioPanelGivesEachModelsLine)
{
    app::RadioWait wait;
    wait.portName = "COM1";
    wait.device = "/dev/ttyUSB0";
    const QString body = app::noRadioText(wait).body;
    std::map<std::string, int> speed;  // 4800 for the fixed ones, else the fastest of the menu
    std::map<std::string, bool> handshake;
    const auto names = [](const QString& list) {
        QStringList out;
        for (const QString& n : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
            out << n.trimmed();
        return out;
    };
    static const QRegularExpression fixed(QStringLiteral("Fixed at 4800 baud: ([^.]*)\\."));
    static const QRegularExpression menu(QStringLiteral("Set in the radio's menu: ([^.]*)\\."));
    static const QRegularExpression group(QStringLiteral("([^;]*) \\(up to (\\d+) baud\\)"));
    static const QRegularExpression rtsCts(QStringLiteral("RTS/CTS handshake: ([^.]*)\\."));
    for (const QString& n : names(fixed.match(body).captured(1)))
        speed[n.toStdString()] = 4800;
    for (auto g = group.globalMatch(menu.match(body).captured(1)); g.hasNext();) {
        const auto m = g.next();
        for (const QString& n : names(m.captured(1)))
            speed[n.toStdString()] = m.captured(2).toInt();
    }
    for (const QString& n : names(rtsCts.match(body).captured(1)))
        handshake[n.toStdString()] = true;

    for (const RadioModel& m : radiolink::radioModels()) {
        if (!isRadio(m))
            continue;
        const std::string name(m.name);
        ASSERT_TRUE(speed.contains(name)) << name << " is not in the panel's list of lines:\n" << body.toStdString();
        EXPECT_EQ(speed[name], m.line.maxBaud <= 4800 ? 4800 : m.line.maxBaud) << name;
        EXPECT_EQ(handshake[name], m.line.hardwareHandshake) << name << "'s RTS/CTS in the panel";
    }
}

// Over RFC 2217 Ravtune asks the serial server for 4800 8N2 whatever the configured
// speed, so that is the line the panel names; over raw TCP the server's own settings
// decide, and the panel names the configured line.
TEST(LineFacts, TheNoRadioPanelNamesTheLineTheNetworkPortUses)
{
    struct Case {
        const char* device;
        const char* line;
    };
    const Case cases[] = {
        {"rfc2217://127.0.0.1:7001", "4800 baud, 8 data bits, no parity, 2 stop bits (8N2)"},
        {"tcp://127.0.0.1:7002", "38400 baud, 8 data bits, no parity, 1 stop bit (8N1), RTS/CTS handshake"},
        {"/dev/ttyUSB0", "38400 baud, 8 data bits, no parity, 1 stop bit (8N1), RTS/CTS handshake"},
    };
    for (const Case& c : cases) {
        app::RadioWait wait;
        wait.portName = "COM1";
        wait.device = c.device;
        wait.speed = {.baud = 38400, .hardwareHandshake = true};
        const QString body = app::noRadioText(wait).body;
        EXPECT_TRUE(body.contains(QLatin1String(c.line))) << c.device << ":\n" << body.toStdString();
        if (QLatin1String(c.device).startsWith(QLatin1String("rfc2217"))) {
            EXPECT_FALSE(body.contains(QLatin1String("38400 baud, 8"))) << body.toStdString();
        }
    }
}
