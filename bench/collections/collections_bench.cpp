// Timed driver for collection folders.
//   quorvel_collections_bench read [ROUNDS]    read_collection of 5,000 requests in 300 folders:
//                                              median time, the tree's memory beside the files
//   quorvel_collections_bench import [ROUNDS]  a 5,000-request Postman collection in 300 folders,
//                                              read and written as a new collection folder
// Everything lives in a fresh temporary folder (also the data folder), removed at the end.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "collections/collection_filter.h"
#include "collections/collection_import.h"
#include "collections/collection_tree.h"
#include "collections/request_file.h"
#include "secrets/at_rest_codec.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using quorvel::bench::median;
using quorvel::bench::memory_bytes;
using quorvel::bench::ms;

// Keep this a multiple of the 30 areas in write_collection: then i % 300 fixes i % 30, so each
// group lies in one area and the tree has 300 + 30 = 330 folders.
constexpr int folder_count = 300;
constexpr int request_count = 5000;

fs::path fresh_folder() {
    std::string pattern = (fs::temp_directory_path() / "quorvel-bench-XXXXXX").string();
    // mkdtemp writes the final name into the buffer it is given, which is why pattern is a
    // writable string; base copies the result before pattern goes away.
    const fs::path base = ::mkdtemp(pattern.data());
    ::setenv("LOCALAPPDATA", (base / "data").c_str(), 1);
    return base;
}

// A request like a team keeps: a few headers and params, a JSON body, some with a secret.
quorvel::CollectionRequest sample_request(int i) {
    quorvel::CollectionRequest r;
    // Everything derives from i, so each run writes the same files. The test on i % 3 picks the
    // method here and the body below; i = 15 passes it and the i % 5 test, giving a POST with both
    // a JSON body and a bearer token.
    r.method = i % 3 == 0 ? "POST" : "GET";
    r.url = "https://api.example.test/v2/resource" + std::to_string(i % 97) + "/{{id}}";
    r.params = {{"page", std::to_string(i % 10), true}, {"sort", "name", true}};
    r.headers = {{"Accept", "application/json", true},
                 {"X-Request-Source", "collection bench", true},
                 {"X-Trace", "off", false}};
    if (i % 3 == 0) {
        r.body_type = "JSON";
        r.body = "{\n  \"name\": \"item " + std::to_string(i) +
                 "\",\n  \"tags\": [\"a\", \"b\", \"c\"],\n  \"count\": 12,\n  \"note\": "
                 "\"some longer text that a request body often holds\"\n}";
    } else {
        r.body_type = "None";
    }
    if (i % 5 == 0) {
        r.auth.kind = quorvel::AuthKind::Bearer;
        r.auth.token = "{{token}}";
    }
    return r;
}

// Returns the summed size of the request texts, which bench_read uses as the base of its memory
// ratios.
std::size_t write_collection(const fs::path& root) {
    std::size_t bytes = 0;
    for (int i = 0; i < request_count; ++i) {
        const fs::path folder = root / ("area " + std::to_string(i % 30)) /
                                ("group " + std::to_string(i % folder_count));
        // Called for each request although only 330 folders exist; a folder that is already there
        // is left as it is.
        fs::create_directories(folder);
        const std::string text = quorvel::write_request_file(sample_request(i));
        // The temporary stream closes at the end of the statement, so the file is flushed before
        // read_collection opens it.
        std::ofstream(folder / ("request " + std::to_string(i) + ".request.json")) << text;
        bytes += text.size();
    }
    return bytes;
}

// The bytes the tree holds: its nodes, their texts and child lists.
double held_bytes(const quorvel::CollectionTree& tree) {
    // Capacity rather than size, because spare slots of the vector occupy memory too. The string
    // objects themselves are inside the nodes and counted here.
    double bytes = static_cast<double>(tree.nodes.capacity() * sizeof(quorvel::CollectionNode));
    for (const quorvel::CollectionNode& node : tree.nodes) {
        for (const std::string* text : {&node.name, &node.path, &node.method, &node.description}) {
            // With libstdc++ a text of up to 15 characters sits inside the string object and adds
            // nothing. A longer one has a heap block with room for the terminator: capacity 30
            // adds 31 bytes.
            bytes += text->capacity() > 15 ? static_cast<double>(text->capacity() + 1) : 0;
        }
        bytes += static_cast<double>(node.children.capacity() * sizeof(std::uint32_t));
    }
    return bytes;
}

