// The per-request settings against real servers on 127.0.0.1: time limits, redirects, TLS
// verification with and without the CA, client certificates (PEM and PKCS#12), an explicit
// proxy and the HTTP version, with the timing each send records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "request/http_send.h"
#include "request/percent_encoding.h"
#include "test_servers.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using testing_support::httpbin_server;
using testing_support::raw_server;
using testing_support::ServerProcess;
using testing_support::system_python;

// A throw-away CA, a server certificate for 127.0.0.1 and a client certificate it signed, the
// client's key sealed with "secret", as PEM and as PKCS#12. Made once per test process.
struct TlsFiles {
    // Named after the process id, so that test processes running side by side do not overwrite
    // each other's keys.
    std::filesystem::path folder;
    bool made = false;

    [[nodiscard]] std::string path(const char* name) const { return (folder / name).string(); }
};

const TlsFiles& tls_files() {
    // The static makes the first caller run openssl, and later callers get the same files. All
    // certificates must come from one run, because the server and client certificates are accepted
    // only by the CA that signed them.
    static const TlsFiles files = [] {
        TlsFiles made;
        made.folder = std::filesystem::temp_directory_path() /
                      ("quorvel-settings-tls-" + std::to_string(getpid()));
        std::filesystem::create_directories(made.folder);
        const std::string cd = "cd '" + made.folder.string() + "' && ";
        // Elliptic-curve keys are quick to make, and a lifetime of one day is enough for files
        // that go when the process ends.
        const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -days 1 ";
        const std::string command =
            cd + "openssl req -x509 " + ec + "-nodes -subj /CN=QuorvelTestCA " +
            "-keyout ca.key -out ca.pem && openssl req -x509 -CA ca.pem -CAkey ca.key " + ec +
            "-nodes -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
            "-keyout server.key -out server.pem && openssl req -x509 -CA ca.pem -CAkey ca.key " +
            ec +
            "-subj /CN=client -passout pass:secret -keyout client.key -out client.pem && "
            "openssl pkcs12 -export -in client.pem -inkey client.key -passin pass:secret "
            "-passout pass:secret -out client.p12";
        // The parentheses make the redirection cover the whole chain, not just its last command.
        // The result is 0 only if every step succeeded, and SetUpTestSuite reports anything else.
        made.made = std::system(("(" + command + ") >/dev/null 2>&1").c_str()) == 0;
        return made;
    }();
    // Declared after "files", so it is destroyed first and can still read the folder name. The TLS
    // servers below call tls_files() before their own construction finishes, so they are destroyed
    // earlier still, and the folder outlasts them.
    static const struct Removal {
        ~Removal() {
            // With an error code remove_all reports a failure instead of throwing, and an
            // exception leaving a destructor would end the process.
            std::error_code ignored;
            std::filesystem::remove_all(tls_files().folder, ignored);
        }
    } removal;
    return files;
}

std::string server_script(const char* name) {
    // The macro has to expand to a string literal, because it is joined to "/" at compile time.
    return std::string(QUORVEL_TEST_SERVERS_DIR "/") + name;
}

// Speaks TLS with the CA-signed certificate.
const ServerProcess& ca_signed_server() {
    static const ServerProcess server({system_python, server_script("raw_server.py"), "--tls",
                                       tls_files().path("server.pem"),
                                       tls_files().path("server.key")});
    return server;
}

// Also refuses a client without a certificate the CA signed.
const ServerProcess& client_certificate_server() {
    // The CA file given here is the one that signed client.pem, so that certificate is accepted
    // while a connection without any is turned away.
    static const ServerProcess server(
        {system_python, server_script("raw_server.py"), "--tls", tls_files().path("server.pem"),
         tls_files().path("server.key"), "--client-ca", tls_files().path("ca.pem")});
    return server;
}

bool have_h2_module() {
    // Tries the import in the same interpreter that later runs the server, as another Python on
    // the machine may have different modules. The answer is kept, so the process is started only
    // once.
    static const bool have =
        std::system((std::string(system_python) + " -c 'import h2' >/dev/null 2>&1").c_str()) == 0;
    return have;
}

