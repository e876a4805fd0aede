#include <gtest/gtest.h>

#include <string>

#include "records/record_json.h"

namespace quorvel {
namespace {

// Protects by wrapping in "sealed(...)"; refuses to protect "unsealable" and cannot open
// "sealed(broken)".
class FakeCodec final : public SecretCodec {
  public:
    Result<std::string> protect(std::string_view plain) const override {
        if (plain == "unsealable") {
            return std::unexpected(make_error("no key"));
        }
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

HistoryEntry entry_with_auth(Auth auth) {
    HistoryEntry entry;
    entry.timestamp = 1;
    entry.method = "GET";
    entry.url = "x";
    entry.auth = std::move(auth);
    return entry;
}

TEST(SecretSeam, ProtectsOnlyNonEmptySecrets) {
    const FakeCodec codec;
    const Result<std::string> text =
        write_history_entry(entry_with_auth({AuthKind::Basic, "user", "pw", "", "name", "", false}),
                            JsonLayout::Compact, codec);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(R"j("auth":{"kind":"Basic","username":"user","password":"sealed(pw)",)j"
                         R"("token":"","key":"name","value":"","in_query":false})"),
              std::string::npos);
}

TEST(SecretSeam, AProtectFailureFailsTheWrite) {
    const FakeCodec codec;
    const Result<std::string> text = write_history_entry(
        entry_with_auth({AuthKind::Bearer, "", "", "unsealable", "", "", false}),
        JsonLayout::Compact, codec);
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error().message, "no key");
    const Favorite favorites[] = {
        {"f", entry_with_auth({AuthKind::ApiKey, "", "", "", "k", "unsealable", false})}};
    const Result<std::string> file = write_favorites(favorites, codec);
    ASSERT_FALSE(file);
    EXPECT_EQ(file.error().message, "no key");
}

TEST(SecretSeam, ReadsProtectedPlainAndUnopenableSecrets) {
    const FakeCodec codec;
    const Result<HistoryEntry> entry = read_history_entry(
        R"({"timestamp":1,"method":"GET","url":"x","auth":{"kind":"Basic",)"
        R"j("password":"sealed(pw)","token":"plain token","value":"sealed(broken)","key":"sealed(k)"}})j",
        codec);
    ASSERT_TRUE(entry) << entry.error().message;
    EXPECT_EQ(entry->auth.password, "pw");
    EXPECT_EQ(entry->auth.token, "plain token");  // written before protection existed
    EXPECT_EQ(entry->auth.value, "");             // cannot be opened: record kept, secret empty
    EXPECT_EQ(entry->auth.key, "sealed(k)");      // not a secret: never unprotected
}

TEST(SecretSeam, RoundTripThroughTheCodec) {
    const FakeCodec codec;
    const Favorite favorite{"f",
                            entry_with_auth({AuthKind::ApiKey, "u", "p", "t", "k", "v", true})};
    const Result<std::string> text = write_favorites({&favorite, 1}, codec);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("\"p\""), std::string::npos);
    const Result<std::vector<Favorite>> back = read_favorites(*text, codec);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ(back->front(), favorite);
}

TEST(SecretSeam, PlainCodecKeepsSecretsAsTheyAre) {
    const SecretCodec& plain = plain_secret_codec();
    EXPECT_FALSE(plain.is_protected("sealed(x)"));
    EXPECT_EQ(plain.protect("s").value(), "s");
}

}  // namespace
}  // namespace quorvel
