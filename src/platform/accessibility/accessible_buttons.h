#pragma once

// Inside the platform library: what screen readers and automation tools see of the layer's
// buttons. Qt's own interfaces run "Press" as a delayed animated click and "Toggle" as a bare
// change of the checked state, which skips the click handlers (a SelectorBarItem would be
// checked without its bar selecting it). Ours run both as a click, at once, so an assistive
// tool takes the path of the mouse and the keyboard.

namespace quorvel::platform::detail {

// Puts the interfaces before Qt's own; call once the application object exists.
void install_accessible_buttons();

}  // namespace quorvel::platform::detail
