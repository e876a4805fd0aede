// The body view for what is not plain text, on the real window against a local httpbin: a
// picture with its pixel size (its raw form the hex rows), a picture that cannot be read, bytes
// that are not text, markup colours, and the line under a failed send's error.
#include <gtest/gtest.h>

#include <string>

#include "../request/test_servers.h"
#include "main_window_fixture.h"
#include "request/percent_encoding.h"

namespace quorvel::testing {
namespace {

using platform::Visibility;
using testing_support::httpbin_server;
using testing_support::raw_server;

// A 40 × 30 red PNG of 98 bytes, and a PNG whose header claims 100,000 × 100,000 pixels.
const std::string png(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x28\x00\x00\x00"
    "\x1e"
    "\x08\x02\x00\x00\x00\xd1\xbf\xcb\x8a\x00\x00\x00\x29\x49\x44\x41\x54\x78\x9c\xed\xcd\xa1\x0d"
    "\x00"
    "\x00\x0c\x02\x30\xfe\x7f\x7a\x7b\x01\x87\x69\x52\xdf\x5c\x32\xb1\x59\xc5\x62\xb1\x58\x2c\x16"
    "\x8b"
    "\xc5\x62\xb1\x58\x5c\x79\x3e\x9d\xab\x8d\xe0\x79\x73\xfe\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
    "\x42"
    "\x60\x82",
    98);
const std::string huge_png(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x01\x86\xa0\x00\x01\x86"
    "\xa0"
    "\x08\x02\x00\x00\x00\x27\x30\x9c\x9f\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\x60\x18\x05"
    "\xa3"
    "\x60\x14\x0c\x77\x00\x00\x03\xe8\x00\x01\xb3\xa6\xd3\x46\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
    "\x42"
    "\x60\x82",
    74);

// The raw server's address that answers with these body bytes and content type.
std::string reply_url(std::string_view body, std::string_view type) {
    const std::string response = "HTTP/1.1 200 OK\r\nContent-Type: " + std::string(type) +
                                 "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                                 std::string(body);
    return raw_server().url("/reply?raw=" + percent_encode_component(response));
}

constexpr std::string_view png_first_row =
    "00000000  89 50 4e 47 0d 0a 1a 0a  00 00 00 0d 49 48 44 52  .PNG........IHDR";

class BodyViews : public MainWindowTest {
  protected:
    static void SetUpTestSuite() {
        MainWindowTest::SetUpTestSuite();
        ASSERT_NE(httpbin_server().port(), 0) << httpbin_server().error();
        ASSERT_NE(raw_server().port(), 0) << raw_server().error();
    }

