// Developer tool, not part of the program: saves what an X display shows, the whole screen or
// one window, as a PNG file (the README's pictures of the real program under Xvfb).
//   QT_QPA_PLATFORM=xcb DISPLAY=:N quorvel_screen_grab OUT.png [WINDOW_ID]
#include <cstdio>
#include <cstdlib>

#include "platform/testing.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: quorvel_screen_grab OUT.png [WINDOW_ID]\n", stderr);
        return 2;
    }
    quorvel::platform::testing::ensure_test_application();
    const std::uint64_t window = argc == 3 ? std::strtoull(argv[2], nullptr, 0) : 0;
    if (auto saved = quorvel::platform::testing::save_screen_png(argv[1], window); !saved) {
        std::fprintf(stderr, "screen_grab: %s\n", saved.error().message.c_str());
        return 1;
    }
    return 0;
}
