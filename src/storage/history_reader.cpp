#include "storage/history_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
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

    // The file offset where the line next() hands out next begins.
    [[nodiscard]] off_t next_line_start() const {
        return file_offset_ - static_cast<off_t>(end_ - start_);
    }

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

// A range of the file and the entries of the lines that begin in it (a line begins at offset 0
// and after every line feed, as long as that is still inside the file), in file order.
struct Range {
    off_t begin = 0;
    off_t end = 0;
    std::vector<HistoryEntry> entries;
    bool stopped = false;  // a read error ended the range: nothing after it is taken
};

void read_range(int fd, off_t size, std::size_t line_limit, const SecretCodec& secrets,
                Range& range) {
    // From the byte before the range, the first line read is the end of the line that began
    // earlier (or just its line feed), and the next is the range's first line. The last line
    // that begins in the range is read on past its end.
    auto reader =
        std::make_unique<LineReader>(fd, range.begin == 0 ? 0 : range.begin - 1, size, line_limit);
    if (range.begin != 0 && !reader->next()) {
        range.stopped = reader->failed();
        return;
    }
    HistoryEntry entry;
    while (reader->next_line_start() < range.end) {
        std::optional<std::string_view> text = reader->next();
        if (!text) {
            range.stopped = reader->failed();
            return;
        }
        if (read_line(*text, secrets, entry) == LineOutcome::Entry) {
            range.entries.push_back(std::move(entry));
        }
    }
}

// Each range is parsed on its own into a list of its own, in one pass over the file; the lists
// are then joined in file order.
std::vector<HistoryEntry> read_in_parallel(int fd, off_t size, std::size_t line_limit,
                                           const SecretCodec& secrets, unsigned threads) {
    std::vector<Range> ranges(static_cast<std::size_t>((size + range_size - 1) / range_size));
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        ranges[i].begin = static_cast<off_t>(i) * range_size;
        ranges[i].end = std::min<off_t>(size, ranges[i].begin + range_size);
    }
    share_out(ranges.size(), threads,
              [&](std::size_t i) { read_range(fd, size, line_limit, secrets, ranges[i]); });

    std::size_t total = 0;
    for (const Range& range : ranges) {
        total += range.entries.size();
        if (range.stopped) {
            break;
        }
    }
    std::vector<HistoryEntry> entries;
    entries.reserve(total);
    for (Range& range : ranges) {
        std::ranges::move(range.entries, std::back_inserter(entries));
        std::vector<HistoryEntry>().swap(range.entries);
        if (range.stopped) {
            break;
        }
    }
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
            return read_in_parallel(fd, size, line_limit, secrets, threads);
        }
    }
    return read_in_one_pass(fd, limit, line_limit, secrets);
}

}  // namespace quorvel
