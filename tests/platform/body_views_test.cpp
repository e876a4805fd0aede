// The hex and picture views of the response body box: hex rows, the keys, selection and copy
// of the hex view, what screen readers are told, and pictures of every kind read, scaled to
// fit or refused.
#include <QtCore/QBuffer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "byte_views/body_bytes_view.h"
#include "byte_views/hex_rows.h"
#include "controls/text_widgets.h"
#include "sample_markup.h"
#include "test_support.h"

namespace quorvel::platform {
namespace {

using namespace std::string_literals;

// Compares whole rows character by character, so a change to the column layout shows up here. The
// row index counts groups of 16 bytes: row 1 starts at offset 16, printed as 00000010.
TEST(HexRows, OffsetBytesAndPrintableCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        qsizetype row;
        std::string expected;
    };
    // 0x100020 bytes make 0x10002 rows, so row 0x10001 is the last one and starts at 0x100010,
    // where the three odd bytes are put. Of these 7f and 80 print as dots, while the blank stays a
    // blank.
    std::string many(0x100020, 'A');
    many.replace(0x100010, 3, "\x7f\x80 ");
    // The s suffix keeps the zero bytes in the first string, which a plain literal would end at.
    // In the short row 19 bytes leave three for row 1: their pairs take 8 of the 48 columns that a
    // full row's pairs span, so 40 blanks plus the two before the characters make 42.
    const Case cases[] = {
        {"full_row", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, 0,
         "00000000  89 50 4e 47 0d 0a 1a 0a  00 00 00 0d 49 48 44 52  .PNG........IHDR"},
        {"short_last_row", "0123456789abcdefXY~", 1,
         "00000010  58 59 7e" + std::string(42, ' ') + "XY~"},
        {"deep_offset_and_non_printables", many, 0x10001,
         "00100010  7f 80 20 41 41 41 41 41  41 41 41 41 41 41 41 41  .. AAAAAAAAAAAAA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detail::hex_row(c.bytes, c.row).toStdString(), c.expected);
    }
    EXPECT_EQ(detail::hex_row_count(0), 0);
    // The count rounds up: 16 bytes fill one row exactly and a 17th starts another.
    EXPECT_EQ(detail::hex_row_count(16), 1);
    EXPECT_EQ(detail::hex_row_count(17), 2);
}

// The bytes of a picture of `size` in `format` ("PNG", "JPEG", "BMP", "WEBP"): red on white.
std::string picture_bytes(QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The painter is a temporary, so it is destroyed at the end of this statement and painting has
    // ended before the image is saved.
    QPainter(&image).fillRect(QRect(QPoint(1, 1), size / 2), Qt::red);
    QByteArray bytes;
    // The buffer writes straight into bytes, which therefore holds the encoded picture once save
    // returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes.toStdString();
}

// The request page in a window with its response body box shown, as after a send.
class BodyViewsTest : public PlatformTest {
  protected:
    void SetUp() override {
        window_ = Window::Create();
        page_ = load_as<Grid>(samples::page());
        expect_ok(window_.Content(page_));
        // A fixed size bounds the rows in view and the room for a picture, which the tests on
        // scrolling and scaling rely on.
        expect_ok(window_.AppWindow().Resize({900, 700}));
        expect_ok(window_.Activate());
        body_ = value_of(page_.FindNameAs<TextBox>("ResponseBody"));
        // The placeholder is collapsed and the body box made visible by hand, since no request is
        // sent here.
        expect_ok(value_of(page_.FindNameAs<UIElement>("ResponsePlaceholder"))
                      .Visibility(Visibility::Collapsed));
        expect_ok(body_.Visibility(Visibility::Visible));
        testing::process_events();
    }
    void TearDown() override {
        expect_ok(window_.Close());
        PlatformTest::TearDown();
    }

