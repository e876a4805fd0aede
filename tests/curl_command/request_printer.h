/*
 * Gives GoogleTest PrintTo overloads, found by argument-dependent lookup, so a failed comparison
 * of two entries shows text; the entry overload prints its rows through the row overload.
 */
#pragma once

// Readable requests in test failure messages.

#include <ostream>

#include "records/records.h"

namespace quorvel {

inline void PrintTo(const KeyValue& row, std::ostream* out) {
    *out << "{\"" << row.key << "\", \"" << row.value << "\"" << (row.enabled ? "" : ", off")
         << "}";
}

// Settings, multipart parts and the body file are not printed, so entries that differ only there
// look the same here.
inline void PrintTo(const HistoryEntry& entry, std::ostream* out) {
    *out << entry.method << " " << entry.url << "\n";
    for (const auto* rows : {&entry.params, &entry.headers, &entry.cookies}) {
        *out << "  [";
        for (const KeyValue& row : *rows) {
            PrintTo(row, out);
            *out << " ";
        }
        *out << "]\n";
    }
    *out << "  auth " << auth_kind_name(entry.auth.kind) << " user=" << entry.auth.username
         << " pass=" << entry.auth.password << " token=" << entry.auth.token
         << " key=" << entry.auth.key << " value=" << entry.auth.value
         << (entry.auth.in_query ? " in query" : "") << "\n  " << entry.body_type << ": "
         << entry.body << "\n";
}

}  // namespace quorvel
