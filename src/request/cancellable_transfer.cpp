#include "request/cancellable_transfer.h"

#include <optional>

namespace quorvel {
namespace {

// On the send's worker thread, inside libcurl: a non-zero answer ends the transfer.
int on_progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const SendCancel*>(cancel)->requested() ? 1 : 0;
}

// A failure of the multi interface itself, reported the way curl_easy_perform reports it.
CURLcode multi_failure(CURLMcode code) {
    return code == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_BAD_FUNCTION_ARGUMENT;
}

// Lets libcurl do what it can without waiting; the transfer's code once it has ended.
std::optional<CURLcode> advance(CURLM* multi) {
    int running = 0;
    if (const CURLMcode performed = curl_multi_perform(multi, &running)) {
        return multi_failure(performed);
    }
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE) {
            return message->data.result;
        }
    }
    return std::nullopt;
}

}  // namespace

CURLcode run_cancellable_transfer(CURLM* multi, CURL* easy, const SendCancel* cancel) {
    if (cancel != nullptr) {
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, on_progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, cancel);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    }
    if (const CURLMcode added = curl_multi_add_handle(multi, easy)) {
        return multi_failure(added);
    }
    std::optional<CURLcode> result;
    while (!result) {
        result = advance(multi);
        if (!result && cancel != nullptr && cancel->requested()) {
            result = CURLE_ABORTED_BY_CALLBACK;
        }
        if (!result) {
            const auto wait = static_cast<int>(cancel_check_interval.count());
            if (const CURLMcode polled = curl_multi_poll(multi, nullptr, 0, wait, nullptr)) {
                result = multi_failure(polled);
            }
        }
    }
    curl_multi_remove_handle(multi, easy);
    return *result;
}

}  // namespace quorvel
