/*
 * Checks the history log, a file with one JSON entry per line that is appended to, read newest
 * first and cleared up to a mark. A reader takes a snapshot, which pairs the entries with the mark
 * where reading ended; clearing with that mark removes what was read and keeps what came later.
 * Broken lines are skipped one by one, and an append first ends an unterminated last line, so a
 * cut write costs no neighbour. The larger tests compare parallel with single-threaded reading and
 * let threads and a second process write at once.
 */
#include "storage/history_log.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <atomic>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "records/record_json.h"
#include "secrets/at_rest_codec.h"
#include "secrets/test_folders.h"
#include "storage/favorites_file.h"
#include "storage/history_reader.h"
#include "storage/posix_file.h"
#include "storage_test_support.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing_support::file_bytes;
using testing_support::sample_entry;
using testing_support::write_bytes;

// Keeps the order of the entries, so comparisons check order as well as content.
std::vector<std::string> urls_of(const std::vector<HistoryEntry>& entries) {
    std::vector<std::string> urls;
    urls.reserve(entries.size());
    for (const HistoryEntry& entry : entries)
        urls.push_back(entry.url);
    return urls;
}

// The line without its feed and with secrets unsealed. For an entry that has no secrets, this is
// exactly what an append writes.
std::string plain_line(const HistoryEntry& entry) {
    return *write_history_entry(entry, JsonLayout::Compact, plain_secret_codec());
}

// Every such entry has timestamp 1, so the order the tests expect comes from the position in the
// log, not from the time.
HistoryEntry minimal(std::string url) {
    HistoryEntry entry;
    entry.timestamp = 1;
    entry.method = "GET";
    entry.url = std::move(url);
    return entry;
}

class HistoryLog : public testing::Test {
  protected:
    // Must stay declared before log, whose initializer calls folders.data().
    TestFolders folders;
    fs::path log = folders.data() / "history.jsonl";
};

