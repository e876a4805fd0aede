/*
 * Checks how the user's key is found or created, where it is recorded and how it is held in
 * memory. Each test first builds a TestFolders, which points the environment at a fresh folder and
 * hides the session bus, so the key normally lands in a key file there. A bus that stays silent
 * stands in for a Secret Service that cannot be reached. The per-user key is looked up once per
 * process, so within one process the test that compares it with its own key file must be the first
 * to ask for it.
 */
#include "secrets/secret_key.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <cstdint>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <thread>
#include <vector>

#include "secrets/key_file.h"
#include "secrets/test_folders.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Reads through stream buffer iterators, which keep whitespace and nul bytes. A file that cannot
// be opened gives an empty string.
std::string file_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky. If
// stat fails, the test is marked as failed and the zeroed struct gives 0.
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
    // The file is the raw key bytes, with no header or encoding.
    EXPECT_EQ(file_bytes(file), std::string(first->begin(), first->end()));
    EXPECT_EQ(mode_of(file), 0600);
    EXPECT_EQ(mode_of(file.parent_path()), 0700);
    // The key file has to be the sole entry, so no temporary or lock file may stay beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);
    EXPECT_FALSE(fs::exists(folders.data()));

    Result<SecretKey> again = find_or_create_secret_key();
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *first);
}

// A bus socket that takes connections but never speaks: a lookup must give up by itself.
class SilentBus {
  public:
    explicit SilentBus(const fs::path& socket_path)
        : address_("unix:path=" + socket_path.string()),
          listener_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The struct is zeroed and the last byte is never written, so the path stays terminated. A
        // path that does not fit would be cut and no longer match address_, so the test folder's
        // path has to be short.
        std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Nothing calls accept, yet the kernel completes connections waiting in the backlog, so a
        // client connects and then waits for a reply that never comes.
        EXPECT_EQ(::listen(listener_, 8), 0);
    }
    // A copy would close the same descriptor a second time.
    SilentBus(const SilentBus&) = delete;
    SilentBus& operator=(const SilentBus&) = delete;
    ~SilentBus() { ::close(listener_); }

    // Runs find_or_create_secret_key with this bus as the session bus.
    Result<SecretKey> find_key() const {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
        // The variable is set for this one call and removed again, which restores the hidden bus
        // that TestFolders set up. The environment belongs to the whole process, so no other
        // thread may be looking up a key meanwhile.
        Result<SecretKey> key = find_or_create_secret_key();
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        return key;
    }

  private:
    std::string address_;
    int listener_;
};

TEST(SecretKey, ASessionBusThatNeverAnswersFallsBackToTheKeyFileInTime) {
    const TestFolders folders;
    // The temporary SilentBus lives until the end of this statement, so it listens during the
    // entire lookup. Without a time limit of its own the lookup would hang here.
    Result<SecretKey> key = SilentBus(folders.root / "bus").find_key();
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
    // An empty HOME counts as unset, so there is no path at all, and the search for a key below
    // turns that into an error.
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
    // Five bytes are neither a whole key nor the Secret Service text, so the file counts as
    // damaged.
    std::ofstream(file, std::ios::binary) << "short";

    Result<SecretKey> key = find_or_create_secret_key();
    ASSERT_FALSE(key);
    EXPECT_EQ(key.error().message, "the key file " + file.string() + " is damaged");
    // The bytes have to stay: putting a new key in their place would make everything sealed with
    // the old one unreadable for good.
    EXPECT_EQ(file_bytes(file), "short");

    // Now the path runs through a plain file, which gives "Not a directory" and not "no such
    // file". Only a file that is really missing may lead to a new key.
    fs::remove_all(folders.config);
    std::ofstream(folders.config) << "a plain file where the config folder should be";
    key = find_or_create_secret_key();
    ASSERT_FALSE(key);
    EXPECT_EQ(key.error().message,
              "cannot read the key file " + file.string() + ": Not a directory (os error 20)");
}

TEST(SecretKey, ProcessesRecordingTheKeyAtOnceAgreeOnOneRecord) {
    const TestFolders folders;
    const fs::path file = *key_file_path();
    // Some propose a key file, some the Secret Service: whichever came first stands for all.
    std::vector<KeyRecord> proposed(8);
    // One slot per thread, sized beforehand, so the threads write their results without a lock.
    std::vector<Result<KeyRecord>> kept(proposed.size());
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < proposed.size(); ++i) {
        // Even indexes propose a file key filled with i + 1, so 0, 2, 4 and 6 give fills 1, 3, 5
        // and 7. Since these differ, two winners could not pass for one.
        proposed[i].place = i % 2 == 0 ? KeyPlace::File : KeyPlace::SecretService;
        if (proposed[i].place == KeyPlace::File) {
            proposed[i].key.fill(static_cast<unsigned char>(i + 1));
        }
        // The index is captured by value because the loop goes on changing it while the thread
        // runs.
        threads.emplace_back([&, i] { kept[i] = create_key_record(file, proposed[i]); });
    }
    // Destroying a jthread joins it, so every result is written before the checks read them.
    threads.clear();
    Result<std::optional<KeyRecord>> stored = read_key_record(file);
    ASSERT_TRUE(stored && *stored);
    for (const Result<KeyRecord>& record : kept) {
        ASSERT_TRUE(record) << record.error().message;
        // A caller whose proposal lost gets the winner's record back, not its own.
        EXPECT_EQ(*record, **stored);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);
}

