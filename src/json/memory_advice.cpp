/*
 * Advises the kernel on the whole 2 MiB blocks inside a buffer of at least 8 MiB, and does nothing
 * where MADV_HUGEPAGE is not available.
 */
#include "json/memory_advice.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace quorvel::json_detail {

void advise_huge_pages(void* buffer, std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t huge_page = 2u << 20;
    if (size < 4 * huge_page) {
        return;
    }
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer);
    // The start rounds up and the end down: 10 MiB at address 3 MiB advises 4 to 12 MiB.
    const std::uintptr_t first = (begin + huge_page - 1) & ~(huge_page - 1);
    const std::uintptr_t last = (begin + size) & ~(huge_page - 1);
    if (last > first) {
        (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#else
    (void)buffer;
    (void)size;
#endif
}

}  // namespace quorvel::json_detail
