#pragma once

namespace app {

// Starts the program: application object, main window, message loop. Returns the exit code.
int runSkyloom(int& argc, char** argv);

} // namespace app
