#include "common/detached_thread.h"

#include <atomic>
#include <system_error>
#include <thread>
#include <utility>

namespace quorvel {
namespace {

void start_system_thread(std::move_only_function<void()> work) {
    std::thread(std::move(work)).detach();
}

std::atomic<ThreadStart>& thread_start() {
    static std::atomic<ThreadStart> start{start_system_thread};
    return start;
}

}  // namespace

Status start_detached(std::move_only_function<void()> work) {
    try {
        thread_start().load()(std::move(work));
    } catch (const std::system_error& refused) {
        return std::unexpected(
            make_error("could not start a thread (" + refused.code().message() + ")"));
    }
    return {};
}

ThreadStart replace_thread_start(ThreadStart start) {
    return thread_start().exchange(start);
}

}  // namespace quorvel
