#pragma once

#include <cstddef>

namespace quorvel::json_detail {

// Asks the kernel to back a large buffer with huge pages where it can: a 50 MiB rewrite
// otherwise spends a good part of its time taking one page fault per 4 KiB. Only a hint.
void advise_huge_pages(void* buffer, std::size_t size);

}  // namespace quorvel::json_detail