    // Looked up anew on each call, so a test does not hold a pointer from before the view was
    // switched.
    detail::BodyBytesView* bytes_view() {
        return value_of(detail::resolve<detail::TextBoxWidget>(body_))->bytes_view();
    }
    std::string shown() { return value_of(testing::shown_body_view(body_)); }
    // Shows the picture and waits for its worker to have read it.
    std::string shown_picture(std::string bytes) {
        expect_ok(ShowImage(body_, std::make_shared<const std::string>(std::move(bytes))));
        // A time limit keeps a picture that is never finished from hanging the run: the loop gives
        // up, the caption still says that it is reading, and the caller's comparison fails.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Events are run between short sleeps, because the caption changes on this thread while
        // the reading goes on in a worker.
        while (shown().contains("Reading the image") &&
               std::chrono::steady_clock::now() < give_up) {
            testing::process_events();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        testing::process_events();
        return shown();
    }
    std::string copied() {
        // Clearing first means that the text returned stems from this key press and not from an
        // earlier copy.
        QGuiApplication::clipboard()->clear();
        expect_ok(testing::press_key(body_, "Ctrl+C"));
        return QGuiApplication::clipboard()->text().toStdString();
    }

    Window window_;
    Grid page_;
    TextBox body_;
};

TEST_F(BodyViewsTest, HexRowsScrollSelectAndCopyByKeyboard) {
    std::string bytes;
    for (int i = 0; i < 200 * 16; ++i) {
        // Every row repeats one letter, taken from the row number modulo 26. Row 199 leaves 17 and
        // so holds r, byte 72, at offset 199 * 16 = 3184, or c70.
        bytes.push_back(static_cast<char>('a' + i / 16 % 26));
    }
    // This text stays in the box while the hex view covers it, and is read back at the end.
    expect_ok(body_.Text("hidden text"));
    expect_ok(ShowHex(body_, std::make_shared<const std::string>(bytes)));
    testing::process_events();
    detail::HexView* hex = bytes_view()->hex();
    EXPECT_TRUE(shown().starts_with("hex: 200 rows, selected 0-0\n00000000  61 61")) << shown();
    // The second value is one past the last row in view. It is kept for the page step below, which
    // runs from the same scroll position at the top.
    const auto [first, end] = hex->rows_in_view();
    EXPECT_EQ(first, 0);
    EXPECT_LT(end, 200);  // only a screen of rows

    struct Step {
        std::string_view key;
        qsizetype first;
        qsizetype last;
    };
    // The steps build on each other. Shift moves one end of the selection and holds the other, so
    // Down to 2 and Shift+Down give 2 to 3. Shift+PgDown from row 0 reaches end - 2: with 30 rows
    // in view that is row 28.
    for (const Step& step :
         {Step{"Down", 1, 1}, Step{"Down", 2, 2}, Step{"Shift+Down", 2, 3}, Step{"End", 199, 199},
          Step{"Shift+Up", 198, 199}, Step{"Home", 0, 0}, Step{"Shift+PgDown", 0, end - 2}}) {
        SCOPED_TRACE(step.key);
        expect_ok(testing::press_key(body_, step.key));
        EXPECT_EQ(hex->first_selected(), step.first);
        EXPECT_EQ(hex->last_selected(), step.last);
        const auto [shown_first, shown_end] = hex->rows_in_view();
        // Whatever the key did, the view must have scrolled so that the last selected row can be
        // seen.
        EXPECT_TRUE(hex->last_selected() >= shown_first && hex->last_selected() < shown_end);
    }

    expect_ok(testing::press_key(body_, "Home"));
    expect_ok(testing::press_key(body_, "Shift+Down"));
    EXPECT_EQ(copied(),
              "00000000  61 61 61 61 61 61 61 61  61 61 61 61 61 61 61 61  aaaaaaaaaaaaaaaa\n"
              "00000010  62 62 62 62 62 62 62 62  62 62 62 62 62 62 62 62  bbbbbbbbbbbbbbbb\n");
    expect_ok(testing::press_key(body_, "Ctrl+A"));
    const std::string all = copied();
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 200);
    EXPECT_TRUE(
        all.ends_with("00000c70  72 72 72 72 72 72 72 72  72 72 72 72 72 72 72 72  "
                      "rrrrrrrrrrrrrrrr\n"))
        << all.substr(all.size() - 100);

