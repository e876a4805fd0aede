#include "request/upload_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvel {
namespace {

Error curl_refusal(CURLcode code) {
    return make_error("other: " + std::string(curl_easy_strerror(code)));
}

// The name a file part carries in its Content-Disposition: the last piece of its path.
std::string file_name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

UploadSource::~UploadSource() {
    curl_mime_free(mime_);
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

Status UploadSource::attach(CURL* easy, const StreamedBody& body) {
    switch (body.kind) {
        case StreamedBody::Kind::None:
            return {};
        case StreamedBody::Kind::Multipart:
            return attach_form(easy, body);
        case StreamedBody::Kind::File:
            return attach_file(easy, body.file);
    }
    return {};
}

// libcurl makes the boundary, frames every part and declares the form's length.
Status UploadSource::attach_form(CURL* easy, const StreamedBody& body) {
    mime_ = curl_mime_init(easy);
    if (mime_ == nullptr) {
        return std::unexpected(curl_refusal(CURLE_OUT_OF_MEMORY));
    }
    for (const OutgoingPart& part : body.parts) {
        curl_mimepart* added = curl_mime_addpart(mime_);
        if (added == nullptr) {
            return std::unexpected(curl_refusal(CURLE_OUT_OF_MEMORY));
        }
        CURLcode code = curl_mime_name(added, part.name.c_str());
        if (code == CURLE_OK && part.file.empty()) {
            code = curl_mime_data(added, part.value.data(), part.value.size());
        }
        if (code == CURLE_OK && !part.file.empty()) {
            code = curl_mime_filedata(added, part.file.c_str());
        }
        if (code == CURLE_OK && !part.file.empty()) {
            code = curl_mime_filename(added, file_name_of(part.file).c_str());
        }
        const std::string type = part.content_type.empty() && !part.file.empty()
                                     ? std::string(content_type_for_file(part.file))
                                     : part.content_type;
        if (code == CURLE_OK && !type.empty()) {
            code = curl_mime_type(added, type.c_str());
        }
        if (code != CURLE_OK) {
            return std::unexpected(code == CURLE_READ_ERROR
                                       ? make_error("cannot read file " + part.file)
                                       : curl_refusal(code));
        }
    }
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime_);
    return {};
}

// A POST of known length whose bytes come from the read callback; the method sent is still the
// one the request names (CURLOPT_CUSTOMREQUEST).
Status UploadSource::attach_file(CURL* easy, const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        return std::unexpected(
            make_error("cannot read file " + path + ": " + std::strerror(errno)));
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        return std::unexpected(
            make_error("cannot read file " + path + ": " + std::strerror(errno)));
    }
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(info.st_size));
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, read_file);
    curl_easy_setopt(easy, CURLOPT_READDATA, this);
    return {};
}

// Inside libcurl on the worker thread: the next bytes of the file, 0 at its end.
std::size_t UploadSource::read_file(char* buffer, std::size_t size, std::size_t count, void* self) {
    const int fd = static_cast<UploadSource*>(self)->fd_;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size * count);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            return CURL_READFUNC_ABORT;
        }
    }
}

}  // namespace quorvel
