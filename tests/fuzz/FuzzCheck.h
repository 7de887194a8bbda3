#pragma once

#include <cstdlib>

// A broken promise of the code under test: the fuzzer records the input that broke it.
inline void Check(bool ok) {
    if (!ok)
        std::abort();
}
