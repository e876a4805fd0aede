/*
 * Saves files through write_saved_file in a scratch folder and then looks at the bytes, the mode
 * and the folder's listing. The fixture gives each test an empty folder and removes it afterwards.
 * One test saves over the same name repeatedly; the other provokes system errors and checks that
 * the folder is as it was before.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "storage/saved_file.h"
#include "storage_test_support.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing_support::file_bytes;
using testing_support::write_bytes;

class SavedFile : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart. A folder left by an
        // earlier process with the same id is cleared first.
        folder_ = fs::temp_directory_path() / ("quorvel-saved-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // A test may have taken away write permission on the folder, without which its entries
        // could not be removed.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    // The names in the folder, so that a test sees a sibling left behind.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            found.push_back(entry.path().filename().string());
        }
        // Directory iteration has no set order, so the names are sorted to compare with a fixed
        // list.
        std::ranges::sort(found);
        return found;
    }

    fs::path folder_;
};

TEST_F(SavedFile, WritesTheBytesExactlyReplacingWhatWasThere) {
    // The length is given because the text holds a NUL after its first 7 bytes, where a plain C
    // string would end. The 12 bytes are those 7, the NUL, two bytes that are not UTF-8, and CR
    // LF.
    std::string binary("{\"a\":1}\0\xff\xfe\r\n", 12);
    binary.append(3'000'000, 'x');
    // With this mask a file created with mode 0666 ends up as 0644, whatever mask the test was
    // started with.
    const mode_t old_mask = ::umask(022);
    // The sizes run 3,000,012, then 0, then 5, so bytes surviving from a longer predecessor would
    // show.
    for (const std::string& bytes : {binary, std::string(), std::string("short")}) {
        SCOPED_TRACE(bytes.size());
        ASSERT_TRUE(write_saved_file(folder_ / "users.json", bytes));
        EXPECT_EQ(file_bytes(folder_ / "users.json"), bytes);
        EXPECT_EQ(names(), std::vector<std::string>{"users.json"});
        struct stat st {};
        ASSERT_EQ(::stat((folder_ / "users.json").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u);
    }
    ::umask(old_mask);
}

TEST_F(SavedFile, FailuresAreTheSystemsErrorsAndLeaveNothingBehind) {
    write_bytes(folder_ / "kept.txt", "kept");
    fs::create_directories(folder_ / "a folder");
    struct Case {
        fs::path path;
        int error;
    };
    const Case cases[] = {
        {folder_ / "missing" / "x.json", ENOENT},
        {folder_ / "a folder", EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const Status saved = write_saved_file(c.path, "body");
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error(), os_error(c.error));
        EXPECT_EQ(names(), (std::vector<std::string>{"a folder", "kept.txt"}));
    }
    // Root is not held back by permission bits, so the denial can only be seen as another user.
    // The folder alone loses write permission; kept.txt itself stays writable, so the expected
    // error rules out overwriting it in place.
    if (::geteuid() != 0) {
        fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
        const Status saved = write_saved_file(folder_ / "kept.txt", "new");
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error().message, "Permission denied (os error 13)");
        EXPECT_EQ(file_bytes(folder_ / "kept.txt"), "kept");
    }
}

}  // namespace
}  // namespace quorvel
