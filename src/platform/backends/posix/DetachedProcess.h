#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts a program the game does not wait for (the browser through xdg-open, the file manager
// showing a shared picture). The program is found on PATH and gets its arguments as a vector,
// never through a shell, so no character of an argument is ever read as a command. It runs
// detached from the game (a grandchild that init reaps), with no standard input, so it never
// lingers as a zombie or reads the game's terminal.
class DetachedProcess {
  public:
    // argv[0] is the program (a name looked up on PATH, or a path). Empty on success; else a
    // reason fit for the log ("xdg-open: not found on PATH", "...: Permission denied").
    static std::string Start(const std::vector<std::string>& argv);

    // The program's path: itself when it holds a '/', else the first executable of that name
    // in the folders of PATH; empty when there is none.
    static std::string FindProgram(const std::string& program);
};

}  // namespace platform
