#pragma once

// The pieces every markup text shares: namespace declarations, the monospace font list,
// escaping of text values and the filling of positional slots.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace quorvel {

// Fills the first slot of every markup root: the presentation and the XAML language namespaces.
inline constexpr std::string_view namespace_attributes =
    R"(xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml")";

// FontFamily of everything that shows request or response text.
inline constexpr std::string_view monospace_font_family = "Cascadia Mono, Consolas, Courier New";

// The text made safe for a double-quoted attribute value or element content, whatever it holds:
// & < > " become entity references; tab, line feed and carriage return become character
// references, so an attribute keeps them; invalid UTF-8 and every character XML cannot carry
// (controls, U+FFFE, U+FFFF) become U+FFFD; a text that begins with "{}" gets a second "{}" in
// front, which the reader drops at the start of an attribute value (so such a text belongs at
// the start of its attribute). Everything else, the apostrophe and other braces included, is
// kept byte for byte.
[[nodiscard]] std::string escape_xml(std::string_view raw);

// The template with every slot {N} replaced by values[N], in one pass: inserted values are never
// scanned again. Braces that do not form a slot with a given value stay as they are.
[[nodiscard]] std::string fill_template(std::string_view markup_template,
                                        std::span<const std::string_view> values);

[[nodiscard]] inline std::string fill_template(std::string_view markup_template,
                                               std::initializer_list<std::string_view> values) {
    return fill_template(markup_template, std::span(values.begin(), values.size()));
}

}  // namespace quorvel