TEST(SecretKey, AKeyKeptInTheSecretServiceIsUnavailableWhenItCannotBeReachedNeverReplaced) {
    const TestFolders folders;
    const fs::path file = *key_file_path();
    fs::create_directories(file.parent_path());
    // This text marks the key as kept in the Secret Service. Making a fresh file key when the
    // service is out of reach would cut the user off from secrets already sealed, so both cases
    // must fail and leave the record as it is.
    std::ofstream(file, std::ios::binary) << key_in_secret_service_text;
    const SilentBus silent(folders.root / "bus");
    const struct {
        const char* session;
        std::function<Result<SecretKey>()> find;
        const char* message;
    } cases[] = {
        {"no session bus", find_or_create_secret_key,
         "the key is kept in the Secret Service, but no session bus is available"},
        {"a bus that never answers", [&] { return silent.find_key(); },
         "the Secret Service did not answer in time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.session);
        Result<SecretKey> key = c.find();
        ASSERT_FALSE(key);
        EXPECT_EQ(key.error().message, c.message);
        EXPECT_EQ(file_bytes(file), key_in_secret_service_text);
        EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);
    }
}

TEST(SecretKey, AKeyFileOthersMayReadIsMadePrivateBeforeUse) {
    const TestFolders folders;
    const fs::path file = *key_file_path();
    // The first five modes give group or others some access; 0400 is already private and shows
    // that such a mode is left alone.
    for (const mode_t mode : std::initializer_list<mode_t>{0644, 0640, 0604, 0660, 0666, 0400}) {
        SCOPED_TRACE(mode);
        fs::remove_all(folders.config);
        SecretKey written{};
        // The low byte of the mode differs in each round, 0xA4 for 0644 and 0xA0 for 0640, so a
        // key remembered from an earlier round would not match.
        written.fill(static_cast<unsigned char>(mode));
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            << std::string_view(reinterpret_cast<const char*>(written.data()), written.size());
        // The mode is set explicitly because the one given at creation depends on the umask.
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);

        Result<SecretKey> key = find_or_create_secret_key();
        ASSERT_TRUE(key) << key.error().message;
        EXPECT_EQ(*key, written);
        // For 0644 the mask 077 leaves 044, so the file has to become 0600. For 0400 it leaves 0,
        // so the mode stays 0400.
        EXPECT_EQ(mode_of(file), (mode & 077) != 0 ? 0600 : mode);
    }
}

TEST(SecretKey, PerUserKeyIsLookedUpOnceForTheWholeProcess) {
    const TestFolders folders;
    std::vector<const Result<SecretKey>*> seen(8);
    {
        // The inner block ends the threads' lifetime and so joins them before the slots are read.
        std::vector<std::jthread> threads;
        threads.reserve(seen.size());
        for (auto& slot : seen) {
            threads.emplace_back([&slot] { slot = &per_user_secret_key(); });
        }
    }
    for (const auto* key : seen) {
        // Compares addresses, not keys: all threads have to get the same object.
        EXPECT_EQ(key, seen.front());
    }
    ASSERT_TRUE(*seen.front());
    const SecretKey key = **seen.front();
    EXPECT_EQ(file_bytes(*key_file_path()), std::string(key.begin(), key.end()));

    // With the key file gone, a second lookup would create the folder again or give another key;
    // neither may happen.
    fs::remove_all(folders.config);
    EXPECT_EQ(*per_user_secret_key(), key);
    EXPECT_FALSE(fs::exists(folders.config));
}

// The mapping of this process that holds `address`, as /proc/self/smaps describes it: its
// first line (range, permissions, ...) and its VmFlags line; empty when none holds it.
struct Mapping {
    std::string range_line;
    std::string flags;
};

// Walks smaps line by line. Each header line decides anew whether the address is inside, so a
// VmFlags line is taken only from the mapping whose header came before it.
Mapping mapping_holding(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    Mapping found;
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t begin = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream fields(line);
        // A header such as "00400000-0040b000 rw-p 00000000 08:02" starts with two hex numbers
        // joined by a dash, and its first colon comes after its first space. In a field line such
        // as "Size: 4 kB" the colon comes first.
        if (fields >> std::hex >> begin >> dash >> end && dash == '-' &&
            line.find(':') > line.find(' ')) {
            // The end address already belongs to whatever follows, so it is excluded.
            inside = begin <= at && at < end;
            if (inside) {
                found.range_line = line;
            }
        } else if (inside && line.starts_with("VmFlags:")) {
            found.flags = line;
        }
    }
    return found;
}

TEST(SecretKey, PerUserKeyIsHeldInLockedMemoryLeftOutOfCoreDumpsBeforeAGuardPage) {
    const TestFolders folders;
    const Result<SecretKey>& key = per_user_secret_key();
    ASSERT_TRUE(key);
    const Mapping holding = mapping_holding(&key);
    ASSERT_FALSE(holding.range_line.empty());
    // "dd": do not dump; "lo": locked into memory (not swapped out), which AddressSanitizer and
    // ThreadSanitizer turn into a no-op.
    EXPECT_NE(holding.flags.find(" dd"), std::string::npos) << holding.flags;
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_NE(holding.flags.find(" lo"), std::string::npos) << holding.flags;
#endif
    // Reading or writing past the key's end faults instead of reaching other data.
    const Mapping after = mapping_holding(reinterpret_cast<const char*>(&key) + sizeof key);
    EXPECT_NE(after.range_line.find(" ---p "), std::string::npos) << after.range_line;
}

}  // namespace
}  // namespace quorvel
