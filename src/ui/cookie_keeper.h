#pragma once

// The program's cookie jar for the run: the "Keep cookies" switch, the jar read from the data
// folder, and its writes a moment after a send or an edit changed it and when the window closes.

#include <chrono>
#include <memory>

namespace quorvel {

class CookieJar;

// How long after a change the jar is looked at again (and written when it changed): the most
// a crash can lose.
inline constexpr std::chrono::milliseconds cookie_save_delay{1000};

// On the UI thread, while the main window is built: reads the switch and, when it is on, the
// jar (a damaged jar file is kept aside and the jar starts empty, with one line on stderr
// saying so). Forgets the jar of an earlier main window of this run.
void start_keeping_cookies();

// Whether the switch is on.
[[nodiscard]] bool keeping_cookies();

// The jar a send is given: the program's while the switch is on, else null (no cookie kept).
[[nodiscard]] std::shared_ptr<CookieJar> jar_for_send();

// The program's jar whether the switch is on or not (read from the data folder on first use),
// for the Cookies window; null before start_keeping_cookies.
[[nodiscard]] std::shared_ptr<CookieJar> kept_cookie_jar();

// Turns the switch and stores it (a failure to store is one line on stderr; the switch holds
// for this run all the same).
void switch_keeping_cookies(bool on);

// After a send or an edit of the jar: it is written cookie_save_delay later, off the UI
// thread, when it has changed since the last write.
void note_cookie_change();

// The window is closing: waits for a write under way, then writes the jar here when it has
// changed since. Its failure is one line on stderr.
void save_cookies_now();

}  // namespace quorvel
