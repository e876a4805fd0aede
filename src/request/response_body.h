#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

// A response body as it arrives, kept in the very string it ends up in and bounded by a limit.
// A body of announced length gets one allocation of that size. A body of unknown length (one
// being decoded, or sent without a length) that grows past large_body_size is given room up
// to the limit at once, so it is never copied to grow again: the system commits pages only as
// the body fills them, in huge pages where it offers them, which spares most page faults.
class ResponseBody {
  public:
    // Bodies up to this size grow as strings do; the copies they cost stay small.
    static constexpr std::size_t large_body_size = 1024 * 1024;

    explicit ResponseBody(std::size_t limit) : limit_(limit) {}

    // Room for a body of the announced length in one allocation; nothing above the limit.
    void expect(std::size_t length);

    // Appends the bytes. False, with nothing appended, when the body would pass the limit.
    [[nodiscard]] bool append(std::string_view bytes);

    // Calls fill(out, room) to write up to room (at least 1) bytes at the end of the body;
    // fill returns how many it wrote. False when the body now holds more than the limit.
    template <typename Fill>
    [[nodiscard]] bool fill(Fill fill);

    [[nodiscard]] std::size_t size() const { return bytes_.size(); }
    // The body bytes; leaves this body empty.
    [[nodiscard]] std::string take() { return std::move(bytes_); }

  private:
    // Makes room for at least `bytes` more bytes after the body.
    void make_room(std::size_t bytes);
    // Has the system commit the pages of a large buffer up to end, from committed_ on.
    void commit(std::size_t end);

    // A large buffer's pages are committed this far ahead of what is about to be written.
    static constexpr std::size_t commit_step = 2 * 1024 * 1024;

    std::size_t limit_;
    std::string bytes_;
    std::size_t committed_ = 0;  // bytes from the start whose pages are committed
};

template <typename Fill>
bool ResponseBody::fill(Fill fill) {
    // Room for one byte past the limit tells a body that ends at the limit from a longer one.
    constexpr std::size_t least_room = 16 * 1024;
    const std::size_t size = bytes_.size();
    const std::size_t allowed = limit_ + 1 - size;
    make_room(std::min(least_room, allowed));
    const std::size_t room = std::min(bytes_.capacity() - size, allowed);
    bytes_.resize_and_overwrite(
        size + room, [&](char* data, std::size_t) { return size + fill(data + size, room); });
    return bytes_.size() <= limit_;
}

}  // namespace quorvel
