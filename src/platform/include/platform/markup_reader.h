#pragma once

// Builds real controls from markup text. The root element must declare the presentation
// namespace (xmlns) and the XAML language namespace (xmlns:x); see README.md for the supported
// elements, attributes and values. Anything else — an unknown element, attribute or value,
// malformed XML, an undefined entity, a DTD — fails with quorvel::markup_parse_error_code and a
// message that names the problem and ends with "[Line: L Position: C]".

#include <string_view>

#include "platform/object.h"

namespace quorvel::platform {

inline constexpr std::string_view presentation_namespace =
    "http://schemas.microsoft.com/winfx/2006/xaml/presentation";
inline constexpr std::string_view xaml_language_namespace =
    "http://schemas.microsoft.com/winfx/2006/xaml";

// How deep elements may nest. Reading recurses per level, so deeper markup fails
// (markup_parse_error_code, with the position of the first element too deep) instead of running
// out of stack; the program's own screens nest a dozen levels or so.
inline constexpr int markup_max_depth = 128;

class XamlReader {
  public:
    // The parsed root, not yet part of any window; its x:Names form one new name scope. The root
    // is kept alive by its handles until it is put into a window, panel or tab.
    [[nodiscard]] static Result<DependencyObject> Load(std::string_view text);
};

}  // namespace quorvel::platform
