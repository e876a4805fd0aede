#include "secrets/secret_key.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <fstream>
#include <thread>
#include <vector>

#include "secrets/key_file.h"
#include "secrets/test_folders.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

std::string file_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

mode_t mode_of(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST(SecretKey, WithoutSessionBusCreatesOnePrivateKeyFileAndKeepsUsingIt) {
    const TestFolders folders;
    Result<SecretKey> first = find_or_create_secret_key();
    ASSERT_TRUE(first) << first.error().message;

    const fs::path file = folders.config / "Quorvel" / "secrets.key";
    EXPECT_EQ(key_file_path(), file);
    EXPECT_EQ(file_bytes(file), std::string(first->begin(), first->end()));
    EXPECT_EQ(mode_of(file), 0600);
    EXPECT_EQ(mode_of(file.parent_path()), 0700);
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);
    EXPECT_FALSE(fs::exists(folders.data()));

    Result<SecretKey> again = find_or_create_secret_key();
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *first);
}

TEST(SecretKey, ASessionBusThatNeverAnswersFallsBackToTheKeyFileInTime) {
    const TestFolders folders;
    // A bus socket that takes connections but never speaks: the lookup must give up by itself.
    const fs::path socket_path = folders.root / "bus";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket_path.string()).c_str(), 1);

    Result<SecretKey> key = find_or_create_secret_key();
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::close(listener);
    ASSERT_TRUE(key) << key.error().message;
    EXPECT_EQ(file_bytes(*key_file_path()), std::string(key->begin(), key->end()));
}

TEST(SecretKey, KeyFileFolderFollowsTheConfigVariables) {
    const TestFolders folders;
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: ignored
    EXPECT_EQ(key_file_path(), folders.home / ".config" / "Quorvel" / "secrets.key");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(key_file_path(), folders.home / ".config" / "Quorvel" / "secrets.key");
    ::setenv("HOME", "", 1);
    EXPECT_EQ(key_file_path(), std::nullopt);

    Result<SecretKey> key = find_or_create_secret_key();
    ASSERT_FALSE(key);
    EXPECT_EQ(key.error().message,
              "no folder for the key file: neither XDG_CONFIG_HOME nor HOME is set");
}

TEST(SecretKey, AnUnusableKeyFileIsReportedAndNeverReplaced) {
    const TestFolders folders;
    const fs::path file = folders.config / "Quorvel" / "secrets.key";
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "short";

    Result<SecretKey> key = find_or_create_secret_key();
    ASSERT_FALSE(key);
    EXPECT_EQ(key.error().message, "the key file " + file.string() + " is damaged");
    EXPECT_EQ(file_bytes(file), "short");

    fs::remove_all(folders.config);
    std::ofstream(folders.config) << "a plain file where the config folder should be";
    key = find_or_create_secret_key();
    ASSERT_FALSE(key);
    EXPECT_EQ(key.error().message,
              "cannot read the key file " + file.string() + ": Not a directory (os error 20)");
}

TEST(SecretKey, ProcessesCreatingTheKeyAtOnceAgreeOnOne) {
    const TestFolders folders;
    const fs::path file = *key_file_path();
    std::vector<SecretKey> proposed(8);
    std::vector<Result<SecretKey>> kept(proposed.size());
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < proposed.size(); ++i) {
        proposed[i].fill(static_cast<unsigned char>(i + 1));
        threads.emplace_back([&, i] { kept[i] = create_key_file(file, proposed[i]); });
    }
    threads.clear();
    const std::string stored = file_bytes(file);
    for (const Result<SecretKey>& key : kept) {
        ASSERT_TRUE(key) << key.error().message;
        EXPECT_EQ(std::string(key->begin(), key->end()), stored);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);
}

TEST(SecretKey, PerUserKeyIsLookedUpOnceForTheWholeProcess) {
    const TestFolders folders;
    std::vector<const Result<SecretKey>*> seen(8);
    {
        std::vector<std::jthread> threads;
        for (auto& slot : seen) {
            threads.emplace_back([&slot] { slot = &per_user_secret_key(); });
        }
    }
    for (const auto* key : seen) {
        EXPECT_EQ(key, seen.front());
    }
    ASSERT_TRUE(*seen.front());
    const SecretKey key = **seen.front();
    EXPECT_EQ(file_bytes(*key_file_path()), std::string(key.begin(), key.end()));

    fs::remove_all(folders.config);
    EXPECT_EQ(*per_user_secret_key(), key);
    EXPECT_FALSE(fs::exists(folders.config));
}

}  // namespace
}  // namespace quorvel
