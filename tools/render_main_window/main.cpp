// Developer tool, not part of the program: the real main window, offscreen, after a GET to a
// local httpbin, rendered to a PNG file (the README's picture); with FIND, the find bar open
// and FIND typed into it.
//   quorvel_render_main_window OUT.png [FIND]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/testing.h"
#include "test_servers.h"
#include "ui/main_window.h"
#include "ui/tab_registry.h"

namespace pt = quorvel::platform::testing;

// Drives the real window the way a user would: it types the URL, presses Return, pumps events
// until the tab shows a finished response, and only then renders. The environment is set before
// the application and window are created, so code that reads it during startup sees the temporary
// folder. Exit code 2 means wrong arguments, 1 a step that failed.
int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: quorvel_render_main_window OUT.png [FIND]\n", stderr);
        return 2;
    }
    const auto& server = quorvel::testing_support::httpbin_server();
    if (server.port() == 0) {
        std::fprintf(stderr, "httpbin: %s\n", server.error().c_str());
        return 1;
    }
    const auto folder = std::filesystem::temp_directory_path() / "quorvel-render-main-window";
    // Leftovers of an earlier run would otherwise show up as saved state in the picture.
    std::filesystem::remove_all(folder);
    setenv("LOCALAPPDATA", folder.c_str(), 1);
    pt::ensure_test_application();
    if (auto created = quorvel::create_main_window(); !created) {
        std::fprintf(stderr, "window: %s\n", created.error().message.c_str());
        return 1;
    }
    const auto window = quorvel::main_window().window;
    static_cast<void>(window.SetPlacement({0, 0, 1200, 900, quorvel::platform::ShowState::Normal}));
    const quorvel::SharedTab tab = quorvel::current_tab();
    static_cast<void>(pt::type_text(tab->url_box, server.url("/get?page=2&sort=name")));
    static_cast<void>(pt::press_key(tab->url_box, "Return"));
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Both conditions are needed: the button can read "Send" before the request has started, and
    // the placeholder only goes away once there is something to show. An unreadable button name
    // counts as not finished.
    while (tab->send_button.AutomationName().value_or("") != "Send" ||
           tab->response_placeholder.Visibility() != quorvel::platform::Visibility::Collapsed) {
        if (std::chrono::steady_clock::now() > give_up) {
            std::fputs("no response\n", stderr);
            return 1;
        }
        // The window lives on this thread, so without pumping here the response would never reach
        // it.
        pt::process_events();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pt::process_events();
    if (argc == 3) {
        // The find box is filled only after Ctrl+F has opened the bar on the response body.
        static_cast<void>(pt::press_key(tab->response_body, "Ctrl+F"));
        static_cast<void>(pt::type_text(tab->viewer->find_box, argv[2]));
        pt::process_events();
    }
    const auto rendered = pt::render_png(window, argv[1], {1200, 900});
    // Runs before the result is checked, so a failed render removes the folder too.
    std::filesystem::remove_all(folder);
    if (!rendered) {
        std::fprintf(stderr, "render: %s\n", rendered.error().message.c_str());
        return 1;
    }
    return 0;
}
