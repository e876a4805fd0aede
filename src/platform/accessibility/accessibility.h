#pragma once

// Inside the platform library: what screen readers see of the layer's own widgets (buttons are
// accessible_buttons.h). Text blocks are labels that read their text, windows are frames,
// selector bars are page tab lists, list rows are list items named by the texts they show; a
// control without an AutomationProperties.Name is named after what it shows.

#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace quorvel::platform::detail {

class Node;

// Registers the layer's accessible interfaces with Qt, once per process.
void install_accessibility();

// After markup built `node`: a control without an AutomationProperties.Name takes its name from
// its content: a button from the texts it shows, a check box or radio button from its text, a
// text box from its header or placeholder; any of them, failing that, from its tool tip.
void name_from_content(Node& node);

// After the tool tip of `node` changed: screen readers get it as its description in plain text
// (Qt would describe a control by its tooltip, which is escaped rich text).
void tool_tip_changed(Node& node);

// After the text of a text block changed: screen readers hear of it, and what is named after the
// block's text (a button showing it without a name of its own, the tab whose header shows it)
// is renamed.
void shown_text_changed(QWidget* block);

// The texts a sighted user reads inside `widget`, in order and joined by spaces; collapsed
// elements are left out.
QString shown_text(const QWidget* widget);

// After a list's selected row changed: a screen reader following the list's focus moves to it.
void list_selection_changed(QWidget* list, QWidget* row);

}  // namespace quorvel::platform::detail
