#include "storage/history_log.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

#include "common/secret_wipe.h"
#include "records/record_json.h"
#include "secrets/at_rest_codec.h"
#include "storage/data_folder.h"
#include "storage/history_reader.h"
#include "storage/posix_file.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Guards writing and deleting the log within this process; it protects nothing in memory.
std::mutex& history_lock() {
    static std::mutex lock;
    return lock;
}

// The entry's compact JSON line with its line feed. When its secrets cannot be sealed, the
// line holds them empty (never in the clear), so the entry is still kept; why is returned.
struct Line {
    std::string text;
    std::optional<Error> dropped_secrets;
};

Result<Line> compact_line(const HistoryEntry& entry) {
    Result<std::string> text =
        write_history_entry(entry, JsonLayout::Compact, at_rest_secret_codec());
    if (text) {
        return Line{std::move(*text) + "\n", std::nullopt};
    }
    HistoryEntry without_secrets = entry;
    wipe(without_secrets.auth.password);
    wipe(without_secrets.auth.token);
    wipe(without_secrets.auth.value);
    Result<std::string> kept =
        write_history_entry(without_secrets, JsonLayout::Compact, at_rest_secret_codec());
    if (!kept) {
        return std::unexpected(kept.error());
    }
    return Line{std::move(*kept) + "\n", std::move(text.error())};
}

// The log at its path, opened (created for appending when `create`) and locked with flock
// `lock` as it stands once the lock is held: a log that a clear in another instance replaced
// meanwhile is opened again, so nothing is read from or appended to a file that no longer has
// the name. Only a regular file is taken, opened without blocking. Empty when there is no log
// to read. Fails with the OS error or "{path} is not a regular file".
Result<std::optional<FileDescriptor>> open_locked_log(const fs::path& path, bool create, int lock) {
    for (;;) {
        Result<std::optional<FileDescriptor>> file =
            create ? Result<std::optional<FileDescriptor>>(
                         open_private_file(path, O_RDWR | O_APPEND | O_CREAT))
                   : open_data_file(path);
        if (!file || !*file) {
            return file;
        }
        const int fd = (*file)->get();
        // A file system without locks still gets its lines; only the guard is lost.
        while (::flock(fd, lock) != 0 && errno == EINTR) {
        }
        struct stat held {};
        if (::fstat(fd, &held) != 0) {
            return std::unexpected(os_error(errno));
        }
        struct stat named {};
        if (::stat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino) {
            return file;
        }
    }
}

// The bytes of the open file in [from, to); fewer when the file is shorter.
Result<std::string> read_range(int fd, std::uint64_t from, std::uint64_t to) {
    std::string bytes(static_cast<std::size_t>(to - from), '\0');
    std::size_t size = 0;
    while (size < bytes.size()) {
        const ssize_t n =
            ::pread(fd, bytes.data() + size, bytes.size() - size, static_cast<off_t>(from + size));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::unexpected(os_error(errno));
        }
        if (n == 0) {
            break;
        }
        size += static_cast<std::size_t>(n);
    }
    bytes.resize(size);
    return bytes;
}

// The first and last few KiB before `end` tell a log apart from a later one that got the same
// inode number: its first line has another time, and so on.
Result<std::uint64_t> digest_of(int fd, std::uint64_t end) {
    constexpr std::uint64_t part = 4096;
    Result<std::string> head = read_range(fd, 0, std::min(part, end));
    Result<std::string> tail = read_range(fd, end - std::min(part, end), end);
    if (!head || !tail) {
        return std::unexpected(head ? tail.error() : head.error());
    }
    return std::hash<std::string>{}(*head + *tail);
}

// The log's mark at its current end.
Result<HistoryMark> mark_of(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return std::unexpected(os_error(errno));
    }
    const auto end = static_cast<std::uint64_t>(st.st_size);
    Result<std::uint64_t> digest = digest_of(fd, end);
    if (!digest) {
        return std::unexpected(digest.error());
    }
    return HistoryMark{.device = static_cast<std::uint64_t>(st.st_dev),
                       .inode = static_cast<std::uint64_t>(st.st_ino),
                       .end = end,
                       .digest = *digest};
}

// Appends one line to the open, locked log, whole or not at all. A last line left without its
// line feed (a writer killed mid-write, an old fragment) is ended first, so the new line is
// never glued onto it; the fragment then reads as one damaged line. A write that fails
// part-way (disk full) is cut back off, so it leaves no fragment of its own.
Status append_line(int fd, const Line& line) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return std::unexpected(os_error(errno));
    }
    const off_t start = st.st_size;
    char last = '\n';
    if (start > 0) {
        ssize_t n = 0;
        do {
            n = ::pread(fd, &last, 1, start - 1);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            return std::unexpected(os_error(errno));
        }
    }
    // One write of the whole text: O_APPEND places it at the end in one step, so lines of
    // other threads and of processes that do not lock never interleave with it.
    Status written = last == '\n' ? write_all(fd, line.text) : write_all(fd, "\n" + line.text);
    if (!written) {
        while (::ftruncate(fd, start) != 0 && errno == EINTR) {
        }
    }
    return written;
}

