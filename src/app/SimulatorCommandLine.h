#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// velmora-sim's command line:
//   velmora-sim --level FILE [--id N] [--fresh | --store FILE] [--progress N] [--script TEXT]
// Plays the script on the level, settles, and prints the report as one JSON object. A bad
// level file, an unknown hole, a bad command or a bad option prints one line on `err` and
// gives exit status 2.
class SimulatorCommandLine {
  public:
    static constexpr int kFailed = 2;

    // `args` without the program's name.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static std::string Usage();
};
