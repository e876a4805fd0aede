#include "storage/history_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/share_out.h"
#include "common/unicode_text.h"
#include "common/utf8.h"
#include "common/work_pool.h"
#include "records/record_json.h"

namespace quorvel {
namespace {

constexpr std::size_t read_buffer_size = 8 * 1024;
// Below this size one pass is quick enough; above it the lines are shared out among threads.
constexpr off_t parallel_threshold = 4 * 1024 * 1024;
// Each thread takes ranges of about this size in turn, so uneven lines still balance.
constexpr off_t range_size = 2 * 1024 * 1024;
constexpr unsigned max_threads = 8;

// Stop marks where a read error ended a range: nothing from there on is taken.
enum class LineOutcome : unsigned char { Skipped, Entry, Stop };

// A quick answer for the common case; anything else goes through the full White_Space test.
bool is_blank_line(std::string_view line) {
    if (line.empty()) {
        return true;
    }
    const auto first = static_cast<unsigned char>(line.front());
    if (first < 0x80 && first != ' ' && (first < '\t' || first > '\r')) {
        return false;
    }
    return is_blank(line);
}

LineOutcome read_line(std::string_view line, const SecretCodec& secrets, HistoryEntry& out) {
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    // A damaged line hides only itself, whatever the damage: one stray byte must not hide
    // every later entry (nor let Clear history delete entries the user never saw).
    if (!is_valid_utf8(line)) {
        return LineOutcome::Skipped;
    }
    if (is_blank_line(line)) {
        return LineOutcome::Skipped;
    }
    Result<HistoryEntry> entry = read_history_entry(line, secrets);
    if (!entry) {
        return LineOutcome::Skipped;
    }
    out = std::move(*entry);
    return LineOutcome::Entry;
}

// Reads lines from a byte offset up to an end offset through a fixed buffer with pread, so
// several readers can share one descriptor. A line is handed out as a view valid until the
// next call; lines longer than the buffer are gathered in a string of their own, up to the
// line limit: a longer line is handed out empty, so it reads as blank and takes no memory.
class LineReader {
  public:
    LineReader(int fd, off_t start, off_t end, std::size_t line_limit)
        : fd_(fd), file_offset_(start), file_end_(end), line_limit_(line_limit) {}

    // True when reading ended with an input/output error rather than at the end of the file.
    [[nodiscard]] bool failed() const { return failed_; }

    // The next line without its line feed; empty at the end of the file or on a read error.
    std::optional<std::string_view> next() {
        for (;;) {
            if (start_ < end_) {
                const char* begin = buffer_ + start_;
                const void* feed = std::memchr(begin, '\n', end_ - start_);
                if (feed != nullptr) {
                    const auto length =
                        static_cast<std::size_t>(static_cast<const char*>(feed) - begin);
                    start_ += length + 1;
                    if (long_line_.empty() && !too_long_) {
                        return length <= line_limit_ ? std::string_view(begin, length)
                                                     : std::string_view();
                    }
                    gather(begin, length);
                    return take_long_line();
                }
                gather(begin, end_ - start_);
            }
            start_ = end_ = 0;
            if (!fill()) {
                return (long_line_.empty() && !too_long_) || failed_
                           ? std::nullopt
                           : std::optional(take_long_line());
            }
        }
    }

  private:
    bool fill() {
        if (file_offset_ >= file_end_) {
            return false;
        }
        const auto want =
            static_cast<std::size_t>(std::min<off_t>(sizeof buffer_, file_end_ - file_offset_));
        ssize_t n = 0;
        do {
            n = ::pread(fd_, buffer_, want, file_offset_);
        } while (n < 0 && errno == EINTR);
        failed_ = n < 0;
        if (n <= 0) {
            return false;
        }
        file_offset_ += n;
        end_ = static_cast<std::size_t>(n);
        return true;
    }

    void gather(const char* bytes, std::size_t size) {
        if (too_long_ || long_line_.size() + size > line_limit_) {
            too_long_ = true;
            std::string().swap(long_line_);
            return;
        }
        long_line_.append(bytes, size);
    }

    std::string_view take_long_line() {
        taken_.swap(long_line_);
        long_line_.clear();
        if (too_long_) {
            too_long_ = false;
            taken_.clear();
        }
        return taken_;
    }

