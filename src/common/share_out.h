#pragma once

#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace quorvel {

// Runs work(i) for every i below count on up to `threads` threads, the caller's included, and
// returns when all are done. Threads that cannot be started only make it slower.
template <class Work>
void share_out(std::size_t count, unsigned threads, Work work) {
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            work(i);
        }
    };
    std::vector<std::jthread> helpers;
    for (unsigned t = 1; t < threads && t < count; ++t) {
        try {
            helpers.emplace_back(worker);
        } catch (const std::system_error&) {
            break;
        }
    }
    worker();
}

}  // namespace quorvel
