#include "request/http_send.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "common/unicode_text.h"
#include "common/utf8.h"
#include "request/cancellable_transfer.h"
#include "request/cookie_jar.h"
#include "request/curl_errors.h"
#include "request/curl_handles.h"
#include "request/failure_detail.h"
#include "request/hop_timing.h"
#include "request/proxy_environment.h"
#include "request/reason_phrases.h"
#include "request/redirect_policy.h"
#include "request/request_checks.h"
#include "request/request_url.h"
#include "request/response_capture.h"
#include "request/sent_request.h"
#include "request/transfer_settings.h"
#include "request/upload_source.h"

namespace quorvel {
namespace {

using Clock = std::chrono::steady_clock;
using Failure = std::unexpected<std::string>;

constexpr const char* user_agent = "Quorvel/" QUORVEL_VERSION;
constexpr const char* allowed_protocols = "http,https";

void initialise_curl_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string url_part(CURLU* url, CURLUPart part, unsigned int flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK) {
        return {};
    }
    std::string copy(text);
    curl_free(text);
    return copy;
}

bool is_allowed_scheme(CURLU* url) {
    const std::string scheme = url_part(url, CURLUPART_SCHEME);
    return scheme == "http" || scheme == "https";
}

std::expected<CurlUrl, std::string> parse_target(const std::string& url) {
    CurlUrl parsed(curl_url());
    if (!parsed) {
        return Failure("other: out of memory");
    }
    if (const CURLUcode rc = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0)) {
        return Failure("bad uri: " + std::string(curl_url_strerror(rc)));
    }
    if (!is_allowed_scheme(parsed.get())) {
        return Failure("bad uri: " + std::string(curl_url_strerror(CURLUE_UNSUPPORTED_SCHEME)));
    }
    return parsed;
}

// The next hop's URL: the Location resolved against the current URL, http or https only.
std::expected<CurlUrl, std::string> redirect_target(CURLU* current, std::string_view location) {
    CurlUrl next(curl_url_dup(current));
    const std::string text(location);
    if (!next ||
        curl_url_set(next.get(), CURLUPART_URL, text.c_str(),
                     CURLU_URLENCODE | CURLU_ALLOW_SPACE | CURLU_NON_SUPPORT_SCHEME) ||
        !is_allowed_scheme(next.get())) {
        return Failure("redirect failed");
    }
    return next;
}

// Origins compare scheme, host and port, with the scheme's default port filled in; host
// names differ only when they differ ignoring ASCII case.
bool same_origin(CURLU* a, CURLU* b) {
    const auto part = [](CURLU* url, CURLUPart which) {
        return url_part(url, which, CURLU_DEFAULT_PORT);
    };
    return part(a, CURLUPART_SCHEME) == part(b, CURLUPART_SCHEME) &&
           equals_ignoring_ascii_case(part(a, CURLUPART_HOST), part(b, CURLUPART_HOST)) &&
           part(a, CURLUPART_PORT) == part(b, CURLUPART_PORT);
}

bool has_header(const std::vector<NameValue>& headers, std::string_view name) {
    return std::ranges::any_of(headers, [name](const NameValue& header) {
        return equals_ignoring_ascii_case(header.name, name);
    });
}

// The line is wiped once libcurl has its copy: it may carry a credential.
void append_line(CurlList& list, std::string line) {
    if (curl_slist* longer = curl_slist_append(list.get(), line.c_str())) {
        static_cast<void>(list.release());
        list.reset(longer);
    }
    wipe(line);
}

// Framing is the client's own: a typed length that differs from the body's would desynchronise
// the connection (and on a request without a body leave the server waiting for one), and a
// typed chunked coding would not be applied. libcurl declares the body's true length.
bool is_framing_header(std::string_view name) {
    return equals_ignoring_ascii_case(name, "content-length") ||
           equals_ignoring_ascii_case(name, "transfer-encoding");
}