    int fd_;
    off_t file_offset_;
    off_t file_end_;
    std::size_t line_limit_;
    char buffer_[read_buffer_size];
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool failed_ = false;
    bool too_long_ = false;  // the line being gathered is past the limit and dropped
    std::string long_line_;
    std::string taken_;
};

std::vector<HistoryEntry> read_in_one_pass(int fd, off_t end, std::size_t line_limit,
                                           const SecretCodec& secrets) {
    std::vector<HistoryEntry> entries;
    auto reader = std::make_unique<LineReader>(fd, 0, end, line_limit);
    HistoryEntry entry;
    while (std::optional<std::string_view> line = reader->next()) {
        if (read_line(*line, secrets, entry) == LineOutcome::Entry) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

// The lines of the file are numbered by where they begin: a line begins at offset 0 and after
// every line feed, as long as that is still inside the file.
struct Range {
    off_t begin = 0;
    off_t end = 0;
    std::size_t first_line = 0;  // number of the first line beginning in the range
    std::size_t lines = 0;
};

// Counts the lines beginning in [begin, end): the line feeds at [begin - 1, end - 1), plus the
// line at offset 0. Empty on a read error.
std::optional<std::size_t> count_line_starts(int fd, off_t begin, off_t end) {
    std::size_t lines = begin == 0 ? 1 : 0;
    char buffer[64 * 1024];
    for (off_t at = begin == 0 ? 0 : begin - 1; at < end - 1;) {
        const auto want = static_cast<std::size_t>(std::min<off_t>(sizeof buffer, end - 1 - at));
        const ssize_t n = ::pread(fd, buffer, want, at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return std::nullopt;
        }
        lines += static_cast<std::size_t>(std::count(buffer, buffer + n, '\n'));
        at += n;
    }
    return lines;
}

std::optional<std::vector<HistoryEntry>> read_in_parallel(int fd, off_t size,
                                                          std::size_t line_limit,
                                                          const SecretCodec& secrets,
                                                          unsigned threads) {
    std::vector<Range> ranges(static_cast<std::size_t>((size + range_size - 1) / range_size));
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        ranges[i].begin = static_cast<off_t>(i) * range_size;
        ranges[i].end = std::min<off_t>(size, ranges[i].begin + range_size);
    }
    std::atomic<bool> count_failed{false};
    share_out(ranges.size(), threads, [&](std::size_t i) {
        std::optional<std::size_t> lines = count_line_starts(fd, ranges[i].begin, ranges[i].end);
        lines ? void(ranges[i].lines = *lines) : count_failed.store(true);
    });
    if (count_failed) {
        return std::nullopt;
    }
    std::size_t total = 0;
    for (Range& range : ranges) {
        range.first_line = total;
        total += range.lines;
    }

    // One slot per line, filled in place, so the entries need no copy and no spare capacity.
    std::vector<HistoryEntry> entries(total);
    std::vector<LineOutcome> outcomes(total, LineOutcome::Skipped);
    share_out(ranges.size(), threads, [&](std::size_t i) {
        const Range& range = ranges[i];
        if (range.lines == 0) {
            return;
        }
        // From the byte before the range, the first line read is the end of the line that
        // began earlier (or just its line feed), and the next is the range's first line.
        auto reader = std::make_unique<LineReader>(fd, range.begin == 0 ? 0 : range.begin - 1, size,
                                                   line_limit);
        if (range.begin != 0) {
            (void)reader->next();
        }
        for (std::size_t line = range.first_line; line < range.first_line + range.lines; ++line) {
            std::optional<std::string_view> text = reader->next();
            if (!text) {
                outcomes[line] = reader->failed() ? LineOutcome::Stop : LineOutcome::Skipped;
                break;
            }
            outcomes[line] = read_line(*text, secrets, entries[line]);
        }
    });

    std::size_t kept = 0;
    for (std::size_t line = 0; line < total; ++line) {
        if (outcomes[line] == LineOutcome::Stop) {
            break;
        }
        if (outcomes[line] == LineOutcome::Entry) {
            if (kept != line) {
                entries[kept] = std::move(entries[line]);
            }
            ++kept;
        }
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
    return entries;
}

}  // namespace

unsigned history_reader_threads() {
    return std::clamp(allowed_cores(), 1u, max_threads);
}

std::vector<HistoryEntry> read_history_entries(int fd, const SecretCodec& secrets, unsigned threads,
                                               std::uint64_t end, std::size_t line_limit) {
    const off_t limit = static_cast<off_t>(std::min<std::uint64_t>(
        end, static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())));
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && threads > 1) {
        const off_t size = std::min(st.st_size, limit);
        if (size >= parallel_threshold) {
            if (std::optional<std::vector<HistoryEntry>> entries =
                    read_in_parallel(fd, size, line_limit, secrets, threads)) {
                return std::move(*entries);
            }
        }
    }
    return read_in_one_pass(fd, limit, line_limit, secrets);
}

}  // namespace quorvel
