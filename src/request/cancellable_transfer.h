#pragma once

#include <curl/curl.h>

#include <chrono>

#include "request/send_cancel.h"

namespace quorvel {

// The longest a transfer waits on its sockets (or on libcurl's resolver thread) before it looks
// at its cancel flag again: libcurl calls its progress callback only about once a second while
// nothing moves, so this bounds how late a cancel is seen while resolving, connecting or waiting.
inline constexpr std::chrono::milliseconds cancel_check_interval{20};

// Runs the transfer `easy` is set up for on `multi`, which keeps the send's connections between
// its hops, until it ends or `cancel` (optional) is raised. Returns the transfer's code as
// curl_easy_perform would, CURLE_ABORTED_BY_CALLBACK once cancelled. The handle leaves `multi`
// before the call returns, so a cancelled transfer's connection is not kept for reuse.
[[nodiscard]] CURLcode run_cancellable_transfer(CURLM* multi, CURL* easy, const SendCancel* cancel);

}  // namespace quorvel
