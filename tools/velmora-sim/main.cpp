// velmora-sim: plays a level file headless and prints what happened as JSON.
#include <iostream>
#include <string>
#include <vector>

#include "app/SimulatorCommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return SimulatorCommandLine::Run(args, std::cout, std::cerr);
}
