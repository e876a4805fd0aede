/*
 * Checks the bookkeeping for log lines that arrive while a history list is open, and the list they
 * are inserted into. The ledger holds the mark up to which the log is accounted for, plus the
 * lines that arrived beyond a gap. Placing a line gives its position from the top, or nothing if
 * it is already listed, and may move the mark. The list tests then insert at such positions and
 * cut the list from the bottom.
 */
#include "history_window/history_ledger.h"
#include "history_window/history_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorvel {
namespace {

// Line `from`..`to` of log file `inode` (device 1).
HistoryLinePlace line(std::uint64_t inode, std::uint64_t from, std::uint64_t to) {
    // The last value of a mark is 0 at the start and from + to at the end. So line(7, 100, 150)
    // ends with 250 while the line after it starts with 0, and the two must still be recognized as
    // adjacent by log and offset.
    return {{1, inode, from, 0}, {1, inode, to, from + to}};
}

HistoryMark end_of(std::uint64_t inode, std::uint64_t at) {
    return {1, inode, at, at};
}

// Lines arriving one after the other at a list read up to a mark: where each goes (nothing when
// the list holds it), and which end and uncounted lines the list holds afterwards.
TEST(HistoryLedger, PlacesEachAppendedLineOnceInLogOrder) {
    struct Step {
        HistoryLinePlace line;
        std::optional<std::size_t> position;
    };
    struct Case {
        std::string name;
        HistoryMark read_end;
        std::vector<Step> steps;
        HistoryMark end;
        std::size_t uncounted;
    };
    // In the out-of-order case, 150 to 190 arrives first and stays uncounted because 100 to 150 is
    // missing. When that line comes it goes to position 1, closes the gap, and the end moves over
    // both to 190.
    const Case cases[] = {
        {"each line follows the last",
         end_of(7, 100),
         {{line(7, 100, 150), 0}, {line(7, 150, 190), 0}},
         end_of(7, 190),
         0},
        {"a line the read found",
         end_of(7, 100),
         {{line(7, 60, 100), std::nullopt}},
         end_of(7, 100),
         0},
        {"the same line twice",
         end_of(7, 100),
         {{line(7, 100, 150), 0}, {line(7, 100, 150), std::nullopt}},
         end_of(7, 150),
         0},
        {"the first line of a log there was none of",
         HistoryMark{},
         {{line(3, 0, 40), 0}},
         end_of(3, 40),
         0},
        {"after a line never seen: on top, uncounted",
         end_of(7, 100),
         {{line(7, 130, 170), 0}, {line(7, 170, 200), 0}},
         end_of(7, 100),
         2},
        {"arrived out of order: the older goes under the newer and both count",
         end_of(7, 100),
         {{line(7, 150, 190), 0}, {line(7, 100, 150), 1}},
         end_of(7, 190),
         0},
        {"uncounted ones in log order whatever the order they come in",
         end_of(7, 100),
         {{line(7, 300, 350), 0}, {line(7, 200, 250), 1}, {line(7, 400, 450), 0}},
         end_of(7, 100),
         3},
        {"a line of a log replaced since",
         end_of(7, 100),
         {{line(9, 20, 60), 0}},
         end_of(7, 100),
         1},
        {"after a clear kept lines, the next line of that log counts",
         HistoryMark{1, 9, 0, 0},
         {{line(9, 80, 120), 0}},
         end_of(9, 120),
         0},
        {"a line whose end is unknown is new, and uncounted",
         end_of(7, 100),
         {{{{1, 7, 100, 0}, HistoryMark{}}, 0}},
         end_of(7, 100),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The steps of a case share this ledger, so each result depends on the lines placed before
        // it.
        HistoryLedger ledger{c.read_end, {}};
        for (const Step& step : c.steps) {
            EXPECT_EQ(place_appended_line(ledger, step.line), step.position);
        }
        // Only offset and inode are compared; the last value of the mark is left out, since line
        // and end_of fill it differently.
        EXPECT_EQ(ledger.end.end, c.end.end);
        EXPECT_EQ(ledger.end.inode, c.end.inode);
        EXPECT_EQ(ledger.uncounted.size(), c.uncounted);
    }
}

std::vector<std::string> urls_of(const HistoryList& list) {
    std::vector<std::string> urls;
    urls.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        urls.push_back(list[i].url);
    }
    return urls;
}

HistoryEntry with_url(std::string url) {
    HistoryEntry entry;
    entry.url = std::move(url);
    return entry;
}

// Entries listed live go in at any place at or above the read ones (and below, as a fallback),
// and a clear keeps the top ones: the list reads newest first throughout.
TEST(HistoryList, InsertsAboveTheReadEntriesAndKeepsTheTop) {
    // The inserts build up as a r1 r2, then b a r1 r2, then "under a" at 2 and "between" at 1. Six
    // entries are then present, so position 6 equals the size and appends.
    HistoryList list({with_url("r1"), with_url("r2")});
    EXPECT_EQ(list[0].url, "r1");
    EXPECT_EQ(list.insert(0, with_url("a")).url, "a");
    EXPECT_EQ(list.insert(0, with_url("b")).url, "b");
    EXPECT_EQ(list.insert(2, with_url("under a")).url, "under a");
    EXPECT_EQ(list.insert(1, with_url("between")).url, "between");
    EXPECT_EQ(list.insert(6, with_url("last")).url, "last");
    EXPECT_EQ(urls_of(list),
              (std::vector<std::string>{"b", "between", "a", "under a", "r1", "r2", "last"}));
    // Five entries reach into the read ones, keeping r1 and dropping r2, while the cut to two
    // below ends among the inserted ones.
    HistoryList copy = list;
    copy.keep_first(5);
    EXPECT_EQ(urls_of(copy), (std::vector<std::string>{"b", "between", "a", "under a", "r1"}));
    list.keep_first(2);
    EXPECT_EQ(urls_of(list), (std::vector<std::string>{"b", "between"}));
    list.keep_first(0);
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace quorvel