    // Screen readers hear the box's name and what the rows hold; the text is back on ShowText.
    EXPECT_EQ(hex->accessibleName().toStdString(), "Response body");
    EXPECT_TRUE(hex->accessibleDescription().contains(u"200 rows"));
    EXPECT_TRUE(hex->hasFocus());
    expect_ok(ShowText(body_));
    EXPECT_EQ(shown(), "text");
    EXPECT_EQ(value_of(body_.Text()), "hidden text");
}

TEST_F(BodyViewsTest, PicturesOfEveryKindShowWithTheirPixelSize) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    // The s suffix keeps the zero bytes, at which a plain literal would be cut off.
    const std::string gif =
        "GIF89a\x03\0\x02\0\x80\0\0\xff\0\0\xff\xff\xff,\0\0\0\0\x03\0\x02\0\0\x02\x03\x84\x8f\x05\0;"s;
    const Case cases[] = {
        {"png", picture_bytes({64, 48}, "PNG"),
         "caption: PNG image, 64 \u00D7 48 pixels\npicture: 64x48 drawn 64x48\n"},
        {"jpeg", picture_bytes({50, 20}, "JPEG"),
         "caption: JPEG image, 50 \u00D7 20 pixels\npicture: 50x20 drawn 50x20\n"},
        {"bmp", picture_bytes({7, 9}, "BMP"),
         "caption: BMP image, 7 \u00D7 9 pixels\npicture: 7x9 drawn 7x9\n"},
        {"webp", picture_bytes({30, 10}, "WEBP"),
         "caption: WebP image, 30 \u00D7 10 pixels\npicture: 30x10 drawn 30x10\n"},
        {"gif", gif, "caption: GIF image, 3 \u00D7 2 pixels\npicture: 3x2 drawn 3x2\n"},
        {"svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"20\">"
         "<rect width=\"30\" height=\"20\" fill=\"red\"/></svg>",
         "caption: SVG image, 30 \u00D7 20 pixels\npicture: 30x20 drawn 30x20\n"},
    };
    // The cases share one box, so each picture replaces the one before. The SVG comes last and is
    // the one that the focus and name checks below find.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown_picture(c.bytes), c.expected);
    }
    // The picture is a tab stop named for screen readers with what the line says.
    EXPECT_TRUE(value_of(body_.Focus(FocusState::Keyboard)));
    QWidget* canvas = bytes_view()->canvas();
    EXPECT_TRUE(canvas->hasFocus());
    EXPECT_EQ(canvas->accessibleName().toStdString(),
              "Response body: SVG image, 30 \u00D7 20 pixels");
}

TEST_F(BodyViewsTest, ALargePictureIsScaledDownToFitKeepingItsProportions) {
    const std::string view = shown_picture(picture_bytes({3000, 600}, "PNG"));
    EXPECT_TRUE(view.starts_with("caption: PNG image, 3000 \u00D7 600 pixels\n")) << view;
    const QRect drawn = bytes_view()->canvas()->picture_rect();
    // The window is 900 wide, so a picture 3000 wide must have been shrunk to stay inside the
    // canvas.
    EXPECT_LE(drawn.right(), bytes_view()->canvas()->width());
    EXPECT_GT(drawn.width(), 100);
    // 3000 by 600 is 5 to 1. The tolerance allows for rounding to whole pixels: 853 by 171 gives
    // 4.99.
    EXPECT_NEAR(static_cast<double>(drawn.width()) / drawn.height(), 5.0, 0.05);
}

TEST_F(BodyViewsTest, BytesThatAreNoPictureSayWhyOverTheirHexRows) {
    std::string noise;
    for (int i = 0; i < 40; ++i) {
        // The first two values are 0 and 37, shown as 00 25, and 40 bytes make two full rows and
        // one of 8.
        noise.push_back(static_cast<char>(i * 37 % 256));
    }
    const std::string view = shown_picture(noise);
    EXPECT_TRUE(
        view.starts_with("caption: The image could not be shown: not an image this "
                         "program can read\nhex: 3 rows, selected 0-0\n00000000  00 25"))
        << view;
    // The focus goes to the rows shown in its place.
    EXPECT_TRUE(value_of(body_.Focus(FocusState::Keyboard)));
    EXPECT_TRUE(bytes_view()->hex()->hasFocus());
}

}  // namespace
}  // namespace quorvel::platform
