/*
 * Holds one cookie jar for the main window and saves it in the background. start_keeping_cookies
 * must run first; until then the other functions do nothing or return null or false. A change
 * starts a timer, whose tick compares the jar's version with the one last handed over and passes a
 * copy of the cookies to a writer thread. At closing, save_cookies_now stops the timer, waits for
 * that thread and writes what is left itself.
 */
#include "ui/cookie_keeper.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/detached_thread.h"
#include "platform/platform.h"
#include "request/cookie_jar.h"
#include "screen_parts/error_lines.h"
#include "storage/cookie_jar_file.h"
#include "storage/preferences_file.h"

namespace quorvel {

namespace {

// Writes jars in the order they were handed over, dropping one that a later one replaced
// before its turn, on one writer thread at a time.
struct JarWriter {
    // Guards the fields below, and is released before the file is written so that a hand-over
    // needn't wait for the disk.
    std::mutex lock;
    std::condition_variable idle;
    std::optional<std::vector<KeptCookie>> waiting;
    bool running = false;
    std::string last_failure;  // reported once until another failure or a success
};

void report(JarWriter& writer, const Status& written) {
    std::string failure = written ? std::string() : written.error().message;
    bool report_it = false;
    {
        const std::lock_guard guard(writer.lock);
        // The same message twice in a row is printed once; a success empties last_failure, so a
        // later repeat is printed again.
        report_it = !failure.empty() && failure != writer.last_failure;
        writer.last_failure = std::move(failure);
    }
    if (report_it) {
        write_error_line("could not save the cookies: ", written.error());
    }
}

void drain(const std::shared_ptr<JarWriter>& writer) {
    for (;;) {
        std::optional<std::vector<KeptCookie>> next;
        {
            const std::lock_guard guard(writer->lock);
            if (!writer->waiting) {
                // Cleared under the same lock that saw nothing waiting. Otherwise write_later
                // could hand over a jar in between, see running still true and leave it with no
                // thread to write it.
                writer->running = false;
                writer->idle.notify_all();
                return;
            }
            next = std::move(writer->waiting);
            // Moving from an optional leaves it engaged, so without the reset the loop would go
            // round again with a moved-from list.
            writer->waiting.reset();
        }
        report(*writer, write_sealed_cookie_jar(*next));
    }
}

void write_later(const std::shared_ptr<JarWriter>& writer, std::vector<KeptCookie> cookies) {
    {
        const std::lock_guard guard(writer->lock);
        // Replaces a jar not yet begun: if A is being written and B waits, handing over C means B
        // is skipped.
        writer->waiting = std::move(cookies);
        if (writer->running) {
            return;  // the running writer takes it next
        }
        writer->running = true;
    }
    if (Status started = start_detached([writer] { drain(writer); }); !started) {
        // Without a thread the caller writes the jar itself, which also clears running again.
        drain(writer);
    }
}

void wait_until_idle(JarWriter& writer) {
    std::unique_lock guard(writer.lock);
    writer.idle.wait(guard, [&writer] { return !writer.running; });
}

struct Keeper {
    bool on = false;
    std::shared_ptr<CookieJar> jar = std::make_shared<CookieJar>();
    bool loaded = false;                // the jar holds what the file held
    std::uint64_t written_version = 0;  // the jar's version the file holds or is about to
    std::optional<platform::DispatcherQueueTimer> timer;
    std::shared_ptr<JarWriter> writer = std::make_shared<JarWriter>();
};

// The UI thread's keeper for the main window of now (a test may build another).
thread_local std::shared_ptr<Keeper> keeper_slot;

void load_jar(Keeper& keeper) {
    if (keeper.loaded) {
        return;
    }
    // Set before the read, so a failed read isn't tried again on each use.
    keeper.loaded = true;
    Result<CookieJarRead> read = read_sealed_cookie_jar();
    if (!read) {
        write_error_line("could not read the cookies: ", read.error());
    } else {
        keeper.jar->replace_all(read->cookies);
        if (read->note) {
            std::fprintf(stderr, "%s\n", read->note->c_str());
        }
    }
    // Filling the jar is not a change to save, so its version now counts as written.
    keeper.written_version = keeper.jar->version();
}

// Hands the jar to the writer when it changed since the last hand-over.
void save_if_changed(Keeper& keeper) {
    if (!keeper.loaded || keeper.jar->version() == keeper.written_version) {
        return;
    }
    keeper.written_version = keeper.jar->version();
    write_later(keeper.writer, keeper.jar->cookies());
}

}  // namespace

void start_keeping_cookies() {
    if (const std::shared_ptr<Keeper> old = keeper_slot) {
        // An earlier keeper's write must end before the file is read again below.
        wait_until_idle(*old->writer);
    }
    keeper_slot = std::make_shared<Keeper>();
    keeper_slot->on = read_preferences().keep_cookies;
    if (keeper_slot->on) {
        load_jar(*keeper_slot);
    }
    auto timer = platform::DispatcherQueueTimer::Create();
    if (!timer) {
        write_error_line("cookies are written at exit only: ", timer.error());
        return;
    }
    timer->Interval(cookie_save_delay);
    // The keeper owns the timer, so a shared pointer in its handler would keep both alive in a
    // cycle.
    const std::weak_ptr<Keeper> weak = keeper_slot;
    timer->Tick([weak] {
        if (const std::shared_ptr<Keeper> keeper = weak.lock()) {
            save_if_changed(*keeper);
        }
    });
    keeper_slot->timer = *timer;
}

bool keeping_cookies() {
    return keeper_slot && keeper_slot->on;
}

std::shared_ptr<CookieJar> jar_for_send() {
    return keeping_cookies() ? keeper_slot->jar : nullptr;
}

std::shared_ptr<CookieJar> kept_cookie_jar() {
    if (!keeper_slot) {
        return nullptr;
    }
    load_jar(*keeper_slot);
    return keeper_slot->jar;
}

void switch_keeping_cookies(bool on) {
    if (!keeper_slot) {
        return;
    }
    // Turning the switch off leaves a loaded jar as it is; jar_for_send just stops giving it out.
    keeper_slot->on = on;
    if (on) {
        load_jar(*keeper_slot);
    }
    if (Status stored = write_keep_cookies(on); !stored) {
        write_error_line("could not save the Keep cookies switch: ", stored.error());
    }
}

void note_cookie_change() {
    const std::shared_ptr<Keeper> keeper = keeper_slot;
    // A running timer is not restarted, so a stream of changes can't keep putting the save off.
    if (keeper && keeper->timer && !keeper->timer->IsRunning()) {
        keeper->timer->Start();
    }
}

void save_cookies_now() {
    const std::shared_ptr<Keeper> keeper = keeper_slot;
    if (!keeper) {
        return;
    }
    if (keeper->timer) {
        keeper->timer->Stop();
    }
    // Waiting first keeps two writes of the file from overlapping. The write below runs on this
    // thread, so it has ended when the function returns.
    wait_until_idle(*keeper->writer);
    if (!keeper->loaded || keeper->jar->version() == keeper->written_version) {
        return;
    }
    keeper->written_version = keeper->jar->version();
    report(*keeper->writer, write_sealed_cookie_jar(keeper->jar->cookies()));
}

}  // namespace quorvel