// Writes the files once, times the reading of the whole tree per round, then times filter queries
// on one more tree. The memory figures come from the first round alone.
int bench_read(int rounds) {
    const fs::path base = fresh_folder();
    const fs::path root = base / "collection";
    const std::size_t bytes = write_collection(root);
    std::vector<double> times;
    double tree_bytes = 0;
    double held = 0;
    for (int round = 0; round < rounds; ++round) {
        const double before = memory_bytes("VmRSS");
        const auto start = Clock::now();
        quorvel::Result<quorvel::CollectionTree> tree = quorvel::read_collection(root);
        // The time is taken before /proc is read again below, so the memory measurement is not
        // part of it.
        times.push_back(ms(Clock::now() - start));
        if (round == 0) {
            // The first round's growth: later rounds reuse the memory the previous tree freed.
            tree_bytes = memory_bytes("VmRSS") - before;
            // Measured while the tree is still alive; it is destroyed at the end of the round.
            held = tree ? held_bytes(*tree) : 0;
        }
        // Each request needs a node of its own, so fewer nodes than requests means an incomplete
        // read.
        if (!tree || tree->nodes.size() < request_count) {
            std::fprintf(stderr, "read failed\n");
            return 1;
        }
    }
    // The trees of the loop are gone by now, so the filter gets a fresh one, read outside any
    // timing.
    quorvel::Result<quorvel::CollectionTree> tree = quorvel::read_collection(root);
    const auto index_start = Clock::now();
    const quorvel::CollectionFilterIndex index(*tree);
    const double index_ms = ms(Clock::now() - index_start);
    std::vector<double> keystrokes;
    std::size_t shown = 0;
    // Prefixes as someone typing would produce them, then narrower texts, one of another kind and
    // the cleared box.
    for (const char* query : {"r", "re", "req", "requ", "request 4", "request 49", "zzz", ""}) {
        const auto start = Clock::now();
        const std::vector<bool> visible = index.shown(query);
        keystrokes.push_back(ms(Clock::now() - start));
        // Counted after the clock has stopped. The sum runs over all eight queries, so it can
        // exceed the number of nodes.
        shown += static_cast<std::size_t>(std::ranges::count(visible, true));
    }
    std::printf("filter: index %.1f ms, keystroke median %.2f ms, slowest %.2f ms (%zu shown)\n",
                index_ms, median(keystrokes), *std::ranges::max_element(keystrokes), shown);
    std::printf("read %d requests in %d folders (%.1f MB of files): median %.1f ms of %d rounds\n",
                request_count, folder_count + 30, static_cast<double>(bytes) / 1e6, median(times),
                rounds);
    std::printf(
        "tree memory: resident growth %.2f MB (%.2fx the files), held by the tree "
        "%.2f MB (%.2fx)\n",
        tree_bytes / 1e6, tree_bytes / static_cast<double>(bytes), held / 1e6,
        held / static_cast<double>(bytes));
    fs::remove_all(base);
    return 0;
}

// A Postman v2.1 export: 300 folders holding the requests, with headers, query and bodies.
std::string postman_request(int i) {
    const std::string n = std::to_string(i);
    // Raw literals keep backslashes as written, so the \n and \" in the body reach the file as
    // JSON escapes, not as line breaks and bare quotes.
    return R"({"name":"request )" + n + R"(","request":{"method":"post","header":[)" +
           R"({"key":"Accept","value":"application/json"},{"key":"X-Source","value":"bench"}],)" +
           R"("url":{"raw":"https://api.example.test/items/)" + n + R"(?page=1&sort=name",)" +
           R"("query":[{"key":"page","value":"1"},{"key":"sort","value":"name"}]},)" +
           R"("auth":{"type":"bearer","bearer":[{"key":"token","value":"t0ken-)" + n +
           R"("}]},"body":{"mode":"raw","raw":"{\n  \"name\": \"item\",\n  \"count\": 12\n}",)" +
           R"("options":{"raw":{"language":"json"}}}},)" +
           R"("event":[{"listen":"test","script":{"exec":["pm.test"]}}]})";
}

std::string postman_text() {
    std::string text = R"({"info":{"name":"Bench","schema":)"
                       R"("https://schema.getpostman.com/json/collection/v2.1.0/collection.json"},)"
                       R"("item":[)";
    for (int f = 0; f < folder_count; ++f) {
        text += (f ? "," : "") + std::string(R"({"name":"folder )") + std::to_string(f) +
                R"(","item":[)";
        // Steps by the folder count to deal the requests out evenly: folder 0 takes 0, 300, up to
        // 4800, which is 17 requests. Folders 0 to 199 get 17 and the other 100 get 16, together
        // 5000.
        for (int i = f; i < request_count; i += folder_count) {
            text += (i == f ? "" : ",") + postman_request(i);
        }
        text += "]}";
    }
    text += "]}";
    return text;
}

int bench_import(int rounds) {
    const fs::path base = fresh_folder();
    const fs::path file = base / "export.postman_collection.json";
    std::ofstream(file) << postman_text();
    std::vector<double> reads;
    std::vector<double> totals;
    for (int round = 0; round < rounds; ++round) {
        // A new target for each round, so no round writes over the output of an earlier one.
        const fs::path target = base / ("imported " + std::to_string(round));
        const auto start = Clock::now();
        quorvel::Result<quorvel::ImportedCollection> imported = quorvel::read_import_file(file);
        const auto read = Clock::now();
        quorvel::Result<quorvel::CollectionSecrets> secrets =
            quorvel::CollectionSecrets::open(target, quorvel::at_rest_secret_codec());
        // The order matters: the short circuit keeps a failed read or open from being dereferenced
        // by the write.
        if (!imported || !secrets ||
            !quorvel::write_imported_collection(*imported, target, *secrets)) {
            std::fprintf(stderr, "import failed\n");
            return 1;
        }
        reads.push_back(ms(read - start));
        // Counts from the same start as the read time, so it also covers opening the secrets and
        // writing the folder.
        totals.push_back(ms(Clock::now() - start));
    }
    std::printf(
        "import of %d requests in %d folders (%.1f MB): read %.1f ms, read and written "
        "%.1f ms (medians of %d rounds)\n",
        request_count, folder_count, static_cast<double>(fs::file_size(file)) / 1e6, median(reads),
        median(totals), rounds);
    // Must follow the report, which still asks for the size of the export file.
    fs::remove_all(base);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "read";
    // atoi yields 0 for text that is not a number; the timed loop is then skipped and the medians
    // print as 0.
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    if (mode == "read") {
        return bench_read(rounds);
    }
    if (mode == "import") {
        return bench_import(rounds);
    }
    std::fprintf(stderr, "usage: quorvel_collections_bench read|import [ROUNDS]\n");
    return 2;
}
