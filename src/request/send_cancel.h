#pragma once

#include <atomic>
#include <string_view>

namespace quorvel {

// The error text of a send stopped by its cancel flag, as the history entry records it.
inline constexpr std::string_view cancelled_error = "cancelled";

// One send's cancel flag, shared by the UI thread, which raises it, and the send's worker, which
// looks at it while it waits and from libcurl's transfer-progress callback. Raised once, never
// lowered. Both calls are safe from any thread.
class SendCancel {
  public:
    void request() noexcept { requested_.store(true, std::memory_order_relaxed); }
    [[nodiscard]] bool requested() const noexcept {
        return requested_.load(std::memory_order_relaxed);
    }

  private:
    std::atomic<bool> requested_{false};
};

}  // namespace quorvel
