/*
 * Runs the utility on real ports; the arguments after the program name go to run, whose result is
 * the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "portreset/hardware_port_io.h"
#include "portreset/port_reset.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    portreset::HardwarePortIo io;
    return portreset::run(args, io, std::cout, std::cerr);
}
