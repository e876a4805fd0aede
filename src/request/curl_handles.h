#pragma once

#include <curl/curl.h>

#include <cstring>
#include <memory>

#include "common/secret_wipe.h"

namespace quorvel {

// Owning handles for the libcurl objects of one send.
struct CurlEasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct CurlUrlCleanup {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlMultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
// Header lines may carry credentials (Authorization, an API key): wiped before they are freed.
struct CurlListCleanup {
    void operator()(curl_slist* list) const {
        for (curl_slist* item = list; item != nullptr; item = item->next) {
            wipe_bytes(item->data, std::strlen(item->data));
        }
        curl_slist_free_all(list);
    }
};

using CurlEasy = std::unique_ptr<CURL, CurlEasyCleanup>;
using CurlUrl = std::unique_ptr<CURLU, CurlUrlCleanup>;
using CurlMulti = std::unique_ptr<CURLM, CurlMultiCleanup>;
using CurlList = std::unique_ptr<curl_slist, CurlListCleanup>;

}  // namespace quorvel
