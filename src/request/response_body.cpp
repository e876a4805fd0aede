#include "request/response_body.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace quorvel {
namespace {

constexpr std::uintptr_t huge_page_size = 2 * 1024 * 1024;

// Asks for huge pages over the whole huge pages inside the buffer. Only advice: where the
// system has none to give (or says no), the buffer works the same with ordinary pages.
void advise_huge_pages(char* data, std::size_t size) {
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + huge_page_size - 1) & ~(huge_page_size - 1);
    const std::uintptr_t last = (start + size) & ~(huge_page_size - 1);
    if (first < last) {
        static_cast<void>(madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE));
    }
}

}  // namespace

void ResponseBody::expect(std::size_t length) {
    if (length <= limit_ && length > bytes_.capacity()) {
        bytes_.reserve(length);
        if (length >= large_body_size) {
            advise_huge_pages(bytes_.data(), bytes_.capacity());
        }
        committed_ = bytes_.size();
    }
}

bool ResponseBody::append(std::string_view bytes) {
    if (bytes.size() > limit_ - bytes_.size()) {
        return false;
    }
    make_room(bytes.size());
    bytes_.append(bytes);
    return true;
}

void ResponseBody::make_room(std::size_t bytes) {
    const std::size_t needed = bytes_.size() + bytes;
    if (needed > bytes_.capacity()) {
        if (needed < large_body_size) {
            bytes_.reserve(needed);  // grows geometrically
            return;
        }
        // Address space up to the limit, plus the byte that tells an overlong body; the body
        // stays in place from here on. The memory is committed only where it is written.
        bytes_.reserve(std::max(needed, limit_ + 1));
        advise_huge_pages(bytes_.data(), bytes_.capacity());
        committed_ = bytes_.size();
    }
    if (bytes_.capacity() >= large_body_size && needed > committed_) {
        commit(std::min(bytes_.capacity(), needed + commit_step));
    }
}

void ResponseBody::commit(std::size_t end) {
    // Prefaulting a step at once costs one call where writing would fault on every page.
    // Kernels before 5.14 refuse the advice; the pages then fault in as they are written.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(bytes_.data() + committed_) & ~(page - 1);
    const auto last = reinterpret_cast<std::uintptr_t>(bytes_.data() + end);
    static_cast<void>(madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE));
    committed_ = end;
}

}  // namespace quorvel