TEST_F(HistoryLog, AppendsCompactLinesAndReadsThemNewestFirst) {
    EXPECT_TRUE(read_history().empty());
    EXPECT_EQ(clear_history(HistoryMark{}), HistoryMark{});  // neither folder nor file yet

    for (const char* url : {"a", "b", "c"}) {
        ASSERT_TRUE(append_history_entry(sample_entry(url)));
    }
    EXPECT_EQ(history_log_path(), log);
    const std::string text = file_bytes(log);
    // Three feeds for three entries: a compact entry must not contain a raw line feed, since the
    // feed is what separates entries.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_TRUE(text.ends_with("}\n"));

    const std::vector<HistoryEntry> entries = read_history();
    EXPECT_EQ(urls_of(entries), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(entries.front(), sample_entry("c"));  // secrets come back in the clear

    // The mark covers the whole log, so the file itself goes while its folder stays. The next
    // append has to create the file again.
    ASSERT_TRUE(clear_history(read_history_snapshot().end));
    EXPECT_FALSE(fs::exists(log));
    EXPECT_TRUE(fs::is_directory(folders.data()));
    EXPECT_TRUE(read_history().empty());
    ASSERT_TRUE(append_history_entry(minimal("d")));
    EXPECT_EQ(file_bytes(log), plain_line(minimal("d")) + "\n");
}

TEST_F(HistoryLog, ClearDeletesTheLinesBeforeTheMarkAndKeepsEveryLineAppendedAfter) {
    // Returns nothing, as ASSERT_TRUE needs inside a function. A failed append therefore ends this
    // lambda, not the test.
    const auto append = [](std::initializer_list<const char*> urls) {
        for (const char* url : urls)
            ASSERT_TRUE(append_history_entry(minimal(url)));
    };
    struct Case {
        const char* name;
        std::string before;               // the log when it was read
        std::function<void()> meanwhile;  // between the read and the clear
        std::vector<std::string> kept;    // newest first; none: the log is removed
    };
    // In the third case the mark lies after the fragment. Appending c first writes a feed to end
    // that fragment, so the bytes after the mark begin with a feed that belongs to a deleted line.
    const Case cases[] = {
        {"nothing appended", plain_line(minimal("a")) + "\n", [] {}, {}},
        {"lines appended",
         plain_line(minimal("a")) + "\n" + plain_line(minimal("b")) + "\n",
         [&] {
             append({"c", "d"});
         },
         {"d", "c"}},
        {"after an unterminated last line",
         plain_line(minimal("a")) + "\n{\"frag",
         [&] { append({"c"}); },
         {"c"}},
        {"no log when read", "", [&] { append({"c"}); }, {"c"}},
        {"the log replaced since",
         plain_line(minimal("a")) + "\n",
         [this] {
             // The new log is exactly as long as the old one, with x in place of a. A mark that
             // compared lengths alone would delete x.
             fs::remove(log);
             write_bytes(log, plain_line(minimal("x")) + "\n");
         },
         {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(log);
        // An empty text means no log at all, not an empty file.
        if (!c.before.empty())
            write_bytes(log, c.before);
        const HistorySnapshot snapshot = read_history_snapshot();
        c.meanwhile();
        const Result<HistoryMark> cleared = clear_history(snapshot.end);
        ASSERT_TRUE(cleared) << cleared.error().message;
        EXPECT_EQ(urls_of(read_history()), c.kept);
        EXPECT_EQ(fs::exists(log), !c.kept.empty());
        if (!c.kept.empty()) {
            // The feed that ended a deleted fragment must not stay behind as a blank first line.
            EXPECT_FALSE(file_bytes(log).starts_with("\n"));
        }
        // Nothing more was seen: clearing from the returned mark keeps everything.
        ASSERT_TRUE(clear_history(*cleared));
        EXPECT_EQ(urls_of(read_history()), c.kept);
    }
    EXPECT_FALSE(fs::exists(log.string() + ".tmp"));
}

TEST_F(HistoryLog, ClearingWhileAnotherProcessAndAThreadAppendLosesNoLineItDidNotCount) {
    constexpr int per_writer = 300;
    ASSERT_TRUE(per_user_secret_key());  // the child inherits the key instead of racing for it
    // Forked before the writer thread starts, because a child gets a copy of the calling thread
    // only, and locks held by other threads would stay locked in it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failures = 0;
        for (int i = 0; i < per_writer; ++i)
            failures += !append_history_entry(minimal("child/" + std::to_string(i)));
        ::_exit(failures == 0 ? 0 : 1);
    }
    // Declared before the jthread, whose destructor joins. The flag therefore outlives the thread
    // even when an assertion leaves the test early.
    std::atomic<bool> thread_done{false};
    std::jthread writer([&] {
        for (int i = 0; i < per_writer; ++i)
            EXPECT_TRUE(append_history_entry(minimal("thread/" + std::to_string(i))));
        thread_done = true;
    });
    std::size_t deleted = 0;
    int status = 0;
    bool child_done = false;
    // Goes on clearing until both writers are finished. Lines that arrive between a snapshot and
    // its clear must turn up in a later snapshot or in the final read.
    while (!child_done || !thread_done) {
        const HistorySnapshot snapshot = read_history_snapshot();
        const Result<HistoryMark> cleared = clear_history(snapshot.end);
        ASSERT_TRUE(cleared) << cleared.error().message;
        // Counts what the snapshot held, and just after the clear succeeded. A line deleted
        // without having been in a snapshot would be missing from the total.
        deleted += snapshot.entries.size();
        // WNOHANG returns 0 while the child still runs. Once the child is reaped it must not be
        // waited for again, hence the check of child_done first.
        if (!child_done && ::waitpid(child, &status, WNOHANG) == child)
            child_done = true;
    }
    writer.join();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Two writers of 300 lines make 600, each counted once: either deleted after being seen or
    // still in the log.
    EXPECT_EQ(deleted + read_history().size(), std::size_t{2 * per_writer});
}

TEST_F(HistoryLog, SkipsBlankBrokenAndNonUtf8LinesAloneAndReadsOn) {
    // Four of these survive: lf, crlf, and the two around the invalid bytes. The CR counts as
    // white space at the end of a line, but other text after the object makes the line broken. The
    // bytes C0 80 are an overlong form that UTF-8 forbids.
    const std::string lines[] = {
        plain_line(minimal("lf")),
        "",
        "   \t",
        "\xE3\x80\x80\xC2\x85",  // ideographic space and next line: White_Space too
        plain_line(minimal("crlf")) + "\r",
        "garbage {",
        "[1, 2]",
        "{\"url\": \"no timestamp\"}",
        plain_line(minimal("followed")) + " trailing",
        plain_line(minimal("before invalid utf-8")),
        "{\"timestamp\":1,\"method\":\"GET\",\"url\":\"\xFF\"}",
        "\xC0\x80",
        plain_line(minimal("after invalid utf-8")),
    };
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    write_bytes(log, text);
    EXPECT_EQ(
        urls_of(read_history()),
        (std::vector<std::string>{"after invalid utf-8", "before invalid utf-8", "crlf", "lf"}));

    // A last line without its feed still counts when it is a whole entry.
    write_bytes(log, plain_line(minimal("one")) + "\n" + plain_line(minimal("last, no feed")));
    EXPECT_EQ(urls_of(read_history()), (std::vector<std::string>{"last, no feed", "one"}));
}

TEST_F(HistoryLog, AnAppendIsNeverGluedOntoAnUnterminatedLastLine) {
    const std::string whole = plain_line(minimal("whole"));
    const std::string cut = whole.substr(0, whole.size() / 2);  // a writer killed mid-line
    // The append puts a feed in front when the log does not end in one. Half a line then becomes a
    // broken line that reading skips, while a whole one becomes an ordinary line; after a CR the
    // added feed makes a CRLF ending.
    const struct {
        const char* name;
        std::string before;
        std::vector<std::string> urls;
    } cases[] = {
        {"a fragment after whole lines", whole + "\n" + cut, {"next", "whole"}},
        {"nothing but a fragment", cut, {"next"}},
        {"a whole last line without its feed", whole, {"next", "whole"}},
        {"a last line ending in CR only", whole + "\r", {"next", "whole"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(log, c.before);
        ASSERT_TRUE(append_history_entry(minimal("next")));
        EXPECT_EQ(urls_of(read_history()), c.urls);
        // The feed in front of the new line is part of the check, as it shows that the entry
        // starts a line of its own.
        EXPECT_TRUE(file_bytes(log).ends_with("\n" + plain_line(minimal("next")) + "\n"));
    }
}

TEST_F(HistoryLog, LinesLongerThanTheReadBufferReadWhole) {
    HistoryEntry big = minimal("big");
    // The é takes two bytes in UTF-8, so the body ends in a multi-byte character. Comparing the
    // whole entry shows that no byte was lost or doubled where pieces of the line were joined.
    big.body = std::string(100'000, 'x') + "é";
    ASSERT_TRUE(append_history_entry(minimal("small")));
    ASSERT_TRUE(append_history_entry(big));
    ASSERT_TRUE(append_history_entry(minimal("small again")));
    const std::vector<HistoryEntry> entries = read_history();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1], big);
}

TEST_F(HistoryLog, ALargeLogReadsTheSameOnManyThreadsAsInOnePass) {
    // Lines of many lengths, some longer than the read buffer, laid so that ranges of the
    // parallel reader begin exactly at a line, inside a line, at a blank line and at a CR.
    std::mt19937 random(7);
    std::string text;
    // Numbers the entries from 0 and counts them at the same time. Broken and blank lines are
    // added to the text directly, so they do not raise it.
    int next_url = 0;
    const auto add_entry = [&](std::size_t body, const char* ending = "\n") {
        HistoryEntry entry = minimal(std::to_string(next_url++));
        entry.body = std::string(body, 'b');
        text += plain_line(entry) + ending;
    };
    const std::size_t mib = 1024 * 1024;
    // Fills up with random entries, then sizes one last body so that its feed is the final byte
    // before the boundary. If 17,152 bytes are left and the minimal line takes 60, the body gets
    // 17,152 - 1 - 60 = 17,091 bytes.
    const auto end_line_at = [&](std::size_t boundary) {
        // Bodies here stay under 20,000 bytes, so stopping within 30,000 of the boundary leaves
        // room for the last entry. Without that room the unsigned subtraction below would wrap
        // round.
        while (text.size() < boundary - 30'000)
            add_entry(random() % 20'000);
        // Uses next_url without raising it, because the number must have the same digits as the
        // one add_entry is about to use.
        add_entry(boundary - 1 - text.size() -
                  plain_line(minimal(std::to_string(next_url))).size());
        ASSERT_EQ(text.size(), boundary);
    };
    end_line_at(2 * mib);  // the next range begins with a whole entry
    add_entry(100);
    end_line_at(4 * mib);  // and this one with a blank line, then CRLF lines
    text += "\n  \n";
    // About one line in four ends in CRLF, so that both endings occur mixed.
    while (text.size() < 5 * mib)
        add_entry(random() % 3'000, random() % 4 ? "\n" : "\r\n");
    text += "garbage\n";
    while (text.size() < 5 * mib + 500'000)
        add_entry(random() % 9'000);
    text += "{\"timestamp\":1,\"method\":\"\xC0\x80\",\"url\":\"u\"}\n";  // skipped alone
    while (text.size() < 7 * mib)
        add_entry(random() % 9'000);
    const std::string last = std::to_string(next_url - 1);
    write_bytes(log, text);

    Result<FileDescriptor> file = open_file(log, O_RDONLY);
    ASSERT_TRUE(file);
    // The last argument is 1 here and 4 below. The one-pass result serves as the reference and is
    // itself checked against the numbering, so a mistake shared by both would still show.
    const std::vector<HistoryEntry> one_pass =
        read_history_entries(file->get(), plain_secret_codec(), 1);
    const std::vector<HistoryEntry> parallel =
        read_history_entries(file->get(), plain_secret_codec(), 4);
    // Must stop the test here, since front() and back() on an empty vector are undefined.
    ASSERT_FALSE(one_pass.empty());
    // This function returns the oldest entry first, the reverse of read_history.
    EXPECT_EQ(one_pass.front().url, "0");
    EXPECT_EQ(one_pass.back().url, last);
    EXPECT_EQ(one_pass.size(), static_cast<std::size_t>(next_url));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print megabytes of entries on a failure.
    EXPECT_TRUE(parallel == one_pass);
}

TEST_F(HistoryLog, StoresNoSecretInTheClearAndReadsOldPlainOrUnopenableSecrets) {
    ASSERT_TRUE(append_history_entry(sample_entry("sealed")));
    const std::string text = file_bytes(log);
    for (const char* secret : {"pa55-w0rd-value", "t0ken-value-xyz", "api-k3y-value"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
    EXPECT_NE(text.find(sealed_secret_prefix), std::string::npos);

    // A line from before sealing existed, and one sealed by another user's key.
    HistoryEntry foreign = sample_entry("foreign");
    const SealingSecretCodec other_user([] {
        SecretKey key{};
        key.fill(9);
        return Result<SecretKey>(key);
    });
    // Written past append_history_entry, which would seal with this user's key.
    write_bytes(log, plain_line(sample_entry("plain")) + "\n" +
                         *write_history_entry(foreign, JsonLayout::Compact, other_user) + "\n");
    const std::vector<HistoryEntry> entries = read_history();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1], sample_entry("plain"));
    // An entry whose secrets cannot be opened is still listed: the three secrets read empty and
    // the rest is intact.
    foreign.auth.password = foreign.auth.token = foreign.auth.value = "";
    EXPECT_EQ(entries[0], foreign);
}

TEST_F(HistoryLog, ThreadsAndASecondProcessAppendingAtOnceLoseNoLineAndSplitNone) {
    constexpr int threads = 8;
    constexpr int per_writer = 40;
    // Writer and number determine the whole entry, so the check below can rebuild it from the URL
    // alone. Writer 3 with number 7 gives the URL 3/7 and 20,007 times the letter d; writer 99
    // gets the letter v, which none of the threads 0 to 7 uses. A line mixed from two writers
    // would not match.
    const auto entry_of = [](int writer, int i) {
        HistoryEntry entry = sample_entry(std::to_string(writer) + "/" + std::to_string(i));
        entry.body =
            std::string(static_cast<std::size_t>(20'000 + i), static_cast<char>('a' + writer % 26));
        return entry;
    };
    ASSERT_TRUE(per_user_secret_key());  // the child inherits the key instead of racing for it
    // Forked while no writer thread exists yet, for the same reason as in the clearing test.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failures = 0;
        for (int i = 0; i < per_writer; ++i)
            failures += !append_history_entry(entry_of(99, i));
        ::_exit(failures == 0 ? 0 : 1);
    }
    {
        // The vector's scope ends before the log is read: leaving it joins the threads, so their
        // appends are complete.
        std::vector<std::jthread> writers;
        writers.reserve(threads);
        for (int w = 0; w < threads; ++w) {
            // w is captured by value, because the loop goes on changing it while the thread runs.
            writers.emplace_back([&, w] {
                for (int i = 0; i < per_writer; ++i)
                    EXPECT_TRUE(append_history_entry(entry_of(w, i)));
            });
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::istringstream lines(file_bytes(log));
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        // Decodes line by line instead of calling read_history, which would skip a damaged line
        // silently.
        Result<HistoryEntry> entry = read_history_entry(line, at_rest_secret_codec());
        ASSERT_TRUE(entry) << entry.error().message;
        const auto slash = entry->url.find('/');
        EXPECT_EQ(*entry, entry_of(std::stoi(entry->url.substr(0, slash)),
                                   std::stoi(entry->url.substr(slash + 1))));
        // insert reports false for a URL already seen, so a line written twice fails here and
        // cannot make up for a lost one.
        EXPECT_TRUE(seen.insert(entry->url).second);
    }
    // Eight threads and the child, 40 lines each: 360.
    EXPECT_EQ(seen.size(), std::size_t{(threads + 1) * per_writer});
}

TEST_F(HistoryLog, WithoutAKeyEntriesAreSavedWithTheirSecretsLeftOutAndFavoritesRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process without a cached key
    // Serves both as plain text and as part of a regular expression, which works because it
    // contains no special characters.
    const std::string why = "no folder for the key file: neither XDG_CONFIG_HOME nor HOME is set";
    // The block runs in the child process and exits with 0 when both appends succeeded, the log
    // holds two entries with empty secrets, and the favorite was refused with no file created. It
    // removes its folders itself, since _Exit runs no destructors. The pattern is anchored at both
    // ends, so stderr must hold the session message once, one message for each append, and nothing
    // else.
    EXPECT_EXIT(
        {
            ::unsetenv("XDG_CONFIG_HOME");
            ::unsetenv("HOME");
            HistoryEntry without_secrets = sample_entry("x");
            without_secrets.auth.password = without_secrets.auth.token =
                without_secrets.auth.value = "";
            const bool appended =
                append_history_entry(sample_entry("x")) && append_history_entry(sample_entry("x"));
            const bool saved_without = file_bytes(log) == plain_line(without_secrets) + "\n" +
                                                              plain_line(without_secrets) + "\n";
            const Status favorite = add_favorite(Favorite{"f", sample_entry("x")});
            const bool refused = !favorite &&
                                 favorite.error().message == "could not protect secrets: " + why &&
                                 !fs::exists(folders.data() / "favorites.json");
            fs::remove_all(folders.root);
            std::_Exit(appended && saved_without && refused ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        "^saved secrets cannot be opened in this session: " + why +
            "\n"
            "history entry saved without its secrets: could not protect secrets: " +
            why +
            "\n"
            "history entry saved without its secrets: could not protect secrets: " +
            why + "\n$");
}

}  // namespace
}  // namespace quorvel
