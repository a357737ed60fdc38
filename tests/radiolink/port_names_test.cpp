/*
 * Tests how a port name such as "COM2" becomes a device path: a RAVTUNE_ environment variable
 * comes first, then the ports-section lookup, then a platform default that, for the names shown,
 * gives /dev/ttyS1 and /dev/ttyS3 for COM2 and COM4 and nothing for COM5 or ERRP.
 */
#include "radiolink/port_names.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace ravtune::radiolink;

TEST(PortNames, EnvironmentThenPortsSectionThenPlatformDefault)
{
    ::unsetenv("RAVTUNE_COM2");
    const PortsSectionLookup none;
    const PortsSectionLookup ports = [](std::string_view key) -> std::optional<std::string> {
        if (key == "COM2")
            return std::string("/dev/ttyUSB0");
        return std::nullopt;
    };
    EXPECT_EQ(deviceForPort("com2", none), "/dev/ttyS1") << "lower case is upper-cased";
    EXPECT_EQ(deviceForPort("COM2", ports), "/dev/ttyUSB0");
    ::setenv("RAVTUNE_COM2", "/dev/pts/7", 1);
    EXPECT_EQ(deviceForPort("COM2", ports), "/dev/pts/7");
    ::unsetenv("RAVTUNE_COM2");
    EXPECT_EQ(deviceForPort("COM4", none), "/dev/ttyS3");
    EXPECT_EQ(deviceForPort("ERRP", none), "") << "the missing-key default names no device";
    EXPECT_EQ(deviceForPort("COM5", none), "");
}
