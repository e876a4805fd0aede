/*
 * Copies the typed request, resolves the fields of the copy that are sent, and returns either the
 * copy or the problems met on the way. One Resolver serves the URL, rows, auth and body, so they
 * share resolved values and one problem list. No step stops at a failure, which is why the problem
 * check follows the last field. resolve_problem_text then words such a problem for the user.
 */
#include "variables/request_resolution.h"

#include <vector>

namespace quorvel {

namespace {

void resolve_rows(Resolver& resolver, std::vector<KeyValue>& rows) {
    for (KeyValue& row : rows) {
        if (row.enabled) {
            row.key = resolver.resolve(row.key);
            row.value = resolver.resolve(row.value);
        }
    }
}

void resolve_auth(Resolver& resolver, Auth& auth) {
    // Only the fields of the chosen kind are touched: an unknown name left in the username does
    // not count while the kind is Bearer.
    switch (auth.kind) {
        case AuthKind::None:
            break;
        case AuthKind::Basic:
            auth.username = resolver.resolve(auth.username);
            auth.password = resolver.resolve(auth.password);
            break;
        case AuthKind::Bearer:
            auth.token = resolver.resolve(auth.token);
            break;
        case AuthKind::ApiKey:
            auth.key = resolver.resolve(auth.key);
            auth.value = resolver.resolve(auth.value);
            break;
    }
}

// The parts a multipart body sends: their names, texts, files and content types.
void resolve_parts(Resolver& resolver, std::vector<FormPart>& parts) {
    for (FormPart& part : parts) {
        if (part.enabled) {
            part.name = resolver.resolve(part.name);
            part.value = resolver.resolve(part.value);
            part.file = resolver.resolve(part.file);
            part.content_type = resolver.resolve(part.content_type);
        }
    }
}

}  // namespace

std::expected<HistoryEntry, ResolveProblem> resolve_request(const HistoryEntry& typed,
                                                            const VariableScope& scope,
                                                            const ResolveOptions& options) {
    Resolver resolver(scope, options);
    // The copy carries over what is not resolved below, such as disabled rows, and leaves the
    // caller's request as typed.
    HistoryEntry resolved = typed;
    resolved.url = resolver.resolve(typed.url);
    resolve_rows(resolver, resolved.params);
    resolve_rows(resolver, resolved.headers);
    resolve_rows(resolver, resolved.cookies);
    resolve_auth(resolver, resolved.auth);
    if (resolved.body_type != "None") {
        resolved.body = resolver.resolve(typed.body);
    }
    if (resolved.body_type == "Multipart form") {
        resolve_parts(resolver, resolved.parts);
    } else if (resolved.body_type == "File") {
        resolved.body_file = resolver.resolve(typed.body_file);
    }
    if (!resolver.problem().empty()) {
        return std::unexpected(resolver.problem());
    }
    return resolved;
}

std::string resolve_problem_text(const ResolveProblem& problem, std::string_view environment) {
    // Nesting takes precedence: when both kinds of problem were found, the unknown names are not
    // mentioned.
    if (!problem.nesting.empty()) {
        return problem.nesting + ".";
    }
    std::string text = "Unknown variables: ";
    for (std::size_t i = 0; i < problem.unknown.size(); ++i) {
        // The separator goes before each name but the first, so host and token give "{{host}},
        // {{token}}".
        text.append(i == 0 ? "{{" : ", {{").append(problem.unknown[i]).append("}}");
    }
    if (environment.empty()) {
        text.append(" (no environment).");
    } else {
        text.append(" (environment: ").append(environment).append(").");
    }
    return text;
}

}  // namespace quorvel
