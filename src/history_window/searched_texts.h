#pragma once

// The one definition of which texts of an entry a search looks at, shared by the direct match
// and the prebuilt index so that the two can never disagree about the fields.

#include <charconv>
#include <string_view>

#include "records/records.h"

namespace quorvel {

// Calls visit(text) for each searched text of the entry, in this order: method, URL, status in
// decimal (when present), error (when present), key and value of every param, header and cookie
// row (disabled rows too), body, environment (when present). Stops as soon as visit returns true
// and then returns true. The timestamp, body type, authentication and elapsed time are never
// searched.
template <class Visit>
bool for_each_searched_text(const HistoryEntry& entry, Visit&& visit) {
    if (visit(std::string_view(entry.method)) || visit(std::string_view(entry.url))) {
        return true;
    }
    if (entry.status) {
        char digits[8];
        const auto end = std::to_chars(digits, digits + sizeof digits, *entry.status).ptr;
        if (visit(std::string_view(digits, end))) {
            return true;
        }
    }
    if (entry.error && visit(std::string_view(*entry.error))) {
        return true;
    }
    for (const auto* rows : {&entry.params, &entry.headers, &entry.cookies}) {
        for (const KeyValue& row : *rows) {
            if (visit(std::string_view(row.key)) || visit(std::string_view(row.value))) {
                return true;
            }
        }
    }
    if (visit(std::string_view(entry.body))) {
        return true;
    }
    return entry.environment && visit(std::string_view(*entry.environment));
}

}  // namespace quorvel
