#include <cstdio>

// The main window is not part of this build yet; say so rather than pretend to start.
int main() {
    std::fputs(
        "Quorvel 1.0.0 is built, but its main window is not part of this build yet: "
        "there is nothing to show.\n",
        stdout);
    return 0;
}
