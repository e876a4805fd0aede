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
    without_secrets.auth.password.clear();
    without_secrets.auth.token.clear();
    without_secrets.auth.value.clear();
    Result<std::string> kept =
        write_history_entry(without_secrets, JsonLayout::Compact, at_rest_secret_codec());
    if (!kept) {
        return std::unexpected(kept.error());
    }
    return Line{std::move(*kept) + "\n", std::move(text.error())};
}

// Appends one line to the open log, whole or not at all, with the file locked against other
// processes that append the same way. A last line left without its line feed (a writer killed
// mid-write, an old fragment) is ended first, so the new line is never glued onto it; the
// fragment then reads as one damaged line. A write that fails part-way (disk full) is cut
// back off, so it leaves no fragment of its own.
Status append_line(int fd, const Line& line) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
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

}  // namespace

fs::path history_log_path() {
    return data_folder_path() / "history.jsonl";
}

Status append_history_entry(const HistoryEntry& entry) {
    // Converted (and its secrets sealed) before the lock, so a slow key lookup blocks no one.
    Result<Line> line = compact_line(entry);
    if (!line) {
        return std::unexpected(line.error());
    }
    const fs::path path = history_log_path();

    const std::lock_guard lock(history_lock());
    if (Status folder = create_folder(path.parent_path()); !folder) {
        return folder;
    }
    Result<FileDescriptor> file = open_private_file(path, O_RDWR | O_APPEND | O_CREAT);
    if (!file) {
        return std::unexpected(file.error());
    }
    Status written = append_line(file->get(), *line);
    Status closed = file->close();
    if (!written) {
        return written;
    }
    if (!closed) {
        return closed;
    }
    if (line->dropped_secrets) {
        const std::string note =
            "history entry saved without its secrets: " + line->dropped_secrets->message + "\n";
        std::fputs(note.c_str(), stderr);
    }
    return {};
}

std::vector<HistoryEntry> read_history() {
    // The lists of earlier reads, freed by now but spread over the reader threads' heaps, go
    // back to the system first, so that reading again does not pile memory up.
    malloc_trim(0);
    int fd = -1;
    do {
        fd = ::open(history_log_path().c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return {};
    }
    const FileDescriptor file(fd);
    std::vector<HistoryEntry> entries =
        read_history_entries(fd, at_rest_secret_codec(), history_reader_threads());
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