// The header lines exactly as they go out, typed framing headers left out. libcurl drops a
// "Name:" line with a blank value and uses it to switch off a header of its own, so blank
// values go as "Name;", and the Expect and form Content-Type that libcurl would add for a
// body are switched off that way.
// With `cookies_apart`, typed Cookie fields are left out too: libcurl sends them in its own
// Cookie field, after the kept cookies (CURLOPT_COOKIE).
CurlList header_list(const HopRequest& hop, bool cookies_apart) {
    CurlList list;
    for (const NameValue& header : hop.headers) {
        if (is_framing_header(header.name) ||
            (cookies_apart && equals_ignoring_ascii_case(header.name, "cookie"))) {
            continue;
        }
        const bool blank = header.value.find_first_not_of(" \t") == std::string::npos;
        append_line(list, blank ? header.name + ";" : header.name + ": " + header.value);
    }
    const bool file_body = hop.streamed.kind == StreamedBody::Kind::File;
    if ((hop.body || file_body) && !has_header(hop.headers, "content-type")) {
        append_line(list, "Content-Type:");
    }
    if (!has_header(hop.headers, "expect")) {
        append_line(list, "Expect:");
    }
    return list;
}

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* capture) {
    const std::string_view line(data, size * count);
    return static_cast<ResponseCapture*>(capture)->add_header_line(line) ? line.size() : 0;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* capture) {
    const std::string_view bytes(data, size * count);
    return static_cast<ResponseCapture*>(capture)->add_body(bytes) ? bytes.size() : 0;
}

// The last address libcurl opened a socket to (the server's, or a proxy's), in text: libcurl
// tells it only after a connection succeeded, and the detail line of a refused one needs it.
struct TriedAddress {
    std::string address;
    long port = 0;
};

// libcurl's socket opening, which notes the address first. On the worker thread.
curl_socket_t open_noting_address(void* tried, curlsocktype, curl_sockaddr* address) {
    auto& noted = *static_cast<TriedAddress*>(tried);
    char text[INET6_ADDRSTRLEN] = {};
    if (address->family == AF_INET) {
        sockaddr_in ip4{};
        std::memcpy(&ip4, &address->addr, sizeof ip4);
        inet_ntop(AF_INET, &ip4.sin_addr, text, sizeof text);
        noted.port = ntohs(ip4.sin_port);
    } else if (address->family == AF_INET6) {
        sockaddr_in6 ip6{};
        std::memcpy(&ip6, &address->addr, sizeof ip6);
        inet_ntop(AF_INET6, &ip6.sin6_addr, text, sizeof text);
        noted.port = ntohs(ip6.sin6_port);
    }
    noted.address = text;
    return socket(address->family, address->socktype, address->protocol);
}

// Inside libcurl on the worker thread: keeps the request head as it goes out.
int on_debug(CURL*, curl_infotype type, char* data, std::size_t size, void* sent_head) {
    if (type == CURLINFO_HEADER_OUT) {
        static_cast<std::string*>(sent_head)->append(data, size);
    }
    return 0;
}

// The typed Cookie fields joined into one, and the names of the cookies they hold.
struct TypedCookies {
    std::string line;
    std::vector<std::string> names;
};

TypedCookies typed_cookies(const std::vector<NameValue>& headers) {
    TypedCookies typed;
    for (const NameValue& header : headers) {
        if (!equals_ignoring_ascii_case(header.name, "cookie") || is_blank(header.value)) {
            continue;
        }
        if (!typed.line.empty()) {
            typed.line += "; ";
        }
        typed.line += trim_white_space(header.value);
        std::string_view rest = header.value;
        while (!rest.empty()) {
            const std::size_t end = rest.find(';');
            const std::string_view pair = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            const std::string_view name = trim_white_space(pair.substr(0, pair.find('=')));
            if (!name.empty()) {
                typed.names.emplace_back(name);
            }
        }
    }
    return typed;
}

