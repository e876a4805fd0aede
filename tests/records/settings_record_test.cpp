// The request settings and the send timing as optional members of a history entry.
#include <gtest/gtest.h>

#include <string>

#include "records/record_json.h"

namespace quorvel {
namespace {

// Seals by wrapping in "sealed(...)"; "sealed(broken)" cannot be opened.
class WrappingCodec final : public SecretCodec {
  public:
    Result<std::string> protect(std::string_view plain) const override {
        return "sealed(" + std::string(plain) + ")";
    }
    bool is_protected(std::string_view stored) const override {
        return stored.starts_with("sealed(") && stored.ends_with(")");
    }
    Result<std::string> unprotect(std::string_view stored) const override {
        const std::string_view inner = stored.substr(7, stored.size() - 8);
        if (inner == "broken") {
            return std::unexpected(make_error("damaged"));
        }
        return std::string(inner);
    }
};

HistoryEntry plain_entry() {
    HistoryEntry entry;
    entry.timestamp = 1;
    entry.method = "GET";
    entry.url = "https://example.com";
    entry.body_type = "None";
    entry.status = 200;
    entry.elapsed_ms = 5;
    return entry;
}

RequestSettings every_setting_changed() {
    RequestSettings settings;
    settings.timeout_seconds = 86'400;
    settings.follow_redirects = false;
    settings.verify_tls = false;
    settings.ca_file = "/etc/ca.pem";
    settings.client_cert = "/home/me/client.p12";
    settings.client_key = "/home/me/key.pem";
    settings.passphrase = "open sesame";
    settings.proxy = ProxyMode::Explicit;
    settings.proxy_url = "http://proxy:3128";
    settings.proxy_bypass = "localhost, .internal";
    settings.http_version = HttpVersion::Http2;
    return settings;
}

SendTiming two_hops() {
    HopTiming first{301, "POST", "https://a.example/x", 10, 20, 30, 31, 40, 50, {}, false, false};
    HopTiming second{200, "GET", "http://b.example/y", 1,    2,    0, 3,
                     4,   5,     {"authorization"},    true, false};
    return SendTiming{{first, second}, 60, 7};
}

std::string compact(const HistoryEntry& entry, const SecretCodec& codec) {
    const Result<std::string> text = write_history_entry(entry, JsonLayout::Compact, codec);
    EXPECT_TRUE(text) << text.error().message;
    return text.value_or("");
}

TEST(RequestSettingsRecord, DefaultSettingsAndNoTimingLeaveTheEntryAsBefore) {
    EXPECT_EQ(compact(plain_entry(), plain_secret_codec()),
              R"({"timestamp":1,"method":"GET","url":"https://example.com","params":[],)"
              R"("headers":[],"cookies":[],"body_type":"None","body":"","status":200,)"
              R"("elapsed_ms":5})");
}

TEST(RequestSettingsRecord, WrittenAfterTheExistingMembersWithTheSealedPassphrase) {
    HistoryEntry entry = plain_entry();
    entry.settings = every_setting_changed();
    entry.timing = two_hops();
    const std::string text = compact(entry, WrappingCodec());
    EXPECT_NE(text.find(R"("elapsed_ms":5,"settings":{"timeout_s":86400,)"
                        R"("follow_redirects":false,"verify_tls":false,"ca_file":"/etc/ca.pem",)"
                        R"("client_cert":"/home/me/client.p12","client_key":"/home/me/key.pem",)"
                        R"x("passphrase":"sealed(open sesame)","proxy":"explicit",)x"
                        R"("proxy_url":"http://proxy:3128","proxy_bypass":"localhost, .internal",)"
                        R"("http_version":"2"},"timing":{"hops":[{"status":301,)"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("open sesame\""), std::string::npos);
}

TEST(RequestSettingsRecord, EachSettingAloneMakesTheMemberAppearAndRoundTrips) {
    const RequestSettings all = every_setting_changed();
    const auto only = [](auto change) {
        RequestSettings settings;
        change(settings);
        return settings;
    };
    const std::vector<std::pair<const char*, RequestSettings>> cases = {
        {"timeout none", only([](RequestSettings& s) { s.timeout_seconds = 0; })},
        {"timeout 1 s", only([](RequestSettings& s) { s.timeout_seconds = 1; })},
        {"redirects", only([](RequestSettings& s) { s.follow_redirects = false; })},
        {"verify", only([](RequestSettings& s) { s.verify_tls = false; })},
        {"ca", only([&](RequestSettings& s) { s.ca_file = all.ca_file; })},
        {"cert", only([&](RequestSettings& s) { s.client_cert = all.client_cert; })},
        {"key", only([&](RequestSettings& s) { s.client_key = all.client_key; })},
        {"passphrase", only([&](RequestSettings& s) { s.passphrase = all.passphrase; })},
        {"proxy none", only([](RequestSettings& s) { s.proxy = ProxyMode::None; })},
        {"proxy url", only([&](RequestSettings& s) { s.proxy_url = all.proxy_url; })},
        {"bypass", only([&](RequestSettings& s) { s.proxy_bypass = all.proxy_bypass; })},
        {"http 1.1", only([](RequestSettings& s) { s.http_version = HttpVersion::Http11; })},
        {"all", all},
    };
    const WrappingCodec codec;
    for (const auto& [name, settings] : cases) {
        SCOPED_TRACE(name);
        HistoryEntry entry = plain_entry();
        entry.settings = settings;
        const std::string text = compact(entry, codec);
        EXPECT_NE(text.find(R"("settings":{)"), std::string::npos);
        const Result<HistoryEntry> read = read_history_entry(text, codec);
        ASSERT_TRUE(read) << read.error().message;
        EXPECT_EQ(*read, entry);
        const Result<std::string> indented =
            write_history_entry(entry, JsonLayout::Indented, codec);
        ASSERT_TRUE(indented);
        const Result<HistoryEntry> read_indented = read_history_entry(*indented, codec);
        ASSERT_TRUE(read_indented) << read_indented.error().message;
        EXPECT_EQ(*read_indented, entry);
    }
}

TEST(RequestSettingsRecord, TimingRoundTripsInHistoryAndFavorites) {
    HistoryEntry entry = plain_entry();
    entry.timing = two_hops();
    const Result<HistoryEntry> read =
        read_history_entry(compact(entry, plain_secret_codec()), plain_secret_codec());
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(*read, entry);

    entry.settings = every_setting_changed();
    const std::vector<Favorite> favorites = {{"saved", entry}};
    const Result<std::string> file = write_favorites(favorites, WrappingCodec());
    ASSERT_TRUE(file);
    const Result<std::vector<Favorite>> back = read_favorites(*file, WrappingCodec());
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(*back, favorites);
}

TEST(RequestSettingsRecord, OlderLinesReadWithDefaultSettings) {
    // Lines as the program wrote them before settings existed, the array form included.
    for (const char* line :
         {R"({"timestamp":1700000000,"method":"POST","url":"example.com/a","params":[],)"
          R"("headers":[{"key":"Accept","value":"*/*","enabled":true}],"cookies":[],)"
          R"("body_type":"JSON","body":"{}","status":201,"elapsed_ms":12})",
          R"([1700000000,"POST","example.com/a",[],[],[],[],"JSON","{}",201,null,12])"}) {
        SCOPED_TRACE(line);
        const Result<HistoryEntry> read = read_history_entry(line, plain_secret_codec());
        ASSERT_TRUE(read) << read.error().message;
        EXPECT_EQ(read->status, 201);
        EXPECT_TRUE(read->settings.is_default());
        EXPECT_FALSE(read->timing);
    }
}

TEST(RequestSettingsRecord, MissingMembersTakeDefaultsAndBadValuesFail) {
    struct Case {
        const char* settings;
        const char* error;  // empty: reads
    };
    const Case cases[] = {
        {R"({})", ""},
        {R"({"timeout_s":0,"future_member":[1]})", ""},
        {R"({"timeout_s":86401})",
         "invalid value: `86401`, expected an integer from 0 to 86400 at line 1 column "},
        {R"({"timeout_s":1.5})", "invalid value"},
        {R"({"proxy":"system"})",
         "unknown variant `system`, expected one of `environment`, `none`, `explicit`"},
        {R"({"http_version":"3"})", "unknown variant `3`"},
        {R"({"verify_tls":false,"verify_tls":true})", "duplicate field `verify_tls`"},
        {R"([60])", "invalid type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const std::string line =
            std::string(R"({"timestamp":1,"method":"GET","url":"x","settings":)") + c.settings +
            "}";
        const Result<HistoryEntry> read = read_history_entry(line, plain_secret_codec());
        if (*c.error == '\0') {
            ASSERT_TRUE(read) << read.error().message;
            EXPECT_EQ(read->settings.follow_redirects, true);
        } else {
            ASSERT_FALSE(read);
            EXPECT_NE(read.error().message.find(c.error), std::string::npos)
                << read.error().message;
        }
    }
}

TEST(RequestSettingsRecord, AnUnopenedPassphraseIsWrittenBackAsItWas) {
    const WrappingCodec codec;
    const std::string line =
        R"x({"timestamp":1,"method":"GET","url":"x","settings":{"passphrase":"sealed(broken)"}})x";
    const Result<HistoryEntry> read = read_history_entry(line, codec);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->settings.passphrase, "");
    EXPECT_NE(compact(*read, codec).find(R"x("passphrase":"sealed(broken)")x"), std::string::npos);
}

}  // namespace
}  // namespace quorvel
