#include "common/core_dumps.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace quorvel {
namespace {

TEST(CoreDumps, AReleaseBuildAllowsThemOnlyWithTheVariableSetToOne) {
    const struct {
        const char* value;
        bool release;
        bool allowed;
    } cases[] = {
        {nullptr, false, true}, {"0", false, true}, {nullptr, true, false}, {"1", true, true},
        {"0", true, false},     {"", true, false},  {"yes", true, false},   {" 1", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.release ? "release, " : "debug, ") +
                     (c.value != nullptr ? c.value : "(unset)"));
        EXPECT_EQ(core_dumps_allowed(c.release, c.value), c.allowed);
    }
}

// Whether a child process is still dumpable after `apply` ran in it (the test process keeps
// its own setting).
int dumpable_after(const std::function<Status()>& apply) {
    const pid_t child = ::fork();
    if (child == 0) {
        const Status applied = apply();
        ::_exit(applied ? ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) : 99);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

TEST(CoreDumps, AReleaseProcessIsNotDumpableUnlessTheVariableAllowsIt) {
    ASSERT_EQ(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 1);
    EXPECT_EQ(dumpable_after([] { return apply_core_dump_policy(true, nullptr); }), 0);
    EXPECT_EQ(dumpable_after([] { return apply_core_dump_policy(true, "1"); }), 1);
    EXPECT_EQ(dumpable_after([] { return apply_core_dump_policy(false, nullptr); }), 1);

    // This build's own policy, read from the environment at start.
#ifdef NDEBUG
    constexpr int release_dumpable = 0;
#else
    constexpr int release_dumpable = 1;
#endif
    EXPECT_EQ(dumpable_after([] {
                  ::unsetenv("QUORVEL_ALLOW_CORE_DUMPS");
                  return restrict_core_dumps();
              }),
              release_dumpable);
    EXPECT_EQ(dumpable_after([] {
                  ::setenv("QUORVEL_ALLOW_CORE_DUMPS", "1", 1);
                  return restrict_core_dumps();
              }),
              1);
}

}  // namespace
}  // namespace quorvel
