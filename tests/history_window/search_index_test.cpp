/*
 * Holds fast search to slower references: find_substring to std::string_view::find, and
 * SearchIndex to the shown_rows overloads that take the list itself. The some_* helpers build
 * entries from the fragments table and then cut queries out of those same entries, so that many
 * queries really match. They draw from one generator that each random test seeds with a constant,
 * so a failure repeats, and adding or moving a draw changes the data after it. A few results are
 * also written out as literals, so that index and reference cannot agree on a wrong answer there.
 */
#include "history_window/search_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "history_window/history_search.h"
#include "history_window/substring_scan.h"
#include "shown_rows_printer.h"

namespace quorvel {
namespace {

// Needles are cut out of the text itself, so each occurs at least once, and the start position
// decides whether it is still ahead. The last checks take the ends of the range: a needle longer
// than the text, an empty text, an empty needle and a match on the final bytes.
TEST(FindSubstring, AgreesWithStringFind) {
    // A two-letter alphabet gives many near misses: first and last byte agree, the middle not.
    std::mt19937 random(11);
    std::string text;
    for (int i = 0; i < 90; ++i) {
        text += "ab"[random() % 2];
    }
    for (std::size_t size = 1; size <= 24; ++size) {
        for (std::size_t at = 0; at + size <= text.size(); at += 7) {
            const std::string needle = text.substr(at, size);
            // Runs to 91 for the 90-byte text, so the start also stands at the end and one past
            // it, where the answer must be npos and not a read outside the text.
            for (std::size_t from = 0; from <= text.size() + 1; ++from) {
                SCOPED_TRACE(needle + " from " + std::to_string(from));
                ASSERT_EQ(find_substring(text, needle, from),
                          std::string_view(text).find(needle, from));
            }
        }
    }
    // One byte longer than the text: an unsigned text size minus needle size would wrap here
    // instead of going negative.
    EXPECT_EQ(find_substring(text, std::string(91, 'a'), 0), std::string_view::npos);
    EXPECT_EQ(find_substring("", "a", 0), std::string_view::npos);
    // An empty needle is found right where the search starts.
    EXPECT_EQ(find_substring("xyz", "", 1), 1u);
    // A match ending on the very last byte, after a long stretch without candidates.
    const std::string tail = std::string(100, '-') + "key";
    EXPECT_EQ(find_substring(tail, "key", 0), 100u);
    // The dashes fill bytes 0 to 99, so the only dash followed by "k" is the last one. The 99
    // before it agree in the first byte alone.
    EXPECT_EQ(find_substring(tail, "-k", 0), 99u);
}

// Texts that stress the mapping and the boundaries between texts: case changes that alter
// the length, context-dependent mappings, invalid UTF-8, empty and long texts.
const std::vector<std::string> fragments = {"GET",
                                            "post",
                                            "Patch",
                                            "https://",
                                            "Api.Example.com",
                                            "/v1/",
                                            "Orders",
                                            "?q=1",
                                            "404",
                                            "200",
                                            "\u0130stanbul",
                                            "STRA\u1E9EE",
                                            "\u039F\u0394\u039F\u03A3",
                                            "\u01C4",
                                            "\uFB01le",
                                            "\xFF\xFE",
                                            "caf\xC3",
                                            "\xE2\x82",
                                            "na\xC3\xAFve",
                                            "\U0001F600",
                                            "",
                                            " ",
                                            "a",
                                            "A",
                                            "x-request-id",
                                            "Bearer",
                                            "line\r\nnext",
                                            "connection refused",
                                            "0123456789abcdef0123456789ABCDEF0123456789abcdef",
                                            "\t{\"k\": [1, 2]}\n"};

// Joins zero to three fragments, so empty texts are common and a match may run over the seam of
// two fragments inside one text.
std::string some_text(std::mt19937& random) {
    std::string text;
    const int parts = static_cast<int>(random() % 4);
    for (int i = 0; i < parts; ++i) {
        text += fragments[random() % fragments.size()];
    }
    return text;
}

std::vector<KeyValue> some_rows(std::mt19937& random) {
    std::vector<KeyValue> rows(random() % 3);
    for (KeyValue& row : rows) {
        // A braced list is evaluated left to right, so the three draws have a fixed order. As
        // plain function arguments their order would be up to the compiler, and the same seed
        // could give other data.
        row = {some_text(random), some_text(random), random() % 2 == 0};
    }
    return rows;
}

// Leaves status, error and elapsed_ms unset in part of the entries, so that both the present and
// the absent case get indexed. A status is drawn from 0 to 699 and need not be a real HTTP code.
HistoryEntry some_entry(std::mt19937& random) {
    HistoryEntry entry;
    entry.timestamp = static_cast<std::int64_t>(random() % 2000);
    entry.method = some_text(random);
    entry.url = some_text(random);
    entry.params = some_rows(random);
    entry.headers = some_rows(random);
    entry.cookies = some_rows(random);
    entry.auth.token = some_text(random);
    entry.body_type = some_text(random);
    entry.body = some_text(random);
    if (random() % 3 == 0) {
        entry.status = static_cast<std::uint16_t>(random() % 700);
    }
    if (random() % 4 == 0) {
        entry.error = some_text(random);
    }
    if (random() % 2 == 0) {
        entry.elapsed_ms = random() % 3000;
    }
    return entry;
}

// Pieces of the lists' own texts, cut anywhere (even inside a character), in changed case,
// and joined across two texts, plus fixed keys.
std::vector<std::string> some_queries(const std::vector<Favorite>& favorites,
                                      std::mt19937& random) {
    // Several keys aim at case mapping: i with U+0307 is the full lowercase of the U+0130 in the
    // fragments, and the two sigmas are the lowercase forms of U+03A3 at the end of a word and
    // elsewhere. "gethttps" would match only if a method ran on into its URL.
    std::vector<std::string> queries = {"",  " ", "  GET ",  "404", "e",        "/",  "\xFF",
                                        "ς", "σ", "i\u0307", "ß",   "gethttps", "zzz"};
    for (int i = 0; i < 200; ++i) {
        const Favorite& favorite = favorites[random() % favorites.size()];
        const HistoryEntry& entry = favorite.entry;
        // Method and URL are glued together here although they are separate texts of the entry, so
        // a cut over the seam gives a query that should often find nothing.
        const std::string source = std::vector<std::string>{favorite.name,
                                                            entry.method,
                                                            entry.url,
                                                            entry.body,
                                                            entry.error.value_or("x"),
                                                            entry.method + entry.url,
                                                            entry.body_type}[random() % 7];
        // The test for empty avoids a modulo by zero. Otherwise the start is below the size, and
        // substr shortens a length of up to 11 that would run past the end.
        const std::size_t at = source.empty() ? 0 : random() % source.size();
        std::string query = source.substr(at, random() % 12);
        if (random() % 2 == 0) {
            // Changes only ASCII letters, 'g' (103) to 103 - 97 + 65 = 71, 'G'. Bytes of
            // multi-byte characters stay as cut.
            for (char& c : query) {
                c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            }
        }
        queries.push_back(query);
    }
    return queries;
}

// The 560 rows are more than the 500 that a result lists, so queries that match nearly everything
// also compare the cut list with its full count. Both lists hold the same entries; the favorites
// add a name to each.
TEST(SearchIndex, GivesTheRowsOfThePlainRule) {
    std::mt19937 random(5);
    std::vector<Favorite> favorites(560);
    std::vector<HistoryEntry> history;
    for (Favorite& favorite : favorites) {
        favorite = {some_text(random), some_entry(random)};
        history.push_back(favorite.entry);
    }
    const SearchIndex history_index(history);
    const SearchIndex favorites_index(favorites);
    ASSERT_EQ(history_index.size(), history.size());
    ASSERT_EQ(favorites_index.size(), favorites.size());
    for (const std::string& query : some_queries(favorites, random)) {
        SCOPED_TRACE(query);
        // An ASSERT ends the test at the first query that differs, and the trace names that query.
        ASSERT_EQ(history_index.shown_rows(query), shown_rows(history, query));
        ASSERT_EQ(favorites_index.shown_rows(query), shown_rows(favorites, query));
    }
}

TEST(SearchIndex, SameRowsOnAnyNumberOfThreads) {
    // Long enough to be indexed in several parts, whose borders a match must not notice.
    std::vector<HistoryEntry> history(9000);
    for (std::size_t i = 0; i < history.size(); ++i) {
        history[i].method = i % 3 == 0 ? "GET" : "Post";
        history[i].url = "https://h.test/" + std::to_string(i);
    }
    const SearchIndex one(history, 1);
    const SearchIndex four(history, 4);
    // Rows 4095 and 4096 are neighbours and 8999 is the last row. "post" matches 6000 rows, two of
    // every three, and so goes far over the 500 listed.
    for (const std::string_view query : {"", "4095", "/4096", "/8999", "9", "post", "h.test/1"}) {
        SCOPED_TRACE(query);
        const ShownRows plain = shown_rows(history, query);
        EXPECT_EQ(one.shown_rows(query), plain);
        EXPECT_EQ(four.shown_rows(query), plain);
    }
    // The slash pins the start of the number, and numbers here have at most four digits, so row
    // 4096 is the only match.
    EXPECT_EQ(four.shown_rows("/4096"), (ShownRows{{4096}, 1}));
}

// The first queries join texts that follow each other: method and URL, the body of one entry and
// the method of the next, a header's name and value. An index that stores its texts back to back
// must keep them apart for these to find nothing.
TEST(SearchIndex, NeverMatchesAcrossTextsOrEntries) {
    std::vector<HistoryEntry> history(3);
    history[0].method = "GET";
    history[0].url = "https://a.test/x";
    history[0].body = "tail";
    history[1].method = "HEAD";
    history[1].headers = {{"Key", "value", true}};
    history[2].url = "q";
    const SearchIndex index(history);
    for (const std::string_view query : {"gethttps", "tailhead", "keyvalue", "xtail", "tailq"}) {
        SCOPED_TRACE(query);
        EXPECT_EQ(index.shown_rows(query), (ShownRows{{}, 0}));
    }
    EXPECT_EQ(index.shown_rows("Q"), (ShownRows{{2}, 1}));
    // Entry 1 matches through "HEAD" and "value", so letter case and the kind of text make no
    // difference.
    EXPECT_EQ(index.shown_rows("a"), (ShownRows{{0, 1}, 2}));
}

// Entries inserted one by one (as sends arrive in an open window) at the top, inside a part,
// at a part's border and at the end: the index keeps giving the rows of the list as it now is.
TEST(SearchIndex, InsertedEntriesAreFoundWhereTheyNowStand) {
    std::mt19937 random(8);
    std::vector<HistoryEntry> history(9000);
    for (std::size_t i = 0; i < history.size(); ++i) {
        history[i].method = i % 3 == 0 ? "GET" : "Post";
        history[i].url = "https://h.test/" + std::to_string(i);
    }
    SearchIndex index(history, 3);
    std::vector<Favorite> sources;
    // A position counts in the list as the earlier insertions left it: the second 0 moves the
    // first new entry to row 1, the 4097 lands right behind the entry just put at 4096, and the 1
    // falls between the first two.
    const std::size_t positions[] = {0, 0, 4096, 4097, 1, 9004, 5000, 4096, 0};
    for (const std::size_t position : positions) {
        SCOPED_TRACE(position);
        HistoryEntry entry = some_entry(random);
        // Makes the new entries findable whatever the random texts are: "/new" finds all of them,
        // "/new0" just those inserted at the top.
        entry.url += "/new" + std::to_string(position);
        // The list and the index must get the same entry at the same position, since the index
        // learns of a change only through insert.
        history.insert(history.begin() + static_cast<std::ptrdiff_t>(position), entry);
        index.insert(position, entry);
        sources.push_back({"", entry});
        ASSERT_EQ(index.size(), history.size());
        for (const std::string_view query : {"", "/new", "/4096", "/new0", "post", "/899"}) {
            SCOPED_TRACE(query);
            ASSERT_EQ(index.shown_rows(query), shown_rows(history, query));
        }
    }
    // Cuts queries from the inserted entries alone. Taken from the whole list, they would seldom
    // touch the new rows.
    for (const std::string& query : some_queries(sources, random)) {
        SCOPED_TRACE(query);
        ASSERT_EQ(index.shown_rows(query), shown_rows(history, query));
    }
    SearchIndex empty;
    // The last insertion above was at 0, so history[0] is an entry whose URL ends in "/new0".
    empty.insert(0, history[0]);
    EXPECT_EQ(empty.shown_rows("/new0"), (ShownRows{{0}, 1}));
}

TEST(SearchIndex, EmptyListAndEmptyQuery) {
    EXPECT_EQ(SearchIndex().shown_rows(""), (ShownRows{{}, 0}));
    EXPECT_EQ(SearchIndex().shown_rows("a"), (ShownRows{{}, 0}));
    const std::vector<HistoryEntry> history(600);
    // A blank query counts as no filter: the 600 default entries contain no space and still all
    // match. The result counts all 600 but lists rows 0 to 499.
    const ShownRows rows = SearchIndex(history).shown_rows(" ");
    EXPECT_EQ(rows.matches, 600u);
    ASSERT_EQ(rows.indices.size(), 500u);
    EXPECT_EQ(rows.indices.back(), 499u);
}

}  // namespace
}  // namespace quorvel
