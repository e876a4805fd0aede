#include "application.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "common/core_dumps.h"
#include "history_window/history_read.h"
#include "platform/application_start.h"
#include "request/send_worker.h"
#include "screen_parts/error_lines.h"
#include "storage/data_folder.h"
#include "ui/main_window.h"

namespace quorvel {

namespace {

// The most the program waits at its end for cancelled sends to write their history lines; they
// take a few tens of milliseconds, the bound only keeps a stuck disk from holding the exit.
constexpr std::chrono::milliseconds exit_wait_for_sends{1000};
// A history read still running when the window closed (its result is dropped) reads the log
// with the program's secret codec, which must outlive it; a read takes up to a second or so.
constexpr std::chrono::milliseconds exit_wait_for_history_reads{2000};

int report_start_failure(const Error& error) {
    const std::string line = "Error: " + structured_text(error) + "\n";
    std::fputs(line.c_str(), stderr);
    return 1;
}

}  // namespace

int run_application(int argc, char** argv) {
    // First of all: a crash must not leave the key and the secrets in a core file.
    if (Status restricted = restrict_core_dumps(); !restricted) {
        write_error_line("could not turn core dumps off: ", restricted.error());
    }
    // Before anything of the window system, so it also happens when that cannot start.
    migrate_legacy_folder();

    // The toolkit reads its own options from the command line; the program takes none, so it
    // is given the program name alone.
    int toolkit_argc = argc > 0 ? 1 : 0;
    auto application = platform::start_application(toolkit_argc, argv);
    if (!application) {
        return report_start_failure(application.error());
    }
    platform::use_application_id(QUORVEL_APP_ID);
    if (Status created = create_main_window(); !created) {
        write_error_line("failed to create main window: ", created.error());
        // Nothing is shown, and with no window there is nothing to run: end as a failed start.
        return 1;
    }
    // The loop ends when the last window has closed: a normal end. Closing the window cancelled
    // every send; their workers stop at once and are given a moment to write their history.
    const int ended = (*application)->Run();
    static_cast<void>(wait_for_send_workers(exit_wait_for_sends));
    static_cast<void>(wait_for_history_reads(0, exit_wait_for_history_reads));
    return ended == 0 ? 0 : 1;
}

}  // namespace quorvel
