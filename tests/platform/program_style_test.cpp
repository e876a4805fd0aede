#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "image_difference.h"
#include "test_support.h"
#include "theme/program_style.h"

namespace quorvel::platform {
namespace {

class ProgramStyleTest : public PlatformTest {};

// A page-coloured canvas with a text box frame at `area`, drawn by `style`.
QImage frame_on_canvas(const QStyle& style, const QRect& area, bool focused) {
    QImage image(area.size() + QSize(8, 8), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xF3, 0xF3, 0xF3));
    QStyleOptionFrame option;
    option.rect = area;
    option.palette = QApplication::palette();
    option.state = QStyle::State_Enabled | (focused ? QStyle::State_HasFocus : QStyle::State_None);
    option.lineWidth = 1;
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, nullptr);
    return image;
}

// A text box frame copied from the program style's cache looks as Fusion draws it, focused or
// not, the first time and from the cache, wherever it stands.
TEST_F(ProgramStyleTest, TextBoxFramesLookAsFusionDrawsThem) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::unique_ptr<QStyle> program(detail::make_program_style());
    for (const QRect& area : {QRect(4, 4, 347, 32), QRect(3, 5, 862, 36), QRect(4, 4, 20, 20)}) {
        for (bool focused : {false, true}) {
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE(std::to_string(area.width()) + "x" + std::to_string(area.height()) +
                             (focused ? " focused" : "") + (round > 0 ? " from the cache" : ""));
                // Drawing the frame's lines over each other before, rather than after, they
                // meet the page rounds differently where both cover part of a pixel.
                EXPECT_LE(largest_difference(frame_on_canvas(*fusion, area, focused),
                                             frame_on_canvas(*program, area, focused)),
                          2);
            }
        }
    }
}

}  // namespace
}  // namespace quorvel::platform
