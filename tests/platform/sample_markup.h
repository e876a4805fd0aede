#pragma once

// Screens of the program as they once were built, kept as fixed markup files in samples/ (the
// tests of ui check that today's screens load): texts as large and varied as the loader meets,
// without depending on the modules above the platform. Each file is read once and kept, so
// callers may hold views of it and timed loops measure the reading, not the file.

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace quorvel::platform::samples {

// User text that breaks out of an attribute, closes an element or looks like a slot if the
// builders forget to escape it; history_row and favorite_row hold it escaped.
inline constexpr std::string_view hostile_text = R"(a"b&c<d>e</Grid>{0})";

// The bytes of samples/<name>.xml (empty when it cannot be read, which the loader rejects).
inline std::string read_sample(std::string_view name) {
    std::ifstream file(std::string(QUORVEL_PLATFORM_SAMPLES_DIR "/") + std::string(name) + ".xml",
                       std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A "200 OK" status badge.
inline const std::string& badge() {
    static const std::string text = read_sample("badge");
    return text;
}

// The elapsed time beside the badge.
inline const std::string& secondary() {
    static const std::string text = read_sample("secondary");
    return text;
}

// The main window content with its menu bar.
inline const std::string& window() {
    static const std::string text = read_sample("window");
    return text;
}

// The page of a new request tab.
inline const std::string& page() {
    static const std::string text = read_sample("page");
    return text;
}

// The header of a request tab.
inline const std::string& header() {
    static const std::string text = read_sample("header");
    return text;
}

// The context menu of a request tab.
inline const std::string& tab_menu() {
    static const std::string text = read_sample("tab_menu");
    return text;
}

// An empty row of the Headers list (its key suggests header names).
inline const std::string& header_row() {
    static const std::string text = read_sample("header_row");
    return text;
}

// An empty row of the Params list.
inline const std::string& param_row() {
    static const std::string text = read_sample("param_row");
    return text;
}

// The save-to-favorites name prompt.
inline const std::string& prompt() {
    static const std::string text = read_sample("prompt");
    return text;
}

// The confirmation before clearing the history.
inline const std::string& confirm() {
    static const std::string text = read_sample("confirm");
    return text;
}

// The About dialog.
inline const std::string& about() {
    static const std::string text = read_sample("about");
    return text;
}

// The history window content.
inline const std::string& history() {
    static const std::string text = read_sample("history");
    return text;
}

// A 404 history row whose tooltip and URL are hostile_text.
inline const std::string& history_row() {
    static const std::string text = read_sample("history_row");
    return text;
}

// A favorite row without tooltip whose name is hostile_text.
inline const std::string& favorite_row() {
    static const std::string text = read_sample("favorite_row");
    return text;
}

}  // namespace quorvel::platform::samples