// The cookies libcurl's engine on the handle holds, as lines.
std::vector<std::string> engine_cookies(CURL* easy) {
    std::vector<std::string> lines;
    curl_slist* list = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_COOKIELIST, &list) == CURLE_OK) {
        for (curl_slist* item = list; item != nullptr; item = item->next) {
            lines.emplace_back(item->data);
        }
        const CurlList owned(list);  // wiped and freed: cookie values may be credentials
    }
    return lines;
}

// Hands the jar's cookies for the hop's host to the handle's engine, emptied first; the typed
// cookies go in libcurl's Cookie field after them and win over kept ones of their names.
std::vector<std::string> give_cookies(CURL* easy, CookieJar& jar, CURLU* url,
                                      const TypedCookies& typed) {
    std::vector<std::string> given =
        jar.lines_for_host(url_part(url, CURLUPART_HOST), typed.names, unix_now());
    // A line given to the engine switches it on for the hop, so that it reads Set-Cookie even
    // when the jar has nothing for the host; CURLOPT_COOKIEFILE would do the same, but
    // curl_easy_reset (before each hop) does not free the list that option keeps.
    curl_easy_setopt(easy, CURLOPT_COOKIELIST, "invalid.\tFALSE\t/\tFALSE\t1\tx\tx");
    curl_easy_setopt(easy, CURLOPT_COOKIELIST, "ALL");
    for (const std::string& line : given) {
        curl_easy_setopt(easy, CURLOPT_COOKIELIST, line.c_str());
    }
    if (!typed.line.empty()) {
        curl_easy_setopt(easy, CURLOPT_COOKIE, typed.line.c_str());
    }
    return given;
}

struct HopTransfer {
    CURLM* multi;
    CURL* easy;
    CURLU* url;
    std::chrono::milliseconds time_left;  // 0: no limit
    char* error_buffer;
    const SendCancel* cancel;
    const RequestSettings* settings;
    TriedAddress* tried;
    std::string* sent_head;     // the hop's request head, as sent
    std::string* upload_fault;  // why the streamed body could not be attached, or empty
    CookieJar* cookie_jar;      // null: no cookies kept
};

CURLcode perform_hop(const HopTransfer& transfer, const HopRequest& hop, ResponseCapture& capture) {
    CURL* easy = transfer.easy;
    // Reset keeps the handle's connections and DNS entries, which live only as long as
    // this one send; every option is set again for the hop.
    curl_easy_reset(easy);
    const CurlList headers = header_list(hop, transfer.cookie_jar != nullptr);
    transfer.error_buffer[0] = '\0';
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error_buffer);
    *transfer.tried = {};
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, open_noting_address);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, transfer.tried);
    curl_easy_setopt(easy, CURLOPT_CURLU, transfer.url);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, allowed_protocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, allowed_protocols);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A transfer cancelled while its name resolves leaves libcurl's resolver thread to finish on
    // its own instead of waiting for it.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.time_left.count()));
    // libcurl gives up connecting after 300 s of its own unless told otherwise: the connection
    // gets what is left of the send's limit, or without one a year.
    constexpr long year_ms = 365L * 24 * 3600 * 1000;
    curl_easy_setopt(
        easy, CURLOPT_CONNECTTIMEOUT_MS,
        transfer.time_left.count() > 0 ? static_cast<long>(transfer.time_left.count()) : year_ms);
    // Asks for gzip alone and decodes it in the capture: libcurl would decode every coding it
    // knows, asked for or not, and fail on one it does not know; those are shown as received.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, hop.method.c_str());
    if (hop.body) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(hop.body->size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, hop.body->data());
    }
    if (!has_header(hop.headers, "user-agent")) {
        curl_easy_setopt(easy, CURLOPT_USERAGENT, user_agent);
    }
    apply_transfer_settings(easy, *transfer.settings, url_part(transfer.url, CURLUPART_SCHEME));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &capture);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &capture);
    // The debug callback is libcurl's only report of the head it wrote; it is called only while
    // verbose, and then in place of the verbose output.
    transfer.sent_head->clear();
    curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, on_debug);
    curl_easy_setopt(easy, CURLOPT_DEBUGDATA, transfer.sent_head);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
    UploadSource upload;
    if (Status attached = upload.attach(easy, hop.streamed); !attached) {
        *transfer.upload_fault = std::move(attached.error().message);
        return CURLE_ABORTED_BY_CALLBACK;
    }
    if (transfer.cookie_jar == nullptr) {
        return run_cancellable_transfer(transfer.multi, easy, transfer.cancel);
    }
    const TypedCookies typed = typed_cookies(hop.headers);
    const std::vector<std::string> given =
        give_cookies(easy, *transfer.cookie_jar, transfer.url, typed);
    const CURLcode code = run_cancellable_transfer(transfer.multi, easy, transfer.cancel);
    transfer.cookie_jar->take_back(given, engine_cookies(easy), unix_now());
    return code;
}