const ServerProcess& h2_server(bool tls) {
    // The first call starts both servers, whichever one is asked for, so have_h2_module() has to
    // be checked before it.
    static const ServerProcess plain({system_python, server_script("h2_server.py")});
    static const ServerProcess secure({system_python, server_script("h2_server.py"), "--tls",
                                       tls_files().path("server.pem"),
                                       tls_files().path("server.key")});
    return tls ? secure : plain;
}

OutgoingRequest get(std::string url, RequestSettings settings = {}) {
    OutgoingRequest request;
    request.method = "GET";
    request.url = std::move(url);
    request.settings = std::move(settings);
    return request;
}

std::string shown(const SendOutcome& outcome) {
    // Status, body and error text share one string, so a comparison that fails prints what
    // happened instead of just that something did.
    return outcome ? std::to_string(outcome->status) + " " + outcome->body
                   : "error: " + outcome.error();
}

class SendSettings : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Checked before the TLS servers are touched, since they load these files at startup and
        // would otherwise fail with a less helpful message. The HTTP/2 servers are left out
        // because their Python module is optional.
        ASSERT_TRUE(tls_files().made) << "openssl could not make the test certificates";
        ASSERT_NE(httpbin_server().port(), 0) << httpbin_server().error();
        ASSERT_NE(raw_server().port(), 0) << raw_server().error();
        ASSERT_NE(ca_signed_server().port(), 0) << ca_signed_server().error();
        ASSERT_NE(client_certificate_server().port(), 0) << client_certificate_server().error();
    }
};

// ---- Time limit ------------------------------------------------------------------------------

TEST_F(SendSettings, ATimeoutOfOneSecondEndsASlowBody) {
    RequestSettings settings;
    // The bytes keep arriving at short intervals, so a limit on idle time would not trigger. Only
    // one that covers the whole exchange ends it halfway through the two seconds.
    settings.timeout_seconds = 1;
    // 20 bytes a tenth of a second apart: two seconds in all.
    const SendOutcome outcome =
        send_request(get(raw_server().url("/trickle?count=20&delay=0.1"), settings));
    EXPECT_EQ(shown(outcome), "error: timeout: global");
}

TEST_F(SendSettings, ATimeoutOfZeroSetsNoLimitAtAll) {
    RequestSettings settings;
    settings.timeout_seconds = 0;
    // The default timeout would end this send at the shortened limit; no timeout lets it finish.
    const SendLimits short_default{.time = 300ms};
    const SendOutcome outcome =
        send_request(get(raw_server().url("/trickle?count=4&delay=0.15"), settings), short_default);
    EXPECT_EQ(shown(outcome), "200 xxxx");
    // The same send without the setting has to fail, which proves that the short default was in
    // force and that the success above was not just a fast reply.
    const SendOutcome defaulted =
        send_request(get(raw_server().url("/trickle?count=4&delay=0.15")), short_default);
    EXPECT_EQ(shown(defaulted), "error: timeout: global");
}

// ---- Redirects -------------------------------------------------------------------------------

TEST_F(SendSettings, RedirectsFollowedRecordEveryHop) {
    const SendOutcome outcome =
        send_request(get(httpbin_server().url("/redirect-to?url=/status/204&status_code=302")));
    ASSERT_TRUE(outcome) << outcome.error();
    EXPECT_EQ(outcome->status, 204);
    // A fatal check, because the lines below index the hops.
    ASSERT_EQ(outcome->timing.hops.size(), 2u);
    EXPECT_EQ(outcome->timing.hops[0].status, 302);
    EXPECT_EQ(outcome->timing.hops[0].url, httpbin_server().url("/redirect-to"));
    EXPECT_EQ(outcome->timing.hops[1].status, 204);
    EXPECT_EQ(outcome->timing.hops[1].url, httpbin_server().url("/status/204"));
    for (const HopTiming& hop : outcome->timing.hops) {
        // Equality is allowed because on loopback two points can fall within the same microsecond.
        EXPECT_LE(hop.name_lookup_us, hop.connect_us);
        EXPECT_LE(hop.sent_us, hop.first_byte_us);
        EXPECT_LE(hop.first_byte_us, hop.total_us);
        EXPECT_LE(hop.total_us, outcome->timing.network_us);
    }
}

