#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh folder tree for one test, with every variable that locates the user's folders pointed
// into it and the session bus hidden, so no test touches the real user's files or keyring.
class TestFolders {
  public:
    explicit TestFolders(bool hide_session_bus = true) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/quorvel-test-XXXXXX";
        root = ::mkdtemp(pattern.data());
        local = root / "local";
        config = root / "config";
        home = root / "home";
        ::setenv("LOCALAPPDATA", local.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        ::setenv("HOME", home.c_str(), 1);
        if (hide_session_bus) {
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
            ::unsetenv("XDG_RUNTIME_DIR");
        }
    }
    TestFolders(const TestFolders&) = delete;
    TestFolders& operator=(const TestFolders&) = delete;
    ~TestFolders() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::filesystem::path data() const { return local / "Quorvel"; }

    std::filesystem::path root;
    std::filesystem::path local;
    std::filesystem::path config;
    std::filesystem::path home;
};
