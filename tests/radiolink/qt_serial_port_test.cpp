/*
 * Tests that QtSerialPort::open returns null and fills OpenError's reason for a missing device, an
 * empty name, a plain file and a device that is already held open.
 */
#include "radiolink/qt_serial_port.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <stdlib.h>
#include <unistd.h>

using namespace ravtune::radiolink;

TEST(QtSerialPortOpen, FailuresSayWhy)
{
    OpenError error;
    EXPECT_EQ(QtSerialPort::open("/dev/ravtune-no-such-port", &error), nullptr);
    EXPECT_NE(error.reason.find("No such device"), std::string::npos) << error.reason;

    EXPECT_EQ(QtSerialPort::open("", &error), nullptr);
    // An empty name only has to give some reason; no wording is required.
    EXPECT_FALSE(error.reason.empty());

    const ravtune::testsupport::ScratchDir scratch{"ravtune-not-a-tty"};
    const std::string path = scratch.file("plain");
    // The file is created empty, so the path exists but is not a terminal.
    std::ofstream(path) << "";
    // The reason is cleared so that a sentence left over from the empty-name case cannot satisfy
    // the check that follows.
    error.reason.clear();
    EXPECT_EQ(QtSerialPort::open(path, &error), nullptr) << "a plain file is no serial port";
    EXPECT_NE(error.reason.find(path), std::string::npos) << error.reason;
}

TEST(QtSerialPortOpen, PortInUseIsRefusedWithTheHint)
{
    // A pseudo-terminal stands in for a serial device another program holds.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string device = ::ptsname(master);
    OpenError error;
    auto first = QtSerialPort::open(device, &error);
    ASSERT_NE(first, nullptr) << error.reason;
    // The second open of the same device must be refused while first still holds it, and the
    // sentence must name both the device being in use and the dialout group.
    auto second = QtSerialPort::open(device, &error);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(error.reason.find("in use"), std::string::npos) << error.reason;
    EXPECT_NE(error.reason.find("dialout"), std::string::npos) << error.reason;
    // first is released before the master side is closed.
    first.reset();
    ::close(master);
}
