#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property found by a fuzz target: report it and abort so the input is kept.
#define QUORVEL_FUZZ_CHECK(condition)                                                          \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
