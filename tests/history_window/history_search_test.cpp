/*
 * Checks the search behind both pages. A query is trimmed and lowered once into a key; an entry or
 * favorite matches when one of its searched texts, lowered the same way, contains that key.
 * shown_rows does both steps for a whole list and returns the indices of the rows to show, at most
 * 500, with the count of all matches.
 */
#include "history_window/history_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shown_rows_printer.h"

namespace quorvel {
namespace {

// Trimming covers Unicode spaces such as U+00A0 and U+3000, not just ASCII ones. Lowering may
// change the number of code points, so a key cannot be mapped back to the query letter by letter.
TEST(NormalizeQuery, TrimsWhiteSpaceAndLowersFully) {
    const struct {
        std::string_view query;
        std::string_view key;
    } cases[] = {
        {"  GET ", "get"},
        {"\t\n", ""},
        {"", ""},
        {" A  B ", "a  b"},  // inner white space stays
        {"\u00A0\u2003Post\u3000", "post"},
        {"\u0130STANBUL", "i\u0307stanbul"},  // one letter becomes two code points
        {"STRA\u1E9EE", "stra\u00DFe"},
        {"\u00C5NGSTR\u00D6M", "\u00E5ngstr\u00F6m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(normalize_query(c.query), c.key);
    }
}

// Every searched field holds its own marker text; the fields that are not searched hold texts
// found nowhere else.
HistoryEntry every_field_entry() {
    HistoryEntry entry;
    entry.timestamp = 1709647629;
    entry.method = "PATCH";
    entry.url = "https://Api.Example.com/v1/Orders";
    // Markers mix upper and lower case, so they are found only if the entry's texts are lowered as
    // well as the query.
    entry.params = {{"Page", "Two", false}};
    entry.headers = {{"X-Trace", "AbC", false}, {"Accept", "text/plain", true}};
    entry.cookies = {{"Session", "Zeta", true}};
    entry.auth.kind = AuthKind::Bearer;
    entry.auth.username = "alice";
    entry.auth.token = "SecretToken";
    entry.body_type = "Form URL-encoded";
    entry.body = "Hello Body";
    entry.status = 404;
    entry.error = "Connection Refused\r\nmore";
    entry.elapsed_ms = 8817;
    entry.environment = "Staging EU";
    return entry;
}

// Texts are compared one at a time: "patchhttps" would match only if method and URL were joined
// without a gap. The status is searched by its digits, while timestamp and elapsed time are not.
TEST(MatchesEntry, LooksAtEverySearchedTextAndNothingElse) {
    const HistoryEntry entry = every_field_entry();
    const struct {
        std::string_view query;
        bool matches;
    } cases[] = {
        {"", true},
        {"   ", true},
        {"  patch ", true},
        {"api.example.com/v1/orders", true},
        {"404", true},
        {"refused\r\nmore", true},  // the whole error, every line
        {"MORE", true},
        {"page", true},  // a disabled param
        {"two", true},
        {"x-trace", true},  // a disabled header
        {"abc", true},
        {"text/plain", true},
        {"session", true},
        {"zeta", true},
        {"hello body", true},
        {"staging eu", true},  // the environment active when it was sent
        {"hellobody", false},
        {"bodystaging", false},
        {"form url", false},     // body type
        {"secrettoken", false},  // authentication
        {"alice", false},
        {"1709647629", false},  // timestamp
        {"8817", false},        // elapsed time
        {"patchhttps", false},  // never across two texts
        {"orders404", false},
        {"abcaccept", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        // matches_entry takes a key that is already normalized; a raw query with capitals or outer
        // spaces would not be found.
        EXPECT_EQ(matches_entry(entry, normalize_query(c.query)), c.matches);
    }
}

TEST(MatchesEntry, ComparesTheFullLowerCaseOfEachText) {
    HistoryEntry entry;
    entry.method = "GET";
    entry.url = "https://example.com/\u0130zmir/STRA\u1E9EE";
    EXPECT_TRUE(matches_entry(entry, normalize_query("i\u0307zmir")));
    EXPECT_TRUE(matches_entry(entry, normalize_query("\u0130ZMIR")));
    EXPECT_TRUE(matches_entry(entry, normalize_query("stra\u00DFe")));
    // Texts are lowered, not case-folded: the capital sharp s becomes the small one, never "ss".
    EXPECT_FALSE(matches_entry(entry, normalize_query("strasse")));
}

TEST(MatchesFavorite, LooksAtTheNameAndTheSavedEntry) {
    Favorite favorite{"Daily Report", every_field_entry()};
    for (const std::string_view query : {"daily", "REPORT", "404", "refused", "zeta", ""}) {
        SCOPED_TRACE(query);
        EXPECT_TRUE(matches_favorite(favorite, normalize_query(query)));
    }
    // The name and the entry's method stay separate texts too, so a query cannot run from "Report"
    // into "PATCH".
    EXPECT_FALSE(matches_favorite(favorite, normalize_query("reportpatch")));
    EXPECT_FALSE(matches_favorite(favorite, normalize_query("weekly")));
}

HistoryEntry request(std::string method, std::string url) {
    HistoryEntry entry;
    entry.method = std::move(method);
    entry.url = std::move(url);
    return entry;
}

TEST(ShownRows, KeepsListOrderAndCountsEveryMatch) {
    std::vector<HistoryEntry> history = {
        request("GET", "https://a.test/"),      request("post", "https://a.test/widgets"),
        request("Get", "https://b.test/"),      request("POST", "https://a.test/"),
        request("DELETE", "https://c.test/"),   request("PUT", "https://a.test/404"),
        request("POST", "https://a.test/body"),
    };
    // "X-Budget" contains "get", as "widgets" does in entry 1, so "  GET " finds entries 1 and 3
    // although their method is POST.
    history[3].headers = {{"X-Budget", "1", false}};
    history[4].status = 404;
    history[6].body = "code 404";
    // The elapsed time and the timestamp below are decoys: entries 0 and 2 hold the number 404 but
    // must stay out of that search.
    history[0].elapsed_ms = 404;
    history[2].timestamp = 404;
    const struct {
        std::string_view query;
        std::vector<std::size_t> indices;
    } cases[] = {
        {"  GET ", {0, 1, 2, 3}},
        {"404", {4, 5, 6}},
        {"nothing", {}},
        {"", {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const ShownRows rows = shown_rows(history, c.query);
        EXPECT_EQ(rows.indices, c.indices);
        EXPECT_EQ(rows.matches, c.indices.size());
    }
}

// The list is newest first, so the cut keeps the lowest indices, while matches still counts those
// beyond it: 501 entries give 500 rows and a count of 501. For "needle", 13 of each 15 entries
// match, and 600 / 15 * 13 is 520. For "exact", the first 100 do not match, which leaves exactly
// 500 and no cut.
TEST(ShownRows, CutsAtFiveHundredNewestMatches) {
    const struct {
        std::string_view name;
        std::size_t total;
        std::string_view query;
        std::size_t matches;
    } cases[] = {
        {"one entry", 1, "", 1},
        {"501 entries", 501, "", 501},
        {"600 entries, 520 matching", 600, "needle", 520},
        {"600 entries, 500 matching", 600, "exact", 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<HistoryEntry> history;
        std::vector<std::size_t> expected;
        for (std::size_t i = 0; i < c.total; ++i) {
            // Non-matching entries spread through the list, so the cut must skip them.
            const bool match = c.query.empty() || (c.query == "needle" ? i % 15 >= 2 : i >= 100);
            history.push_back(request("GET", match ? "https://a.test/needle/exact" : "https://b/"));
            // Indices refer to the full list, not to the matches, so skipped entries leave gaps in
            // them.
            if (match && expected.size() < 500) {
                expected.push_back(i);
            }
        }
        const ShownRows rows = shown_rows(history, c.query);
        EXPECT_EQ(rows.matches, c.matches);
        EXPECT_EQ(rows.indices, expected);
    }
}

TEST(ShownRows, FiltersFavoritesByNameAndEntry) {
    const std::vector<Favorite> favorites = {
        {"Daily report", request("GET", "https://a.test/")},
        {"Login", request("POST", "https://a.test/daily")},
        {"Logout", request("POST", "https://a.test/")},
    };
    // The first favorite matches by its name, the second by the path of its URL; shown_rows gets
    // the raw query and normalizes it itself.
    EXPECT_EQ(shown_rows(favorites, "DAILY"), (ShownRows{{0, 1}, 2}));
    EXPECT_EQ(shown_rows(favorites, " log"), (ShownRows{{1, 2}, 2}));
    EXPECT_EQ(shown_rows(favorites, "x"), (ShownRows{{}, 0}));
}

}  // namespace
}  // namespace quorvel
