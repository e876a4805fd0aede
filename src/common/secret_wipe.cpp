#include "common/secret_wipe.h"

#include <cstring>

namespace quorvel {

void wipe_bytes(void* data, std::size_t size) {
    if (data != nullptr && size > 0) {
        ::explicit_bzero(data, size);
    }
}

void wipe(std::string& text) {
    // Bytes past the size, left from a longer earlier value, are wiped too; growing to the
    // capacity never reallocates.
    text.resize(text.capacity());
    wipe_bytes(text.data(), text.size());
    text.clear();
}

}  // namespace quorvel