TEST_F(SendSettings, RedirectsNotFollowedShowTheRedirectWithItsLocationAndBody) {
    RequestSettings settings;
    settings.follow_redirects = false;
    // The Content-Length of 14 is the length of "see over there", so the body is complete and can
    // be compared in full.
    const std::string reply =
        "HTTP/1.1 307 Temporary Redirect\r\nLocation: /body?bytes=1\r\nContent-Length: 14\r\n\r\n"
        "see over there";
    const SendOutcome outcome = send_request(
        get(raw_server().url("/reply?raw=" + percent_encode_component(reply)), settings));
    ASSERT_TRUE(outcome) << outcome.error();
    EXPECT_EQ(outcome->status, 307);
    EXPECT_EQ(outcome->reason, "Temporary Redirect");
    EXPECT_EQ(outcome->body, "see over there");
    // The summary holds names in lower case, so the search is for "location" although the server
    // sent "Location". The value is still the relative path, as nothing was resolved or followed.
    const auto location = std::ranges::find(outcome->headers, "location", &NameValue::name);
    ASSERT_NE(location, outcome->headers.end());
    EXPECT_EQ(location->value, "/body?bytes=1");
    EXPECT_EQ(outcome->timing.hops.size(), 1u);
}

TEST_F(SendSettings, ACrossOriginRedirectRecordsTheCredentialsItDropped) {
    // 127.0.0.1 and localhost are different origins on the same server.
    OutgoingRequest request = get(httpbin_server().url(
        "/redirect-to?url=" + std::string("http%3A%2F%2Flocalhost%3A" +
                                          std::to_string(httpbin_server().port()) + "%2Fheaders")));
    // Accept is there as a contrast: it is typed like the others but is no credential, so it must
    // not appear among the dropped names. X-Key counts as one only through api_key_header on the
    // next line.
    request.headers = {{"Authorization", "Bearer t"}, {"X-Key", "k"}, {"Accept", "*/*"}};
    request.api_key_header = "X-Key";
    const SendOutcome outcome = send_request(request);
    ASSERT_TRUE(outcome) << outcome.error();
    ASSERT_EQ(outcome->timing.hops.size(), 2u);
    EXPECT_TRUE(outcome->timing.hops[0].dropped.empty());
    // The loss is recorded on the hop that was sent without the headers, not on the one that
    // answered with the redirect, and the names are in lower case.
    EXPECT_EQ(outcome->timing.hops[1].dropped,
              (std::vector<std::string>{"authorization", "x-key"}));
    EXPECT_EQ(outcome->body.find("Bearer t"), std::string::npos);
}

TEST_F(SendSettings, ARedirectFromHttpsToHttpIsMarkedWithTheCredentialsItDropped) {
    const std::string target = raw_server().url("/body?bytes=1");
    const std::string reply =
        "HTTP/1.1 302 Found\r\nLocation: " + target + "\r\nContent-Length: 0\r\n\r\n";
    RequestSettings settings;
    // Only the first hop needs the CA. Without it the handshake would fail and there would be no
    // redirect to look at.
    settings.ca_file = tls_files().path("ca.pem");
    // The whole reply is escaped a second time as a query value, so the "?" and "=" of the target
    // inside it do not mix with those of the outer URL.
    OutgoingRequest request = get(
        ca_signed_server().url("/reply?raw=" + percent_encode_component(reply), "https"), settings);
    request.headers = {{"Authorization", "Basic dTpw"}, {"Cookie", "a=1"}};
    const SendOutcome outcome = send_request(request);
    ASSERT_TRUE(outcome) << outcome.error();
    ASSERT_EQ(outcome->timing.hops.size(), 2u);
    EXPECT_FALSE(outcome->timing.hops[0].downgraded);
    // The mark sits on the hop that arrives over plain http, together with what was dropped on the
    // way there.
    EXPECT_TRUE(outcome->timing.hops[1].downgraded);
    EXPECT_EQ(outcome->timing.hops[1].dropped,
              (std::vector<std::string>{"authorization", "cookie"}));
    // The query is left out of the recorded URL: it may carry a key.
    EXPECT_EQ(outcome->timing.hops[0].url, ca_signed_server().url("/reply", "https"));
    EXPECT_GT(outcome->timing.hops[0].tls_us, 0u);
    // A hop without TLS records zero, which tells it apart from a handshake that took time.
    EXPECT_EQ(outcome->timing.hops[1].tls_us, 0u);
}