std::string version_text(CURL* easy) {
    long version = CURL_HTTP_VERSION_NONE;
    curl_easy_getinfo(easy, CURLINFO_HTTP_VERSION, &version);
    switch (version) {
        case CURL_HTTP_VERSION_1_0:
            return "HTTP/1.0";
        case CURL_HTTP_VERSION_2_0:
            return "HTTP/2.0";
        case CURL_HTTP_VERSION_3:
            return "HTTP/3.0";
        default:
            return "HTTP/1.1";
    }
}

ResponseSummary summarise(CURL* easy, ResponseCapture& capture, std::chrono::nanoseconds elapsed) {
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    ResponseSummary summary;
    summary.status = static_cast<std::uint16_t>(std::clamp(code, 0L, 65535L));
    summary.reason = std::string(standard_reason_phrase(summary.status));
    summary.version = version_text(easy);
    summary.headers = group_response_fields(capture.fields());
    std::string bytes = capture.take_body();
    summary.size = bytes.size();
    // Valid text is moved, not copied: a 50 MiB body is then held once, not twice.
    if (is_valid_utf8(bytes)) {
        summary.body = std::move(bytes);
    } else {
        summary.body = decode_utf8_lossy(bytes);
        summary.original_body = std::move(bytes);
    }
    summary.elapsed = elapsed;
    return summary;
}

std::string head_too_big_text(std::size_t size) {
    return "response header is too big: " + std::to_string(size) + " > " +
           std::to_string(response_head_limit);
}

std::string body_too_big_text(std::size_t limit) {
    return "failed to read response body: the response body is larger than request limit: " +
           std::to_string(limit);
}

// A head that began but never ended: libcurl reports the transfer as complete (or as short of
// a body length the partial head announced) when the connection closes inside a head.
bool is_cut_off_head(CURLcode code, const ResponseCapture& capture) {
    return capture.head_size() > 0 && !capture.head_complete() &&
           (code == CURLE_OK || code == CURLE_PARTIAL_FILE || code == CURLE_GOT_NOTHING);
}

// True when libcurl had sent no request bytes on this handle.
bool sent_nothing(CURL* easy) {
    long sent = 0;
    return curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &sent) == CURLE_OK && sent == 0;
}

