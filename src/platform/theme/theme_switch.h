#pragma once

// Inside the platform library: changing the theme while windows are shown.

#include <QtCore/QStringView>

#include "platform/application.h"

namespace quorvel::platform::detail {

class Node;

// After markup set attribute `name` of `node` to `value`, a theme resource: it is set again
// whenever the theme changes. A later value of the same attribute replaces it.
void remember_theme_bound(Node& node, QStringView name, QStringView value);

// Makes `theme` current and shows it at once in every window and dialog: the palette, the
// markup's theme resources, accent fills and glyph icons. Nothing when it is current already.
void switch_theme(Theme theme);

}  // namespace quorvel::platform::detail
