#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <string>

#include "common/error.h"
#include "request/streamed_body.h"

namespace quorvel {

// The streamed body of one hop, attached to its handle: a MIME form whose file parts libcurl
// reads from disk as it sends them, or one file read in pieces through a read callback. Either
// way only a transfer buffer's worth of the body is in memory at a time. Lives until the hop's
// transfer has ended; on the send's worker thread.
class UploadSource {
  public:
    UploadSource() = default;
    ~UploadSource();
    UploadSource(const UploadSource&) = delete;
    UploadSource& operator=(const UploadSource&) = delete;

    // Sets the handle up to send `body` (nothing for an empty one). Fails when libcurl refuses
    // a part or the file cannot be opened, with the text the send fails with.
    [[nodiscard]] Status attach(CURL* easy, const StreamedBody& body);

  private:
    [[nodiscard]] Status attach_form(CURL* easy, const StreamedBody& body);
    [[nodiscard]] Status attach_file(CURL* easy, const std::string& path);
    static std::size_t read_file(char* buffer, std::size_t size, std::size_t count, void* self);

    curl_mime* mime_ = nullptr;
    int fd_ = -1;
};

}  // namespace quorvel