// The error text of a hop that did not end with a complete response, or nothing.
std::optional<std::string> hop_failure(CURL* easy, CURLcode code, const ResponseCapture& capture,
                                       const SendLimits& limits, const RequestSettings& settings,
                                       const char* error_buffer) {
    switch (capture.stop()) {
        case ResponseCapture::Stop::HeadTooBig:
            return head_too_big_text(capture.head_size());
        case ResponseCapture::Stop::BodyTooBig:
            return body_too_big_text(limits.body);
        case ResponseCapture::Stop::BadHead:
            return "protocol: " + capture.fault();
        case ResponseCapture::Stop::BadBody:
            return "gzip decompression failed: " + capture.fault();
        case ResponseCapture::Stop::HeadComplete:
            return std::nullopt;  // ended on purpose once the head was in
        case ResponseCapture::Stop::None:
            break;
    }
    if (is_cut_off_head(code, capture)) {
        return "protocol: the connection closed before the response head was complete";
    }
    if (code == CURLE_OK) {
        return std::nullopt;
    }
    const std::string_view detail =
        error_buffer[0] != '\0' ? error_buffer : curl_easy_strerror(code);
    if (auto failure = settings_failure(code, settings, detail)) {
        return failure;
    }
    if (code == CURLE_OUT_OF_MEMORY && sent_nothing(easy)) {
        // libcurl refuses to build a request head over its buffer this way.
        return "other: the request head is longer than the limit of " +
               std::to_string(request_head_limit) + " bytes";
    }
    if (code == CURLE_OUT_OF_MEMORY && !capture.head_complete()) {
        // libcurl refuses a single head line over its own buffer (100 KiB) this way, before
        // the capture sees it: the head is at least that much bigger.
        return head_too_big_text(capture.head_size() + CURL_MAX_HTTP_HEADER);
    }
    return describe_transfer_failure(code, detail, {capture.head_complete()});
}

// What the transport knew of a hop that failed in libcurl: the detail line under the error.
std::string transport_detail(CURL* easy, CURLU* url, CURLcode code, const char* error_buffer,
                             const TriedAddress& tried) {
    TransportFacts facts;
    facts.stage = code == CURLE_COULDNT_RESOLVE_HOST ? TransportFacts::Stage::Resolving
                  : code == CURLE_COULDNT_CONNECT    ? TransportFacts::Stage::Connecting
                                                     : TransportFacts::Stage::Exchanging;
    facts.host = url_part(url, CURLUPART_HOST);
    const std::string port = url_part(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
    facts.port = std::strtol(port.c_str(), nullptr, 10);
    facts.address = tried.address;
    facts.address_port = tried.port;
    long os_error = 0;
    if (curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &os_error) == CURLE_OK) {
        facts.os_error = static_cast<int>(os_error);
    }
    facts.message = error_buffer[0] != '\0' ? error_buffer : curl_easy_strerror(code);
    const std::string user = url_part(url, CURLUPART_USER);
    const std::string password = url_part(url, CURLUPART_PASSWORD);
    const std::string query = url_part(url, CURLUPART_QUERY);
    const std::string path = url_part(url, CURLUPART_PATH);
    return failure_detail_line(facts, {user, password, query, path});
}

bool is_cancelled(const SendCancel* cancel) {
    return cancel != nullptr && cancel->requested();
}

Failure cancelled() {
    return Failure(std::string(cancelled_error));
}

// The send's time limit: none for a timeout of 0, the given limits' for the default timeout
// (tests shorten it), otherwise the timeout exactly.
std::optional<std::chrono::milliseconds> time_limit(const RequestSettings& settings,
                                                    const SendLimits& limits) {
    if (settings.timeout_seconds == 0) {
        return std::nullopt;
    }
    if (settings.timeout_seconds == default_timeout_seconds) {
        return limits.time;
    }
    return std::chrono::seconds(settings.timeout_seconds);
}

}  // namespace

