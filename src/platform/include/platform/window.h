#pragma once

// Top-level windows. A Window is created hidden and empty; Activate shows it. When the last
// shown window closes, Application::Run returns.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui_element.h"

namespace quorvel::platform {

struct SizeInt32 {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// How a window is shown. Minimized windows remember whether they come back maximized.
enum class ShowState : std::uint8_t { Normal, Maximized, Minimized };

// A window's placement: the normal (restored) rectangle in desktop coordinates, the show state
// and, for a minimized window, whether restoring it maximizes it.
struct WindowPlacement {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    ShowState show_state = ShowState::Normal;
    bool restore_to_maximized = false;

    bool operator==(const WindowPlacement&) const = default;
};

// The backdrop material; accepted and drawn as the theme's plain window background.
struct MicaBackdrop {};

class Window;

// The root a dialog opens over: identifies one window.
class XamlRoot : public DependencyObject {
  public:
    using DependencyObject::DependencyObject;
    static constexpr std::string_view type_name = "XamlRoot";
    static bool accepts(ElementKind kind) { return kind == ElementKind::Window; }

    [[nodiscard]] Result<platform::Window> Window() const;
};

// The part of the window that sizes it.
class AppWindow {
  public:
    explicit AppWindow(DependencyObject window) : window_(std::move(window)) {}
    // Sets the window's outer size in pixels (the normal rectangle when maximized).
    [[nodiscard]] Status Resize(SizeInt32 size) const;

  private:
    DependencyObject window_;
};

class Window : public DependencyObject {
  public:
    using DependencyObject::DependencyObject;
    static constexpr std::string_view type_name = "Window";
    static bool accepts(ElementKind kind) { return kind == ElementKind::Window; }

    // A new hidden window without content. It lives while a handle refers to it or while it is
    // shown; closing destroys it.
    [[nodiscard]] static Window Create();

    [[nodiscard]] Result<std::string> Title() const;
    [[nodiscard]] Status Title(std::string_view value) const;
    // The root element shown in the window (a parentless element); replaces the old content.
    [[nodiscard]] Status Content(const UIElement& content) const;
    [[nodiscard]] Result<UIElement> Content() const;
    [[nodiscard]] Status SystemBackdrop(MicaBackdrop backdrop) const;
    [[nodiscard]] platform::AppWindow AppWindow() const { return platform::AppWindow(*this); }
    // Gives the window the program's icon (drawn at every size the desktop asks for).
    [[nodiscard]] Status UseProgramIcon() const;
    // Shows the window in its placement (restoring it when minimized) and brings it to the front.
    [[nodiscard]] Status Activate() const;
    // Closes the window: Closed is raised, then the window is destroyed.
    [[nodiscard]] Status Close() const;
    [[nodiscard]] Result<bool> IsVisible() const;
    [[nodiscard]] Result<platform::XamlRoot> XamlRoot() const;

    // The current placement (also of a hidden window: then its pending one).
    [[nodiscard]] Result<WindowPlacement> GetPlacement() const;
    // Applies a placement; on a hidden window it takes effect when the window is activated. The
    // normal rectangle is fitted to the screen it mostly lies on (or the primary one): moved
    // onto it, no bigger than its available area and no smaller than 480×360 (or that area).
    // Where windows have no known position (Wayland) only the size is fitted.
    [[nodiscard]] Status SetPlacement(const WindowPlacement& placement) const;

    // Raised when the window is closing (by its close button or Close); the window is still
    // intact inside the handler.
    [[nodiscard]] Status Closed(std::function<void(const Window& sender)> handler) const;

    // Raised on each key press, committed input-method text, mouse button release and drop
    // inside the window (its dialogs included), before the control it goes to has acted on it:
    // a sign that the user may have changed something.
    [[nodiscard]] Status InputSeen(std::function<void(const Window& sender)> handler) const;
};

}  // namespace quorvel::platform
