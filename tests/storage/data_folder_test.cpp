/*
 * Checks where the data folder lies, how the older Tavrin folder is moved to it, and how folders
 * are created. Both paths come from the same base folder, chosen from the environment on each
 * call, so the tests steer the code by setting variables. The move is a plain rename, done only
 * when the old folder exists and nothing holds the new name; a failure is reported on standard
 * error and leaves the old folder in place.
 */
#include "storage/data_folder.h"

#include <gtest/gtest.h>

#include "secrets/test_folders.h"
#include "storage_test_support.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing_support::file_bytes;
using testing_support::write_bytes;

TEST(DataFolder, BaseFolderFollowsTheEnvironmentAfreshOnEveryCall) {
    const TestFolders folders;
    // TestFolders reads TMPDIR but does not set it, so this test has to put it back for later
    // ones. The text is copied because the pointer from getenv may not outlive the changes below.
    const char* temp_before = std::getenv("TMPDIR");
    const std::string saved_temp = temp_before != nullptr ? temp_before : "";
    struct Case {
        const char* name;
        const char* local;  // nullptr: LOCALAPPDATA undefined
        const char* data_home;
        const char* home;
        const char* temp;
        // Each row removes or spoils the variables that would win before the expected one. With
        // LOCALAPPDATA undefined and XDG_DATA_HOME set to the relative "d", the choice passes to
        // HOME and gives /h/.local/share/Quorvel.
        fs::path expected;
    } cases[] = {
        {"LOCALAPPDATA wins", "/l", "/d", "/h", "/t", "/l/Quorvel"},
        {"empty LOCALAPPDATA is the current folder", "", "/d", "/h", "/t", "Quorvel"},
        {"XDG data home", nullptr, "/d", "/h", "/t", "/d/Quorvel"},
        {"relative XDG data home is ignored", nullptr, "d", "/h", "/t", "/h/.local/share/Quorvel"},
        {"HOME", nullptr, nullptr, "/h", "/t", "/h/.local/share/Quorvel"},
        {"temporary folder", nullptr, nullptr, "", "/t", "/t/Quorvel"},
        {"/tmp at last", nullptr, nullptr, nullptr, nullptr, "/tmp/Quorvel"},
    };
    // Undefined and empty are different inputs: an empty LOCALAPPDATA still wins and gives the
    // relative path "Quorvel", while an empty HOME is passed over.
    const auto set = [](const char* name, const char* value) {
        value == nullptr ? ::unsetenv(name) : ::setenv(name, value, 1);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("LOCALAPPDATA", c.local);
        set("XDG_DATA_HOME", c.data_home);
        set("HOME", c.home);
        set("TMPDIR", c.temp);
        EXPECT_EQ(data_folder_path(), c.expected);
        // The old folder is always a sibling of the new one. For the relative "Quorvel" the parent
        // is empty, so the old path is just "Tavrin".
        EXPECT_EQ(legacy_folder_path(), c.expected.parent_path() / "Tavrin");
    }
    set("TMPDIR", temp_before != nullptr ? saved_temp.c_str() : nullptr);
}

class Migration : public testing::Test {
  protected:
    // Declared first because both paths are built from it; LOCALAPPDATA points to its local
    // folder, the base used here.
    TestFolders folders;
    fs::path legacy = folders.local / "Tavrin";
    fs::path data = folders.data();
};

TEST_F(Migration, MovesTheLegacyFolderWithEverythingInIt) {
    write_bytes(legacy / "history.jsonl", "old log\n");
    write_bytes(legacy / "favorites.json", "[]");
    migrate_legacy_folder();
    EXPECT_FALSE(fs::exists(legacy));
    EXPECT_EQ(file_bytes(data / "history.jsonl"), "old log\n");
    EXPECT_EQ(file_bytes(data / "favorites.json"), "[]");
}

TEST_F(Migration, MovesNothingUnlessOnlyALegacyFolderExists) {
    struct Case {
        const char* name;
        bool data_folder;
        bool data_file;
        bool legacy_folder;
        bool legacy_file;
    } cases[] = {
        {"neither exists", false, false, false, false},
        {"both folders exist", true, false, true, false},
        {"a plain file holds the data folder's name", false, true, true, false},
        {"the legacy name is a plain file", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so each starts from an empty base folder.
        fs::remove_all(folders.local);
        fs::create_directories(folders.local);
        if (c.data_folder)
            write_bytes(data / "window.json", "new");
        if (c.data_file)
            write_bytes(data, "file");
        if (c.legacy_folder)
            write_bytes(legacy / "window.json", "old");
        if (c.legacy_file)
            write_bytes(legacy, "file");

        migrate_legacy_folder();
        // Whatever existed before has to exist afterwards, and nothing may be added: with neither
        // folder present, no data folder is created.
        EXPECT_EQ(fs::exists(data), c.data_folder || c.data_file);
        EXPECT_EQ(fs::exists(legacy), c.legacy_folder || c.legacy_file);
        if (c.data_folder) {
            // Both folders use the same file name with different text, so merging or overwriting
            // would show up as "old".
            EXPECT_EQ(file_bytes(data / "window.json"), "new");
        }
        if (c.data_file) {
            EXPECT_EQ(file_bytes(data), "file");
        }
    }
}

TEST_F(Migration, AFailedRenameIsOneStandardErrorLine) {
    // A base folder so deep that ".../Tavrin" still fits the path limit but ".../Quorvel" does
    // not: the rename fails the way it would on a locked or foreign folder.
    fs::path base = folders.local;
    // Each turn adds 251 bytes, a separator and 250 letters, and the loop stops once at most 256
    // are left to fill: a separator and a name of up to 255 bytes, the longest a file name may be.
    while (base.string().size() + 256 < 4088)
        base /= std::string(250, 'b');
    // Fills up to exactly 4088 bytes: from 3900 it adds a separator and 187 letters. "/Tavrin"
    // then makes 4095, the longest path Linux takes with its terminator, and "/Quorvel" makes
    // 4096, one too many.
    base /= std::string(4088 - base.string().size() - 1, 'c');
    ASSERT_EQ(base.string().size(), 4088u);
    fs::create_directories(base / "Tavrin");
    ::setenv("LOCALAPPDATA", base.c_str(), 1);

    testing::internal::CaptureStderr();
    migrate_legacy_folder();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "could not move " + (base / "Tavrin").string() + " to " +
                  (base / "Quorvel").string() + ": File name too long (os error 36)\n");
    // The old folder has to survive a failed move, so no data is lost.
    EXPECT_TRUE(fs::is_directory(base / "Tavrin"));
}

TEST(CreateFolder, CreatesMissingParentsAndReportsAPlainFileInTheWay) {
    const TestFolders folders;
    EXPECT_TRUE(create_folder(folders.root / "a" / "b" / "c"));
    EXPECT_TRUE(fs::is_directory(folders.root / "a" / "b" / "c"));
    // Creating a folder that already exists is a success, so callers need not check first.
    EXPECT_TRUE(create_folder(folders.root / "a" / "b" / "c"));

    write_bytes(folders.root / "file", "x");
    // A plain file at the path itself gives EEXIST; one further up the path gives ENOTDIR.
    EXPECT_EQ(create_folder(folders.root / "file"), std::unexpected(os_error(EEXIST)));
    EXPECT_EQ(create_folder(folders.root / "file" / "below"), std::unexpected(os_error(ENOTDIR)));
}

}  // namespace
}  // namespace quorvel
