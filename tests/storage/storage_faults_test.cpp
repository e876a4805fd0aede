// Faults that cut across the storage files: an unusable data folder, and secrets at rest.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "secrets/at_rest_codec.h"
#include "secrets/test_folders.h"
#include "storage/favorites_file.h"
#include "storage/history_log.h"
#include "storage/window_state.h"
#include "storage_test_support.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing_support::file_bytes;
using testing_support::sample_entry;
using testing_support::write_bytes;

// The data folder's path is itself a plain file here, so no file can be created below it. Writers
// must return the error, readers must fall back to empty results, and the plain file must stay as
// it was.
TEST(StorageFaults, APlainFileWhereTheDataFolderShouldBe) {
    const TestFolders folders;
    write_bytes(folders.data(), "not a folder");
    // This is what creating a folder reports where a file of that name already exists.
    const Error exists = os_error(EEXIST);

    EXPECT_EQ(append_history_entry(sample_entry("x")), std::unexpected(exists));
    EXPECT_EQ(add_favorite(Favorite{.name = "n", .entry = sample_entry("x")}),
              std::unexpected(exists));
    EXPECT_EQ(delete_favorite(Favorite{}), std::unexpected(exists));
    EXPECT_EQ(store_window_state({1, 2, 3, 4, false}), std::unexpected(exists));
    // Clearing gives a different error from the writers above: ENOTDIR is what the system reports
    // for a path that leads through a plain file.
    EXPECT_EQ(clear_history(HistoryMark{}), std::unexpected(os_error(ENOTDIR)));

    // Readers treat the unusable folder like one with nothing saved yet, so a caller sees no
    // error.
    EXPECT_TRUE(read_history().empty());
    EXPECT_EQ(list_favorites(), std::vector<Favorite>{});
    EXPECT_EQ(load_window_state(), std::nullopt);

    // Unlike store_window_state, whose status is compared above, this call is checked by the line
    // it leaves on stderr.
    testing::internal::CaptureStderr();
    save_window_state({{0, 0, 10, 10}, ShowState::Normal, false});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "could not save window state to " + (folders.data() / "window.json").string() +
                  ": File exists (os error 17)\n");
    EXPECT_EQ(file_bytes(folders.data()), "not a folder");
}

TEST(StorageFaults, EveryFileWrittenIsPrivateWhateverModeItHadBefore) {
    const TestFolders folders;
    const struct {
        // For the favorites this is the temporary file, not the final one: its 0644 would be
        // carried over if it were reused as found and then renamed. The other two rows loosen the
        // mode of the very file that is written.
        const char* leftover;  // found with mode 0644 before the write
        std::function<Status()> write;
        const char* written;
    } cases[] = {
        {"favorites.json.tmp",
         [] { return add_favorite(Favorite{.name = "n", .entry = sample_entry("x")}); },
         "favorites.json"},
        {"history.jsonl", [] { return append_history_entry(sample_entry("x")); }, "history.jsonl"},
        {"window.json",
         [] {
             return store_window_state({1, 2, 3, 4, false});
         },
         "window.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leftover);
        const fs::path leftover = folders.data() / c.leftover;
        write_bytes(leftover, "left over");
        ASSERT_EQ(::chmod(leftover.c_str(), 0644), 0);
        const Status written = c.write();
        ASSERT_TRUE(written) << written.error().message;
        struct stat st {};
        ASSERT_EQ(::stat((folders.data() / c.written).c_str(), &st), 0);
        // The mask 07777 also covers the setuid, setgid and sticky bits, so the mode must be 0600
        // and nothing more.
        EXPECT_EQ(st.st_mode & 07777, 0600);
    }
}

TEST(StorageFaults, NoSecretIsStoredInTheClearInAnyFileWritten) {
    const TestFolders folders;
    ASSERT_TRUE(append_history_entry(sample_entry("history")));
    ASSERT_TRUE(add_favorite(Favorite{.name = "saved", .entry = sample_entry("favorite")}));
    save_window_state({{0, 0, 10, 10}, ShowState::Normal, false});

    std::size_t files = 0;
    // The walk starts at the root of the test folders rather than the data folder, so a secret
    // written elsewhere below it is found as well.
    for (const fs::path& folder : {folders.root}) {
        for (const auto& item : fs::recursive_directory_iterator(folder)) {
            if (!item.is_regular_file())
                continue;
            ++files;
            const std::string bytes = file_bytes(item.path());
            for (const char* secret : {"pa55-w0rd-value", "t0ken-value-xyz", "api-k3y-value"}) {
                EXPECT_EQ(bytes.find(secret), std::string::npos) << secret << " in " << item.path();
            }
        }
    }
    // Without this count the search would also pass if it had met no files at all.
    EXPECT_GE(files, 3u);
    // The data folder holds just the history, the favorites and the window state.
    EXPECT_EQ(std::distance(fs::directory_iterator(folders.data()), {}), 3);  // no key file here
    // Reading the entries back in full shows that the secrets were stored in a form that can be
    // opened, not merely left out.
    EXPECT_EQ(read_history().front(), sample_entry("history"));
    EXPECT_EQ(list_favorites()->front().entry, sample_entry("favorite"));
}

}  // namespace
}  // namespace quorvel
