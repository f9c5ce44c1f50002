#pragma once

#include <benchmark/benchmark.h>

// The end of every benchmark program's main(): runs what the command line asks for, and refuses
// options it does not know rather than measuring something else.
inline int runBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
