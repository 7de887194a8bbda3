// The least a C++ program costs to start and end: the baseline that bench/cli_runs.py sets
// lunisol-cal's whole runs against.
#include <cstdio>

int main() {
    std::puts("bare");
    return 0;
}
