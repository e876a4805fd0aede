#pragma once

#include <cstddef>

#include "common/work_pool.h"

namespace quorvel {

// Runs work(i) for every i below count on up to `threads` threads, the caller's included, and
// returns when all are done. The caller always takes shares; the others come from the kept
// helpers (common/work_pool.h) that are idle at once, so busy or missing helpers only make it
// slower. work may run on several threads at once and must not throw: report failures in what
// it writes.
template <class Work>
void share_out(std::size_t count, unsigned threads, Work work) {
    if (threads <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            work(i);
        }
        return;
    }
    work_pool::run(
        count, threads - 1,
        {[](void* context, std::size_t i) noexcept { (*static_cast<Work*>(context))(i); }, &work});
}

}  // namespace quorvel