// Makes `kept` the whole log by writing it, flushed, to a sibling renamed over the log, so a
// crash leaves the old log or the new one. Returns the new log's mark at its start.
Result<HistoryMark> replace_log(const fs::path& path, std::string_view kept) {
    const fs::path temporary = path.string() + ".tmp";
    Result<FileDescriptor> out = open_private_file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
    if (!out) {
        return std::unexpected(out.error());
    }
    Result<HistoryMark> mark = mark_of(out->get());
    Status written = mark ? write_all(out->get(), kept) : Status(std::unexpected(mark.error()));
    if (written && ::fsync(out->get()) != 0) {
        written = std::unexpected(os_error(errno));
    }
    Status closed = out->close();
    if (written && !closed) {
        written = closed;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        written = std::unexpected(os_error(errno));
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return std::unexpected(written.error());
    }
    if (Status synced = sync_folder(path.parent_path()); !synced) {
        return std::unexpected(synced.error());
    }
    return HistoryMark{.device = mark->device, .inode = mark->inode};
}

}  // namespace

fs::path history_log_path() {
    return data_folder_path() / "history.jsonl";
}

Status append_history_entry(const HistoryEntry& entry) {
    Result<HistoryLinePlace> placed = append_placed_history_entry(entry);
    return placed ? Status{} : Status(std::unexpected(placed.error()));
}

Result<HistoryLinePlace> append_placed_history_entry(const HistoryEntry& entry) {
    // Converted (and its secrets sealed) before the lock, so a slow key lookup blocks no one.
    Result<Line> line = compact_line(entry);
    if (!line) {
        return std::unexpected(line.error());
    }
    const fs::path path = history_log_path();

    const std::lock_guard lock(history_lock());
    if (Status folder = create_folder(path.parent_path()); !folder) {
        return std::unexpected(folder.error());
    }
    Result<std::optional<FileDescriptor>> file = open_locked_log(path, true, LOCK_EX);
    if (!file) {
        return std::unexpected(file.error());
    }
    const int fd = (*file)->get();
    struct stat start {};
    if (::fstat(fd, &start) != 0) {
        return std::unexpected(os_error(errno));
    }
    Status written = append_line(fd, *line);
    // Taken under the lock, so that no other line of this process lies between the two marks.
    Result<HistoryMark> after = written ? mark_of(fd) : Result<HistoryMark>(HistoryMark{});
    Status closed = (*file)->close();
    if (!written) {
        return std::unexpected(written.error());
    }
    if (!closed) {
        return std::unexpected(closed.error());
    }
    if (line->dropped_secrets) {
        const std::string note =
            "history entry saved without its secrets: " + line->dropped_secrets->message + "\n";
        std::fputs(note.c_str(), stderr);
    }
    // The line is in the log either way; without its end it is only known to be new.
    return HistoryLinePlace{.before = {.device = static_cast<std::uint64_t>(start.st_dev),
                                       .inode = static_cast<std::uint64_t>(start.st_ino),
                                       .end = static_cast<std::uint64_t>(start.st_size)},
                            .after = after.value_or(HistoryMark{})};
}

std::vector<HistoryEntry> read_history() {
    return read_history_snapshot().entries;
}

HistorySnapshot read_history_snapshot() {
    // The lists of earlier reads, freed by now but spread over the reader threads' heaps, go
    // back to the system first, so that reading again does not pile memory up.
    malloc_trim(0);
    const fs::path path = history_log_path();
    Result<std::optional<FileDescriptor>> file = open_locked_log(path, false, LOCK_SH);
    if (!file) {
        const std::string line = read_failure(path, file.error()).message + "\n";
        std::fputs(line.c_str(), stderr);
        return {};
    }
    if (!*file) {
        return {};
    }
    const int fd = (*file)->get();
    Result<HistoryMark> mark = mark_of(fd);
    if (!mark) {
        return {};
    }
    // Every line before the mark is whole now; appenders need not wait for the parse.
    ::flock(fd, LOCK_UN);
    HistorySnapshot snapshot{.entries = read_history_entries(fd, at_rest_secret_codec(),
                                                             history_reader_threads(), mark->end),
                             .end = *mark};
    std::ranges::reverse(snapshot.entries);
    return snapshot;
}

Result<HistoryMark> clear_history(const HistoryMark& seen) {
    const fs::path path = history_log_path();
    const std::lock_guard lock(history_lock());
    Result<std::optional<FileDescriptor>> file = open_locked_log(path, false, LOCK_EX);
    if (!file) {
        return std::unexpected(file.error());
    }
    if (!*file) {
        // A plain file standing where the folder should be is a fault, not an empty history.
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 && errno == ENOTDIR) {
            return std::unexpected(os_error(ENOTDIR));
        }
        return HistoryMark{};
    }
    const int fd = (*file)->get();
    Result<HistoryMark> now = mark_of(fd);
    if (!now) {
        return now;
    }
    bool same_log = seen.device == now->device && seen.inode == now->inode &&
                    seen.end <= now->end && seen.end > 0;
    if (same_log) {
        Result<std::uint64_t> digest = digest_of(fd, seen.end);
        if (!digest) {
            return std::unexpected(digest.error());
        }
        same_log = *digest == seen.digest;
    }
    if (!same_log) {
        // Nothing the caller has seen is in this log.
        return HistoryMark{.device = now->device, .inode = now->inode};
    }
    const std::uint64_t keep_from = seen.end;
    Result<std::string> kept = read_range(fd, keep_from, now->end);
    if (!kept) {
        return std::unexpected(kept.error());
    }
    // A line appended after an unterminated last line begins with the feed that ended it.
    if (kept->starts_with('\n')) {
        kept->erase(0, 1);
    }
    if (!kept->empty()) {
        return replace_log(path, *kept);
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return std::unexpected(os_error(errno));
    }
    return HistoryMark{};
}

}  // namespace quorvel