    static void send(const RequestTab& t, std::string_view url) {
        ASSERT_TRUE(pt::press_key(t.url_box, "Ctrl+A"));
        ASSERT_TRUE(pt::type_text(t.url_box, url));
        ASSERT_TRUE(pt::press_key(t.url_box, "Return"));
        ASSERT_TRUE(wait_until([&] { return shows_result(t); }));
    }
    static std::string shown(const RequestTab& t) {
        auto view = pt::shown_body_view(t.response_body);
        return view ? *view : view.error().message;
    }
    // Waits for the picture to be read (or found unreadable) on its worker.
    static std::string shown_once_read(const RequestTab& t) {
        EXPECT_TRUE(wait_until([&] { return !shown(t).contains("Reading the image"); }))
            << shown(t);
        return shown(t);
    }
    static platform::SelectorBarItem form_item(const RequestTab& t, std::uint32_t index) {
        return *t.viewer->body_format.Items().GetAt(index);
    }
};

TEST_F(BodyViews, APictureShowsWithItsPixelSizeAndRawShowsItsBytesAsHex) {
    const SharedTab t = tab();
    send(*t, reply_url(png, "image/png"));
    std::string view = shown_once_read(*t);
    EXPECT_EQ(view, "caption: PNG image, 40 \u00D7 30 pixels\npicture: 40x30 drawn 40x30\n");
    EXPECT_EQ(t->response_body.Text(), "");  // no replacement characters made of it
    EXPECT_EQ(t->viewer->body_format.Visibility(), Visibility::Visible);

    ASSERT_TRUE(pt::press_key(form_item(*t, 1), "Space"));
    view = shown(*t);
    EXPECT_TRUE(view.starts_with("hex: 7 rows, selected 0-0\n" + std::string(png_first_row) + "\n"))
        << view;
    EXPECT_TRUE(view.ends_with("00000060  60 82" + std::string(45, ' ') + "`.\n")) << view;

    ASSERT_TRUE(pt::press_key(form_item(*t, 0), "Space"));
    EXPECT_TRUE(shown_once_read(*t).contains("picture: 40x30")) << shown(*t);

    // A text response afterwards is text again, with no choice of form.
    send(*t, httpbin_server().url("/robots.txt"));
    EXPECT_EQ(shown(*t), "text");
    EXPECT_TRUE(t->response_body.Text()->starts_with("User-agent: *"));
    EXPECT_EQ(t->viewer->body_format.Visibility(), Visibility::Collapsed);
}

TEST_F(BodyViews, APictureThatCannotBeReadSaysWhyOverItsBytes) {
    struct Case {
        const char* name;
        std::string body;  // sent without a content type that says it is a picture
        std::string caption_start;
        std::string rows;
    };
    const Case cases[] = {
        {"truncated", png.substr(0, 60), "caption: PNG image could not be shown: ", "hex: 4 rows"},
        {"claims_a_huge_size", huge_png,
         "caption: PNG image could not be shown: it is too large to show (100000 \u00D7 100000 "
         "pixels)",
         "hex: 5 rows"},
    };
    const SharedTab t = tab();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        send(*t, reply_url(c.body, "application/octet-stream"));
        const std::string view = shown_once_read(*t);
        EXPECT_TRUE(view.starts_with(c.caption_start)) << view;
        EXPECT_TRUE(
            view.contains("\n" + c.rows + ", selected 0-0\n" + std::string(png_first_row) + "\n"))
            << view;
        EXPECT_FALSE(view.contains("picture:")) << view;
    }
}

TEST_F(BodyViews, BytesThatAreNotTextShowAsHexRows) {
    const SharedTab t = tab();
    send(*t, httpbin_server().url("/bytes/300?seed=7"));
    const std::string view = shown(*t);
    EXPECT_TRUE(view.starts_with("hex: 19 rows, selected 0-0\n00000000  ")) << view;
    EXPECT_FALSE(view.contains("caption:")) << view;
    EXPECT_FALSE(view.contains("\uFFFD")) << view;
    EXPECT_EQ(t->response_body.Text(), "");
    EXPECT_EQ(t->viewer->body_format.Visibility(), Visibility::Collapsed);
    EXPECT_NE(dump(t->status_host).find("Text=\"300 B\""), std::string::npos);
}

TEST_F(BodyViews, XmlIsColouredByItsTagsAttributesValuesAndComments) {
    const SharedTab t = tab();
    send(*t, httpbin_server().url("/xml"));
    EXPECT_EQ(shown(*t), "text");
    EXPECT_TRUE(t->response_body.Text()->contains("<!--  A SAMPLE set of slides  -->"));
    for (std::string_view brush : {"SyntaxMemberNameBrush", "SyntaxLiteralBrush",
                                   "SyntaxStringBrush", "SyntaxNumberBrush"}) {
        EXPECT_TRUE(pt::shows_theme_colour(t->response_body, brush).value_or(false)) << brush;
    }
}

TEST_F(BodyViews, AFailedSendShowsWhatTheTransportKnewUnderItsShortText) {
    const SharedTab t = tab();
    const std::string port = std::to_string(testing_support::unused_port());
    send(*t, "http://user:pa55@127.0.0.1:" + port + "/x?token=t0k");
    EXPECT_EQ(t->response_body.Text(),
              "Could not send request:\n\nconnection failed\nCould not connect to 127.0.0.1 port " +
                  port + ": Connection refused");
    EXPECT_EQ(shown(*t), "text");
    // The history keeps the short text alone.
    const std::vector<std::string> lines = history_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].contains("\"error\":\"connection failed\"")) << lines[0];
}

}  // namespace
}  // namespace quorvel::testing
