#pragma once

// Inside the platform library: FontFamily, FontSize and FontWeight on any widget.

#include <QtCore/QStringView>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include "objects/node.h"
#include "platform/events.h"

namespace quorvel::platform::detail {

// Applies one of the three font attributes to `font`; false for any other attribute.
PropertyResult change_font(QFont& font, QStringView name, QStringView value);
// Applies one of the three font attributes to `target`; false for any other attribute.
PropertyResult set_font_property(QWidget* target, QStringView name, QStringView value);
// The Qt key of a key event as a virtual key (None for keys without a code).
VirtualKey virtual_key_of(int qt_key);

}  // namespace quorvel::platform::detail
