// The text the response view is given for the JSON body named by QUORVEL_JSON_FILE, in
// process on one thread: the check of the whole body and the sorted form of what is shown.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "screen_parts/response_format.h"

namespace {

const std::string* load_body() {
    static const std::string* body = [] {
        const char* path = std::getenv("QUORVEL_JSON_FILE");
        if (path == nullptr) {
            return static_cast<std::string*>(nullptr);
        }
        std::ifstream file(path, std::ios::binary);
        return new std::string(std::istreambuf_iterator<char>(file), {});
    }();
    return body;
}

void display_text(benchmark::State& state) {
    const std::string* body = load_body();
    if (body == nullptr) {
        state.SkipWithError("set QUORVEL_JSON_FILE to a JSON document");
        return;
    }
    const std::vector<quorvel::NameValue> headers = {{"content-type", "application/json"}};
    for (auto _ : state) {
        std::optional<std::string> shown = quorvel::format_json_body_for_display(*body, headers);
        benchmark::DoNotOptimize(shown);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(body->size()));
}
BENCHMARK(display_text)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
