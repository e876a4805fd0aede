// Runs on a small tmpfs of its own: run_in_small_tmpfs.sh mounts it in a private mount
// namespace and names it in QUORVEL_TEST_TMPFS.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "secrets/test_folders.h"
#include "storage/history_log.h"
#include "storage/saved_file.h"
#include "storage_test_support.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing_support::file_bytes;

HistoryEntry entry(std::string url, std::size_t body = 0) {
    HistoryEntry e;
    e.timestamp = 1;
    e.method = "GET";
    e.url = std::move(url);
    e.body = std::string(body, 'b');
    return e;
}

// Writes to the file until the file system has no block left.
void fill_up(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::string chunk(4096, 'f');
    ssize_t n = 0;
    do {
        n = ::write(fd, chunk.data(), chunk.size());
    } while (n > 0 || (n < 0 && errno == EINTR));
    EXPECT_EQ(errno, ENOSPC);
    ::close(fd);
}

TEST(DiskFull, AnAppendThatRunsOutOfSpaceLeavesNothingAndTheNextEntryReadsBack) {
    const char* mount = std::getenv("QUORVEL_TEST_TMPFS");
    if (mount == nullptr || mount[0] == '\0') {
        GTEST_SKIP() << "needs the small tmpfs of run_in_small_tmpfs.sh";
    }
    const TestFolders folders;
    ::setenv("LOCALAPPDATA", mount, 1);
    const fs::path log = fs::path(mount) / "Quorvel" / "history.jsonl";
    ASSERT_TRUE(append_history_entry(entry("before")));
    const std::string before = file_bytes(log);

    // With every other block taken, the next line fits only into the rest of the log's last
    // block: the write stops part-way.
    fill_up(fs::path(mount) / "filler");
    const Status full = append_history_entry(entry("too big", 20'000));
    ASSERT_FALSE(full);
    EXPECT_EQ(full.error(), os_error(ENOSPC));
    EXPECT_EQ(file_bytes(log), before);

    fs::remove(fs::path(mount) / "filler");
    ASSERT_TRUE(append_history_entry(entry("after")));
    const std::vector<HistoryEntry> entries = read_history();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], entry("after"));
    EXPECT_EQ(entries[1], entry("before"));
}

TEST(DiskFull, ASaveThatRunsOutOfSpaceKeepsTheFileItWouldReplace) {
    const char* mount = std::getenv("QUORVEL_TEST_TMPFS");
    if (mount == nullptr || mount[0] == '\0') {
        GTEST_SKIP() << "needs the small tmpfs of run_in_small_tmpfs.sh";
    }
    const fs::path folder = fs::path(mount) / "saves";
    fs::create_directories(folder);
    const fs::path saved = folder / "users.json";
    ASSERT_TRUE(write_saved_file(saved, "[1,2]"));
    const Status full = write_saved_file(saved, std::string(200'000, 'x'));
    ASSERT_FALSE(full);
    EXPECT_EQ(full.error(), os_error(ENOSPC));
    EXPECT_EQ(file_bytes(saved), "[1,2]");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"users.json"});
}

}  // namespace
}  // namespace quorvel
