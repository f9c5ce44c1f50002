#include "app/Program.h"

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    // The one argument a packager's tools ask every program; the window takes none.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("skyloom %s\n", SKYLOOM_VERSION);
        return 0;
    }
    return app::runSkyloom(argc, argv);
}
