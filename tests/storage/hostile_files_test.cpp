// Data files that are not what the program wrote: a FIFO, a device, a folder, a huge file.
// Each is refused at once with a line naming it, and nothing waits or fills memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "records/record_json.h"
#include "secrets/test_folders.h"
#include "storage/favorites_file.h"
#include "storage/history_log.h"
#include "storage/history_reader.h"
#include "storage/posix_file.h"
#include "storage/storage_limits.h"
#include "storage/window_state.h"
#include "storage_test_support.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing_support::sample_entry;
using testing_support::write_bytes;

// A call that blocks fails the test instead of hanging the suite: the process ends with a
// message after a generous while. No time is measured; only blocking for good is caught.
class Watchdog {
  public:
    Watchdog() {
        // The message goes to the real stderr, also while a test captures it.
        real_stderr = ::dup(STDERR_FILENO);
        std::signal(SIGALRM, [](int) {
            constexpr char message[] = "blocked on a hostile data file\n";
            static_cast<void>(::write(real_stderr, message, sizeof message - 1));
            ::_exit(3);
        });
        ::alarm(60);
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog() {
        ::alarm(0);
        ::close(real_stderr);
    }

  private:
    static inline int real_stderr = -1;
};

enum class Kind { Fifo, DevZeroLink, Folder, Oversize };

void make_hostile(const fs::path& file, Kind kind, std::size_t limit) {
    fs::create_directories(file.parent_path());
    switch (kind) {
        case Kind::Fifo:
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
            break;
        case Kind::DevZeroLink:
            fs::create_symlink("/dev/zero", file);
            break;
        case Kind::Folder:
            fs::create_directories(file / "inside");
            break;
        case Kind::Oversize:
            // Sparse: one byte over the limit costs no disk.
            write_bytes(file, "[");
            fs::resize_file(file, limit + 1);
            break;
    }
}

// The line a read reports: stderr for the window state and the history, the error of the
// favorites (shown in the history window).
struct DataFile {
    const char* name;
    std::size_t limit;
    std::function<std::string()> read;
    std::function<Status()> write;
};

std::string captured(const std::function<void()>& action) {
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
}

const DataFile window_file{
    "window.json", window_state_file_limit,
    [] { return captured([] { EXPECT_EQ(load_window_state(), std::nullopt); }); },
    [] {
        return store_window_state({1, 2, 300, 400, false});
    }};
const DataFile favorites_file{
    "favorites.json", favorites_file_limit,
    [] {
        const Result<std::vector<Favorite>> favorites = list_favorites();
        return favorites ? std::string("(read)\n") : favorites.error().message + "\n";
    },
    [] { return add_favorite(Favorite{.name = "n", .entry = sample_entry("x")}); }};
const DataFile history_file{
    "history.jsonl", 0,
    [] { return captured([] { EXPECT_TRUE(read_history_snapshot().entries.empty()); }); },
    [] { return append_history_entry(sample_entry("x")); }};

struct Case {
    std::string name;
    const DataFile* file;
    Kind kind;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class HostileDataFile : public testing::TestWithParam<Case> {
  protected:
    TestFolders folders;
    Watchdog watchdog;
};

TEST_P(HostileDataFile, IsRefusedAtOnceWithALineNamingIt) {
    const Case& c = GetParam();
    const fs::path path = folders.data() / c.file->name;
    make_hostile(path, c.kind, c.file->limit);

    std::string why;
    switch (c.kind) {
        case Kind::Fifo:
        case Kind::DevZeroLink:
            why = path.string() + " is not a regular file";
            break;
        case Kind::Folder:
            why = "cannot read " + path.string() + ": Is a directory (os error 21)";
            break;
        case Kind::Oversize:
            why = path.string() + " is larger than the limit of " + std::to_string(c.file->limit) +
                  " bytes";
            break;
    }
    EXPECT_EQ(c.file->read(), why + "\n");

    // Writing goes no better: nothing is written into a FIFO or a device, and the favorites
    // are changed only after they were read.
    const Status written = c.file->write();
    if (c.kind == Kind::Oversize && c.file != &favorites_file) {
        EXPECT_TRUE(written);  // the window state is simply replaced
        return;
    }
    ASSERT_FALSE(written);
    if (c.file == &favorites_file) {
        EXPECT_EQ(written.error().message, why);
    } else if (c.kind == Kind::Folder) {
        EXPECT_EQ(written.error(), os_error(EISDIR));
    } else {
        EXPECT_EQ(written.error().message, path.string() + " is not a regular file");
    }
}

std::vector<Case> cases() {
    std::vector<Case> all;
    const struct {
        const char* name;
        const DataFile* file;
    } files[] = {
        {"Window", &window_file}, {"Favorites", &favorites_file}, {"History", &history_file}};
    const struct {
        const char* name;
        Kind kind;
    } kinds[] = {{"Fifo", Kind::Fifo},
                 {"DevZeroLink", Kind::DevZeroLink},
                 {"Folder", Kind::Folder},
                 {"Oversize", Kind::Oversize}};
    for (const auto& file : files) {
        for (const auto& kind : kinds) {
            // The history has no whole-file limit, only one per line (tested below).
            if (file.file != &history_file || kind.kind != Kind::Oversize) {
                all.push_back({std::string(file.name) + kind.name, file.file, kind.kind});
            }
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(EachFile, HostileDataFile, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& row) { return row.param.name; });

HistoryEntry with_body(std::string url, std::size_t body_size) {
    HistoryEntry entry;
    entry.timestamp = 1;
    entry.method = "POST";
    entry.url = std::move(url);
    entry.body = std::string(body_size, 'b');
    return entry;
}

TEST(HistoryLineLimit, ALineOverTheLimitIsSkippedAloneInOnePassAndInParallel) {
    const TestFolders folders;
    constexpr std::size_t limit = 4'000;
    // Over the limit within one read buffer of 8 KiB and across many; one within it is kept.
    std::string text;
    for (const HistoryEntry& entry :
         {with_body("first", 10), with_body("over, short", 6'000), with_body("within", 3'500),
          with_body("over, long", 300'000), with_body("last", 10)}) {
        text += *write_history_entry(entry, JsonLayout::Compact, plain_secret_codec()) + "\n";
    }
    // Large enough to be read in parallel.
    const std::string filler =
        *write_history_entry(with_body("filler", 100), JsonLayout::Compact, plain_secret_codec()) +
        "\n";
    std::string log;
    while (log.size() < 5 * 1024 * 1024) {
        log += filler;
    }
    log += text;
    const fs::path path = folders.data() / "history.jsonl";
    write_bytes(path, log);

    Result<FileDescriptor> file = open_file(path, O_RDONLY);
    ASSERT_TRUE(file);
    for (const unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        const std::vector<HistoryEntry> entries =
            read_history_entries(file->get(), plain_secret_codec(), threads,
                                 std::numeric_limits<std::uint64_t>::max(), limit);
        std::vector<std::string> tail;
        for (auto it = entries.end() - 3; it != entries.end(); ++it) {
            tail.push_back(it->url);
        }
        EXPECT_EQ(tail, (std::vector<std::string>{"first", "within", "last"}));
    }
}

}  // namespace
}  // namespace quorvel
