#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/kept_cookie.h"

namespace quorvel {

// The cookie as a line libcurl's engine reads (CURLOPT_COOKIELIST) and writes
// (CURLINFO_COOKIELIST): "[#HttpOnly_][.]domain TAB TRUE|FALSE TAB path TAB TRUE|FALSE TAB
// expires TAB name TAB value".
[[nodiscard]] std::string cookie_line(const KeptCookie& cookie);

// The cookie of such a line; nothing for a line of another shape.
[[nodiscard]] std::optional<KeptCookie> parse_cookie_line(std::string_view line);

// The program's cookies, kept between sends and shared by every send's worker (it has its own
// lock). The rules of which cookie is kept and which is sent where (domain, path, expiry,
// Secure, public suffixes) are libcurl's engine's: each hop of a send gets the cookies that
// could be for its host, and gives back what the engine holds after the response.
class CookieJar {
  public:
    // The lines of the unexpired cookies whose domain is `host` or, for cookies sent to
    // subdomains, one of its parent domains; cookies named in `left_out` (typed in the request,
    // which win over the jar) are not given. `now` in Unix seconds.
    [[nodiscard]] std::vector<std::string> lines_for_host(std::string_view host,
                                                          std::span<const std::string> left_out,
                                                          std::int64_t now) const;

    // After a hop: the cookies given for it (`given`, lines_for_host) are replaced by those the
    // engine holds now (`held`), which may add, change or remove cookies (an expired one is
    // dropped).
    void take_back(std::span<const std::string> given, std::span<const std::string> held,
                   std::int64_t now);

    // Every cookie, by domain, path and name.
    [[nodiscard]] std::vector<KeptCookie> cookies() const;
    // Replaces every cookie (a jar read from disk).
    void replace_all(std::span<const KeptCookie> cookies);
    void clear();
    // Counts changes, so that a writer can tell whether there is anything new to save.
    [[nodiscard]] std::uint64_t version() const;

  private:
    using Key = std::tuple<std::string, std::string, std::string>;  // path, name, subdomains
    void put(KeptCookie cookie);
    void drop(const KeptCookie& cookie);

    mutable std::mutex lock_;
    // By domain; within one, by path, name and whether it goes to subdomains.
    std::map<std::string, std::map<Key, KeptCookie>, std::less<>> by_domain_;
    std::uint64_t version_ = 0;
};

// The current time in Unix seconds, as the jar takes it.
[[nodiscard]] std::int64_t unix_now();

}  // namespace quorvel