SendOutcome send_request(const OutgoingRequest& request, const SendLimits& limits,
                         const SendCancel* cancel, std::string* failure_detail) {
    if (is_cancelled(cancel)) {
        return cancelled();
    }
    const Result<std::string> url = build_request_url(request.url, request.params);
    if (!url) {
        return Failure(url.error().message);
    }
    if (auto fault = find_request_fault(request.method, *url, request.headers)) {
        return Failure(std::move(*fault));
    }
    if (auto fault = find_settings_fault(request.settings)) {
        return Failure(std::move(*fault));
    }
    std::expected<CurlUrl, std::string> target = parse_target(*url);
    if (!target) {
        return Failure(std::move(target.error()));
    }
    std::vector<std::uint64_t> file_sizes;
    if (!request.streamed.empty()) {
        // Every file is looked at before anything goes out: a missing one refuses the send.
        auto inspected = inspect_streamed_files(request.streamed);
        if (!inspected) {
            return Failure(std::move(inspected.error().message));
        }
        file_sizes = std::move(*inspected);
    }
    initialise_curl_once();
    // Declared first so that it goes last: it holds the send's connections and closes them.
    const CurlMulti multi(curl_multi_init());
    const CurlEasy easy(curl_easy_init());
    if (!multi || !easy) {
        return Failure("other: out of memory");
    }
    char error_buffer[CURL_ERROR_SIZE];
    TriedAddress tried;
    HopRequest hop{request.method, request.headers, request.body, request.api_key_header,
                   request.streamed};
    std::string sent_head;
    std::string upload_fault;
    const bool head_only = request.method == "HEAD";
    const bool follow = request.settings.follow_redirects;
    const std::optional<std::chrono::milliseconds> limit = time_limit(request.settings, limits);
    SendTiming timing;
    HopTiming next_hop;  // what is known of the next hop before it goes: dropped credentials
    const Clock::time_point start = Clock::now();
    for (int redirects = 0;; ++redirects) {
        std::chrono::milliseconds time_left{0};
        if (limit) {
            time_left = *limit -
                        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            if (time_left.count() <= 0) {
                return Failure("timeout: global");
            }
        }
        const bool unencrypted = sends_credentials_unencrypted(
            hop, target->get(), redirects == 0 ? request.api_key_param : std::string_view());
        ResponseCapture capture(response_head_limit, limits.body, head_only, follow);
        const CURLcode code = perform_hop(
            {multi.get(), easy.get(), target->get(), time_left, error_buffer, cancel,
             &request.settings, &tried, &sent_head, &upload_fault, request.cookie_jar.get()},
            hop, capture);
        if (is_cancelled(cancel)) {
            return cancelled();  // a cancel seen before the send returns wins over its outcome
        }
        if (!upload_fault.empty()) {
            return Failure(std::move(upload_fault));
        }
        if (code == CURLE_OK) {
            capture.finish_body();
        }
        if (auto failure =
                hop_failure(easy.get(), code, capture, limits, request.settings, error_buffer)) {
            if (failure_detail != nullptr && code != CURLE_OK &&
                capture.stop() == ResponseCapture::Stop::None) {
                *failure_detail =
                    transport_detail(easy.get(), target->get(), code, error_buffer, tried);
            }
            return Failure(std::move(*failure));
        }
        HopTiming measured = measure_hop(easy.get(), target->get(), capture.status(), hop.method);
        measured.dropped = std::move(next_hop.dropped);
        measured.downgraded = next_hop.downgraded;
        measured.credentials_unencrypted = unencrypted;
        timing.hops.push_back(std::move(measured));
        const auto location = follow ? capture.redirect_location() : std::nullopt;
        if (!location) {
            const auto elapsed = Clock::now() - start;
            timing.network_us = static_cast<std::uint64_t>(
                std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
            ResponseSummary summary = summarise(easy.get(), capture, elapsed);
            summary.timing = std::move(timing);
            summary.sent = {hop.method, url_part(target->get(), CURLUPART_URL),
                            sent_head_fields(sent_head, hop.api_key_header),
                            sent_parts(hop.streamed, file_sizes)};
            wipe(sent_head);
            return summary;
        }
        if (redirects == redirect_limit) {
            return Failure("too many redirects");
        }
        std::expected<CurlUrl, std::string> next = redirect_target(target->get(), *location);
        if (!next) {
            return Failure(std::move(next.error()));
        }
        const bool cross_origin = !same_origin(target->get(), next->get());
        HopRequest redirected = redirected_request(hop, capture.status(), cross_origin);
        next_hop = HopTiming{};
        next_hop.dropped = dropped_credentials(hop, redirected);
        next_hop.downgraded = url_part(target->get(), CURLUPART_SCHEME) == "https" &&
                              url_part(next->get(), CURLUPART_SCHEME) == "http";
        hop = std::move(redirected);
        target = std::move(next);
    }
}

}  // namespace quorvel
