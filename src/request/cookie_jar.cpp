#include "request/cookie_jar.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <tuple>

namespace quorvel {
namespace {

constexpr std::string_view http_only_prefix = "#HttpOnly_";

std::string lower(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](char ch) {
        return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    });
    return out;
}

bool expired(const KeptCookie& cookie, std::int64_t now) {
    return cookie.expires != 0 && cookie.expires <= now;
}

std::vector<std::string_view> split_tabs(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

}  // namespace

std::int64_t unix_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string cookie_line(const KeptCookie& cookie) {
    std::string line;
    if (cookie.http_only) {
        line += http_only_prefix;
    }
    if (cookie.subdomains) {
        line += '.';
    }
    line += cookie.domain;
    line += cookie.subdomains ? "\tTRUE\t" : "\tFALSE\t";
    line += cookie.path;
    line += cookie.secure ? "\tTRUE\t" : "\tFALSE\t";
    line += std::to_string(cookie.expires);
    line += '\t';
    line += cookie.name;
    line += '\t';
    line += cookie.value;
    return line;
}

std::optional<KeptCookie> parse_cookie_line(std::string_view line) {
    KeptCookie cookie;
    if (line.starts_with(http_only_prefix)) {
        cookie.http_only = true;
        line.remove_prefix(http_only_prefix.size());
    }
    const std::vector<std::string_view> fields = split_tabs(line);
    if (fields.size() != 7 || fields[0].empty() || fields[5].empty()) {
        return std::nullopt;
    }
    std::string_view domain = fields[0];
    cookie.subdomains = fields[1] == "TRUE";
    if (domain.starts_with('.')) {
        domain.remove_prefix(1);
    }
    cookie.domain = lower(domain);
    cookie.path = std::string(fields[2]);
    cookie.secure = fields[3] == "TRUE";
    const std::string_view expires = fields[4];
    if (std::from_chars(expires.data(), expires.data() + expires.size(), cookie.expires).ec !=
        std::errc()) {
        return std::nullopt;
    }
    cookie.name = std::string(fields[5]);
    cookie.value = std::string(fields[6]);
    return cookie;
}

std::vector<std::string> CookieJar::lines_for_host(std::string_view host,
                                                   std::span<const std::string> left_out,
                                                   std::int64_t now) const {
    const std::string name = lower(host);
    std::vector<std::string> lines;
    const std::scoped_lock held(lock_);
    std::string_view domain = name;
    for (bool exact = true;; exact = false) {
        if (const auto found = by_domain_.find(domain); found != by_domain_.end()) {
            for (const auto& [key, cookie] : found->second) {
                if ((exact || cookie.subdomains) && !expired(cookie, now) &&
                    std::ranges::find(left_out, cookie.name) == left_out.end()) {
                    lines.push_back(cookie_line(cookie));
                }
            }
        }
        const std::size_t dot = domain.find('.');
        if (dot == std::string_view::npos) {
            return lines;
        }
        domain.remove_prefix(dot + 1);
    }
}

void CookieJar::put(KeptCookie cookie) {
    Key key{cookie.path, cookie.name, cookie.subdomains ? "sub" : ""};
    by_domain_[cookie.domain].insert_or_assign(std::move(key), std::move(cookie));
}

void CookieJar::drop(const KeptCookie& cookie) {
    const auto found = by_domain_.find(cookie.domain);
    if (found == by_domain_.end()) {
        return;
    }
    found->second.erase(Key{cookie.path, cookie.name, cookie.subdomains ? "sub" : ""});
    if (found->second.empty()) {
        by_domain_.erase(found);
    }
}

void CookieJar::take_back(std::span<const std::string> given, std::span<const std::string> held,
                          std::int64_t now) {
    std::vector<KeptCookie> before;
    std::vector<KeptCookie> after;
    for (const std::string& line : given) {
        if (auto cookie = parse_cookie_line(line)) {
            before.push_back(std::move(*cookie));
        }
    }
    for (const std::string& line : held) {
        if (auto cookie = parse_cookie_line(line)) {
            after.push_back(std::move(*cookie));
        }
    }
    if (before == after) {
        return;
    }
    const std::scoped_lock locked(lock_);
    for (const KeptCookie& cookie : before) {
        drop(cookie);
    }
    for (KeptCookie& cookie : after) {
        if (expired(cookie, now)) {
            drop(cookie);
        } else {
            put(std::move(cookie));
        }
    }
    ++version_;
}

std::vector<KeptCookie> CookieJar::cookies() const {
    std::vector<KeptCookie> all;
    const std::scoped_lock held(lock_);
    for (const auto& [domain, cookies] : by_domain_) {
        for (const auto& [key, cookie] : cookies) {
            all.push_back(cookie);
        }
    }
    return all;
}

void CookieJar::replace_all(std::span<const KeptCookie> cookies) {
    const std::scoped_lock held(lock_);
    by_domain_.clear();
    for (const KeptCookie& cookie : cookies) {
        put(cookie);
    }
    ++version_;
}

void CookieJar::clear() {
    replace_all({});
}

std::uint64_t CookieJar::version() const {
    const std::scoped_lock held(lock_);
    return version_;
}

}  // namespace quorvel
