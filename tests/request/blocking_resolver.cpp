// Replaces getaddrinfo in the program that links this file: libcurl's resolver thread calls the
// program's own definition first, which holds lookups of blocking_host and hands every other
// name to the C library's.
#include "blocking_resolver.h"

#include <dlfcn.h>
#include <netdb.h>

#include <condition_variable>
#include <cstring>
#include <mutex>

namespace quorvel::testing_support {
namespace {

struct Blocked {
    std::mutex lock;
    std::condition_variable changed;
    int held = 0;
    bool released = false;
};

Blocked& blocked() {
    static Blocked* state = new Blocked;  // never destroyed: a held lookup may outlive main
    return *state;
}

int hold_lookup() {
    Blocked& state = blocked();
    std::unique_lock guard(state.lock);
    ++state.held;
    state.changed.notify_all();
    state.changed.wait_for(guard, std::chrono::minutes(1), [&state] { return state.released; });
    --state.held;
    return EAI_NONAME;
}

}  // namespace

bool wait_for_blocked_lookup(std::chrono::milliseconds limit) {
    Blocked& state = blocked();
    std::unique_lock guard(state.lock);
    return state.changed.wait_for(guard, limit, [&state] { return state.held > 0; });
}

void release_blocked_lookups() {
    Blocked& state = blocked();
    const std::lock_guard guard(state.lock);
    state.released = true;
    state.changed.notify_all();
}

}  // namespace quorvel::testing_support

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints,
                           addrinfo** result) {
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto next = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node != nullptr && std::strcmp(node, quorvel::testing_support::blocking_host) == 0) {
        return quorvel::testing_support::hold_lookup();
    }
    return next(node, service, hints, result);
}
