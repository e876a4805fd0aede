// Resolving a request whose 2 MB JSON body holds 10,000 references (to plain, nested and secret
// variables, and $timestamp), as Send does on the UI thread; and the masked form a copy uses.
//
//   quorvel_variables_bench [ROUNDS]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "variables/request_resolution.h"

namespace {

using quorvel::bench::median;
using quorvel::bench::ms;
using Clock = std::chrono::steady_clock;

// Builds 200 globals and a Staging set whose v0 to v199 each refer to the global of the same
// number, so resolving v7 goes through {{g7}} to reach "global value 7/x". The one secret variable
// gives the masked run something to hide.
quorvel::Environments environments() {
    quorvel::Environments environments;
    for (int i = 0; i < 200; ++i) {
        environments.globals.push_back(
            {"g" + std::to_string(i), "global value " + std::to_string(i)});
    }
    quorvel::Environment staging{"Staging", {}};
    for (int i = 0; i < 200; ++i) {
        staging.variables.push_back({"v" + std::to_string(i), "{{g" + std::to_string(i) + "}}/x"});
    }
    quorvel::Variable token{"token", "s3cr3t-token-value"};
    token.secret = true;
    staging.variables.push_back(token);
    environments.environments.push_back(std::move(staging));
    // Must equal the name given to the set above, since the active set is chosen by name.
    environments.active = "Staging";
    return environments;
}

// A little over 2 MiB of JSON objects, with `references` references spread through them.
std::string body(std::size_t references) {
    const std::size_t target = 2'300'000;  // the result is a little over 2 MiB
    // With 10,000 references this is 230 bytes per object.
    const std::size_t filler = target / references;
    std::string text = "[";
    for (std::size_t i = 0; i < references; ++i) {
        // Multiples of 50 are also multiples of 10, so they are tested first. Of 10,000
        // references, 200 become $timestamp, 800 become token and 9,000 name a g or v variable.
        const char* name = i % 50 == 0 ? "$timestamp" : i % 10 == 0 ? "token" : nullptr;
        // The remainder by 200 stays within the names environments() defines: i = 7 gives "{{ v7
        // }}" and i = 212 gives "{{ g12 }}".
        const std::string reference =
            name != nullptr
                ? std::string("{{") + name + "}}"
                : "{{ " + std::string(i % 2 == 0 ? "g" : "v") + std::to_string(i % 200) + " }}";
        text += "{\"id\": " + std::to_string(i) + ", \"ref\": \"" + reference + "\", \"pad\": \"";
        // The 60 roughly covers the object's fixed text, leaving 170 filler characters of the 230.
        // The comparison comes first because an unsigned subtraction would wrap for small fillers.
        text.append(filler > 60 ? filler - 60 : 1, 'x');
        text += "\"},";
    }
    // The empty object takes up the comma left by the last reference, so the array stays valid
    // JSON.
    text += "{}]";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 50;
    const quorvel::Environments sets = environments();
    quorvel::HistoryEntry typed;
    typed.method = "POST";
    typed.url = "https://{{g1}}/items";
    typed.body_type = "JSON";
    typed.body = body(10'000);
    std::vector<double> plain;
    std::vector<double> masked;
    std::size_t resolved_size = 0;
    for (int i = 0; i < rounds; ++i) {
        auto start = Clock::now();
        // Built inside the timed span on purpose: the plain figure covers the scope as well as the
        // resolving.
        const quorvel::VariableScope scope(sets);
        auto resolved = quorvel::resolve_request(typed, scope);
        plain.push_back(ms(Clock::now() - start));
        if (!resolved) {
            std::fprintf(stderr, "%s\n",
                         quorvel::resolve_problem_text(resolved.error(), "Staging").c_str());
            return 1;
        }
        resolved_size = resolved->body.size();
        start = Clock::now();
        // Reuses the scope built above, so the masked figure leaves out the cost of building it.
        auto shown = quorvel::resolve_request(typed, scope, {quorvel::SecretDisplay::Masked});
        masked.push_back(ms(Clock::now() - start));
    }
    std::printf(
        "a %.2f MB body with 10,000 references (%.2f MB resolved), scope built and every part "
        "resolved: median %.2f ms; masked: median %.2f ms (%d rounds)\n",
        static_cast<double>(typed.body.size()) / 1e6, static_cast<double>(resolved_size) / 1e6,
        median(plain), median(masked), rounds);
    return 0;
}
