#include "Program.h"

int main(int argc, char* argv[]) {
    return runSkyloom(argc, argv);
}
