#include "storage/history_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include "common/unicode_text.h"
#include "common/utf8.h"
#include "records/record_json.h"
#include "secrets/at_rest_codec.h"
#include "storage/data_folder.h"
#include "storage/posix_file.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t read_buffer_size = 8 * 1024;

// Guards writing and deleting the log within this process; it protects nothing in memory.
std::mutex& history_lock() {
    static std::mutex lock;
    return lock;
}

// A quick answer for the common case; anything else goes through the full White_Space test.
bool is_blank_line(std::string_view line) {
    if (line.empty()) {
        return true;
    }
    const unsigned char first = static_cast<unsigned char>(line.front());
    if (first < 0x80 && first != ' ' && (first < '\t' || first > '\r')) {
        return false;
    }
    return is_blank(line);
}

// Reads lines through a fixed buffer; a line is handed out as a view that stays valid until
// the next call. Lines longer than the buffer are gathered in a separate string.
class LineReader {
  public:
    explicit LineReader(int fd) : fd_(fd) {}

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
                    if (long_line_.empty()) {
                        return std::string_view(begin, length);
                    }
                    long_line_.append(begin, length);
                    return take_long_line();
                }
                long_line_.append(begin, end_ - start_);
            }
            start_ = end_ = 0;
            if (!fill()) {
                return long_line_.empty() || failed_ ? std::nullopt
                                                     : std::optional(take_long_line());
            }
        }
    }

  private:
    bool fill() {
        ssize_t n = 0;
        do {
            n = ::read(fd_, buffer_, sizeof buffer_);
        } while (n < 0 && errno == EINTR);
        failed_ = n < 0;
        if (n <= 0) {
            return false;
        }
        end_ = static_cast<std::size_t>(n);
        return true;
    }

    std::string_view take_long_line() {
        taken_.swap(long_line_);
        long_line_.clear();
        return taken_;
    }

    int fd_;
    char buffer_[read_buffer_size];
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool failed_ = false;
    std::string long_line_;
    std::string taken_;
};

}  // namespace

fs::path history_log_path() {
    return data_folder_path() / "history.jsonl";
}

Status append_history_entry(const HistoryEntry& entry) {
    // Converted (and its secrets sealed) before the lock, so a slow key lookup blocks no one.
    Result<std::string> line =
        write_history_entry(entry, JsonLayout::Compact, at_rest_secret_codec());
    if (!line) {
        return std::unexpected(line.error());
    }
    line->push_back('\n');
    const fs::path path = history_log_path();

    const std::lock_guard lock(history_lock());
    if (Status folder = create_folder(path.parent_path()); !folder) {
        return folder;
    }
    Result<FileDescriptor> file = open_file(path, O_WRONLY | O_APPEND | O_CREAT);
    if (!file) {
        return std::unexpected(file.error());
    }
    // One write of the whole line: O_APPEND places it at the end in one step, so lines of
    // other threads and of other processes appending to the same log never interleave.
    Status written = write_all(file->get(), *line);
    Status closed = file->close();
    return written ? closed : written;
}

std::vector<HistoryEntry> read_history() {
    std::vector<HistoryEntry> entries;
    int fd = -1;
    do {
        fd = ::open(history_log_path().c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return entries;
    }
    const FileDescriptor file(fd);
    const SecretCodec& secrets = at_rest_secret_codec();
    auto reader = std::make_unique<LineReader>(fd);
    while (std::optional<std::string_view> line = reader->next()) {
        if (line->ends_with('\r')) {
            line->remove_suffix(1);
        }
        if (!is_valid_utf8(*line)) {
            break;
        }
        if (is_blank_line(*line)) {
            continue;
        }
        if (Result<HistoryEntry> entry = read_history_entry(*line, secrets)) {
            entries.push_back(std::move(*entry));
        }
    }
    std::ranges::reverse(entries);
    return entries;
}

Status clear_history() {
    const fs::path path = history_log_path();
    const std::lock_guard lock(history_lock());
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return std::unexpected(os_error(errno));
    }
    return {};
}

}  // namespace quorvel
