// What some tests need of the build they run in. The browser build's suites
// run under node: one process (no fork, so no death tests and no program run
// as a subprocess) and long double as IEEE binary128 instead of the x87
// 80-bit type. A test that needs one of these is skipped there, saying why.
#pragma once

#include <gtest/gtest.h>

#include <cfloat>

// The test compares with results only the x87 80-bit type gives.
#define SKIP_UNLESS_X87(why)                                                                       \
    if (LDBL_MANT_DIG != 64)                                                                       \
    GTEST_SKIP() << "needs x87 80-bit long double results (here a " << LDBL_MANT_DIG               \
                 << "-bit significand): " << why

#ifdef __EMSCRIPTEN__
// The test needs an operating-system behaviour node does not give.
#define SKIP_UNDER_NODE(why) GTEST_SKIP() << "not under node: " << why
#else
#define SKIP_UNDER_NODE(why) static_cast<void>(0)
#endif

#if !GTEST_HAS_DEATH_TEST
// A death test forks a child to watch the program end; node runs one
// process. The statement is compiled but never run.
#define EXPECT_EXIT(statement, predicate, regex)                                                   \
    if (true)                                                                                      \
        GTEST_SKIP() << "death test: node runs one process and cannot fork";                       \
    else                                                                                           \
        statement
#endif
