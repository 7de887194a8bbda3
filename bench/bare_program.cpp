// The least a C++ program costs to start and end: the baseline that bench/cli_runs.py sets
// lunisol-cal's whole runs against. It writes through the C++ library, so that it loads
// libstdc++ as lunisol-cal does.
#include <iostream>

int main() {
    std::cout << "bare\n";
    return 0;
}
