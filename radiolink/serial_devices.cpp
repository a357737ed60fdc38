/*
 * Lists the serial ports Qt reports, names each by the by-id link that resolves to the same device
 * node (or by the node itself when none does), and sorts them by that name; deviceLabel turns one
 * entry into the text shown for it.
 */
#include "radiolink/serial_devices.h"

#include <QSerialPortInfo>

#include <algorithm>
#include <filesystem>
#include <map>

namespace ravtune::radiolink {

std::vector<SerialDevice> serialDevices(const std::string& byIdDir)
{
    namespace fs = std::filesystem;
    // Which by-id link points at which device node.
    std::map<std::string, std::string> byId;
    // A missing or unreadable directory sets ec and ends the scan, so every port keeps its device
    // node as path.
    std::error_code ec;
    for (fs::directory_iterator it(byIdDir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        const fs::path target = fs::canonical(it->path(), e2);
        // Keyed by the resolved node; when two links resolve to one node, emplace keeps the first
        // one met.
        if (!e2)
            byId.emplace(target.string(), it->path().string());
    }
    std::vector<SerialDevice> out;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialDevice d;
        d.device = info.systemLocation().toStdString();
        d.description = info.description().toStdString();
        std::error_code e2;
        const fs::path real = fs::canonical(d.device, e2);
        const auto link = byId.find(e2 ? d.device : real.string());
        d.path = link != byId.end() ? link->second : d.device;
        out.push_back(std::move(d));
    }
    std::sort(out.begin(), out.end(), [](const SerialDevice& a, const SerialDevice& b) { return a.path < b.path; });
    return out;
}

std::string deviceLabel(const SerialDevice& device)
{
    std::string extra = device.description;
    if (device.path != device.device)
        extra += (extra.empty() ? "" : ", ") + device.device;
    return extra.empty() ? device.path : device.path + " (" + extra + ")";
}

}  // namespace ravtune::radiolink
