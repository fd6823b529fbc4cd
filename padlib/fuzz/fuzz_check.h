// A failed property stops the fuzzer with a report.
#pragma once

#include <cstdio>
#include <cstdlib>

// Wrapped in do/while(0) so that FUZZ_CHECK(x); acts as one statement, even as an if body before
// an else; abort() ends the run as a crash right after the file:line report.
#define FUZZ_CHECK(cond)                                                        \
    do {                                                                        \
        if (!(cond)) {                                                          \
            std::fprintf(stderr, "%s:%d: %s failed\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                       \
        }                                                                       \
    } while (0)