// ---- TLS -------------------------------------------------------------------------------------

TEST_F(SendSettings, AnUntrustedCertificateIsRefusedUnlessItsCaIsGivenOrVerifyIsOff) {
    const std::string url = ca_signed_server().url("/body?bytes=3", "https");
    EXPECT_EQ(shown(send_request(get(url))),
              "error: OpenSSL: SSL certificate problem: unable to get local issuer certificate");
    // Every variant starts from fresh settings, so a success can come only from the one setting it
    // changes.
    RequestSettings with_ca;
    with_ca.ca_file = tls_files().path("ca.pem");
    EXPECT_EQ(shown(send_request(get(url, with_ca))), "200 aaa");
    RequestSettings unverified;
    unverified.verify_tls = false;
    EXPECT_EQ(shown(send_request(get(url, unverified))), "200 aaa");
    // The CA of another server does not vouch for this one.
    RequestSettings wrong_ca;
    // client.pem is a readable certificate, so the file loads and the refusal comes from checking
    // the server against it. Only the start of the error is compared, because the reason after it
    // is OpenSSL's wording.
    wrong_ca.ca_file = tls_files().path("client.pem");
    EXPECT_NE(shown(send_request(get(url, wrong_ca))).find("error: OpenSSL: "), std::string::npos);
}

TEST_F(SendSettings, AClientCertificateOpensAServerThatAsksForOne) {
    const std::string url = client_certificate_server().url("/body?bytes=2", "https");
    RequestSettings base;
    base.ca_file = tls_files().path("ca.pem");
    // Only the absence of success is checked. Under TLS 1.3 the server's refusal can reach the
    // client after its own side of the handshake is done, so the form of the error is not fixed.
    EXPECT_NE(shown(send_request(get(url, base))), "200 aa");

    RequestSettings pem = base;
    pem.client_cert = tls_files().path("client.pem");
    pem.client_key = tls_files().path("client.key");
    pem.passphrase = "secret";
    EXPECT_EQ(shown(send_request(get(url, pem))), "200 aa");

    // A PKCS#12 file holds both certificate and key, so client_key stays empty. Nothing in the
    // settings names the format; the sender has to tell it from the file.
    RequestSettings pkcs12 = base;
    pkcs12.client_cert = tls_files().path("client.p12");
    pkcs12.passphrase = "secret";
    EXPECT_EQ(shown(send_request(get(url, pkcs12))), "200 aa");
}

TEST_F(SendSettings, AWrongPassphraseNamesTheCertificateSetting) {
    const std::string url = client_certificate_server().url("/body?bytes=2", "https");
    struct Case {
        const char* file;
        const char* key;
    };
    // An empty key marks the PKCS#12 case, where one file holds everything.
    for (const Case c : {Case{"client.pem", "client.key"}, Case{"client.p12", ""}}) {
        SCOPED_TRACE(c.file);
        RequestSettings settings;
        settings.ca_file = tls_files().path("ca.pem");
        settings.client_cert = tls_files().path(c.file);
        // The empty name must not go through path(), which would return the folder itself and so a
        // key setting that is not empty.
        settings.client_key = *c.key == '\0' ? "" : tls_files().path(c.key);
        settings.passphrase = "not it";
        // The error names the file that the passphrase was meant to open: the separate key if
        // there is one, otherwise the container. The prefix is "Client certificate" in both cases.
        const std::string named = *c.key == '\0' ? settings.client_cert : settings.client_key;
        EXPECT_TRUE(shown(send_request(get(url, settings)))
                        .starts_with("error: Client certificate: cannot use \"" + named +
                                     "\" (is the passphrase right?): "))
            << shown(send_request(get(url, settings)));
    }
}

