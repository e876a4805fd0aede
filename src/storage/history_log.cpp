#include "storage/history_log.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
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
