#pragma once

// Overwriting plaintext secrets the program is done with, so that they do not linger in freed
// memory (and from there in a swap file or a core dump).

#include <cstddef>
#include <string>

namespace quorvel {

// Sets `size` bytes at `data` to zero in a way the compiler cannot leave out.
void wipe_bytes(void* data, std::size_t size);

// Zeroes every byte the text has allocated (its whole capacity) and leaves it empty.
void wipe(std::string& text);

}  // namespace quorvel