TEST_F(SendSettings, BadSettingsRefuseTheSendNamingTheSettingAndTheFile) {
    // Starts from default settings and applies one change, so each case differs from a working
    // send only in what it names.
    const auto only = [](auto change) {
        RequestSettings settings;
        change(settings);
        return settings;
    };
    const std::string missing = (tls_files().folder / "missing.pem").string();
    const std::vector<std::pair<RequestSettings, std::string>> cases = {
        {only([&](RequestSettings& s) { s.ca_file = missing; }),
         "CA bundle: cannot read \"" + missing + "\" (No such file or directory)"},
        {only([&](RequestSettings& s) { s.client_cert = missing; }),
         "Client certificate: cannot read \"" + missing + "\" (No such file or directory)"},
        {only([&](RequestSettings& s) {
             // A readable certificate is needed here, since a missing one would be reported first
             // and the key would never be looked at.
             s.client_cert = tls_files().path("client.pem");
             s.client_key = missing;
         }),
         "Client key: cannot read \"" + missing + "\" (No such file or directory)"},
        {only([&](RequestSettings& s) { s.client_key = tls_files().path("client.key"); }),
         "Client key: \"" + tls_files().path("client.key") + "\" needs a client certificate"},
        {only([](RequestSettings& s) {
             s.proxy = ProxyMode::Explicit;
             s.proxy_url = "ftp://proxy.example";
         }),
         "Proxy: \"ftp://proxy.example\" is not a proxy URL (for example "
         "http://proxy.example:3128)"},
        {only([](RequestSettings& s) {
             s.proxy = ProxyMode::Explicit;
             s.proxy_url = "http://[::1";
         }),
         "Proxy: \"http://[::1\" is not a proxy URL (for example http://proxy.example:3128)"},
        {only([](RequestSettings& s) { s.proxy = ProxyMode::Explicit; }),
         "Proxy: \"\" is not a proxy URL (for example http://proxy.example:3128)"},
        {only([](RequestSettings& s) { s.timeout_seconds = 86'401; }),
         "Timeout: 86401 s is longer than a day (86400 s)"},
    };
    // The raw server's echo would show any request that reached it.
    for (const auto& [settings, error] : cases) {
        SCOPED_TRACE(error);
        EXPECT_EQ(shown(send_request(get(raw_server().url("/echo"), settings))), "error: " + error);
    }
}

// ---- Proxy -----------------------------------------------------------------------------------

TEST_F(SendSettings, AnExplicitProxyCarriesTheRequestUnlessTheHostIsBypassed) {
    RequestSettings settings;
    settings.proxy = ProxyMode::Explicit;
    // Written without a scheme on purpose: a bare host and port is accepted as an http proxy.
    settings.proxy_url = "127.0.0.1:" + std::to_string(raw_server().port());
    EXPECT_EQ(shown(send_request(get("http://example.invalid/x", settings))),
              "200 via proxy: http://example.invalid/x");
    // The blanks around the entries and the entry that does not match check that the list is split
    // at commas and trimmed. Without trimming, " example.invalid " would not match and the proxy
    // would still answer.
    settings.proxy_bypass = " other.invalid , example.invalid ";
    EXPECT_EQ(shown(send_request(get("http://example.invalid/x", settings))),
              "error: host not found");
}

TEST_F(SendSettings, NoProxyIgnoresTheEnvironment) {
    const std::string proxy = "http://127.0.0.1:" + std::to_string(raw_server().port());
    setenv("http_proxy", proxy.c_str(), 1);
    // Shows first that the variable takes effect by default. Otherwise the second send could fail
    // to find the host simply because no proxy was ever set up.
    EXPECT_EQ(shown(send_request(get("http://example.invalid/x"))),
              "200 via proxy: http://example.invalid/x");
    RequestSettings settings;
    settings.proxy = ProxyMode::None;
    EXPECT_EQ(shown(send_request(get("http://example.invalid/x", settings))),
              "error: host not found");
    // The environment belongs to the whole process, so a leftover would redirect later tests. The
    // checks above are EXPECT, not ASSERT, so this line is reached even when they fail.
    unsetenv("http_proxy");
}

// ---- HTTP version ----------------------------------------------------------------------------

TEST_F(SendSettings, HttpVersionOneOneAndTwo) {
    // Has to come before the first h2_server() call, which would start Python scripts that cannot
    // run without the module.
    if (!have_h2_module()) {
        GTEST_SKIP() << "python3-h2 is not installed";
    }
    ASSERT_NE(h2_server(false).port(), 0) << h2_server(false).error();
    ASSERT_NE(h2_server(true).port(), 0) << h2_server(true).error();
    RequestSettings two;
    two.http_version = HttpVersion::Http2;
    // Over plain http there is no handshake in which to agree on a version, so the client has to
    // speak HTTP/2 from its first byte. This server understands nothing else, so an attempt to
    // begin with HTTP/1.1 would fail.
    const SendOutcome prior_knowledge = send_request(get(h2_server(false).url("/a"), two));
    ASSERT_TRUE(prior_knowledge) << prior_knowledge.error();
    EXPECT_EQ(prior_knowledge->version, "HTTP/2.0");
    EXPECT_EQ(prior_knowledge->body, "h2 GET /a");

    two.ca_file = tls_files().path("ca.pem");
    const SendOutcome over_tls = send_request(get(h2_server(true).url("/b", "https"), two));
    ASSERT_TRUE(over_tls) << over_tls.error();
    EXPECT_EQ(over_tls->version, "HTTP/2.0");
    // at() throws if no hop was recorded, where plain indexing would be undefined behaviour.
    EXPECT_GT(over_tls->timing.hops.at(0).tls_us, 0u);

    RequestSettings one_one;
    one_one.ca_file = tls_files().path("ca.pem");
    one_one.http_version = HttpVersion::Http11;
    const SendOutcome old =
        send_request(get(ca_signed_server().url("/body?bytes=1", "https"), one_one));
    ASSERT_TRUE(old) << old.error();
    EXPECT_EQ(old->version, "HTTP/1.1");
    // Plain http without HTTP/2 asked for stays HTTP/1.1, which the h2-only server cannot speak.
    EXPECT_FALSE(send_request(get(h2_server(false).url("/c"))));
}

// ---- Credentials in the clear ----------------------------------------------------------------

TEST_F(SendSettings, CredentialsOverPlainHttpOffLoopbackAreMarked) {
    // Through the proxy, so that a host other than this machine can be named.
    RequestSettings settings;
    settings.proxy = ProxyMode::Explicit;
    settings.proxy_url = "127.0.0.1:" + std::to_string(raw_server().port());
    struct Case {
        std::string url;
        std::vector<NameValue> headers;
        // Names the query parameter that holds an API key. The name alone marks nothing as sent,
        // so the loop below also adds the parameter itself.
        std::string api_key_param;
        bool marked;
    };
    // The mark needs both a credential and a host other than this machine. The third case has the
    // remote host but only an Accept header, and the last two have a bearer token but stay on
    // loopback, once by address and once by name.
    const std::vector<Case> cases = {
        {"http://example.invalid/x", {{"Authorization", "Basic dTpw"}}, "", true},
        {"http://example.invalid/x", {}, "key", true},
        {"http://example.invalid/x", {{"Accept", "*/*"}}, "", false},
        {raw_server().url("/body?bytes=1"), {{"Authorization", "Bearer t"}}, "", false},
        {"http://localhost:" + std::to_string(raw_server().port()) + "/body?bytes=1",
         {{"Authorization", "Bearer t"}},
         "",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        OutgoingRequest request = get(c.url, settings);
        request.headers = c.headers;
        request.api_key_param = c.api_key_param;
        if (!c.api_key_param.empty()) {
            request.params = {{c.api_key_param, "v"}};
        }
        const SendOutcome outcome = send_request(request);
        ASSERT_TRUE(outcome) << outcome.error();
        EXPECT_EQ(outcome->timing.hops.at(0).credentials_unencrypted, c.marked);
    }
}

}  // namespace
}  // namespace quorvel
