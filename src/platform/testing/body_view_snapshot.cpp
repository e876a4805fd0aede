// What the hex and picture views of a text box show, as text for tests.

#include "byte_views/body_bytes_view.h"
#include "byte_views/hex_rows.h"
#include "controls/text_widgets.h"
#include "platform/testing.h"

namespace quorvel::platform::testing {

// Returns just "text" when no bytes view is shown, else up to three parts in fixed order: caption,
// picture, hex. Hidden parts are left out, so the result can be empty.
Result<std::string> shown_body_view(const TextBox& box) {
    auto widget = detail::resolve<detail::TextBoxWidget>(box);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    if (!(*widget)->shows_bytes_view()) {
        return std::string("text");
    }
    const detail::BodyBytesView* view = (*widget)->bytes_view();
    std::string out;
    // isHidden looks at the widget's own state, so a part still counts when only an ancestor is
    // off screen.
    if (!view->caption()->isHidden()) {
        out += "caption: " + detail::to_std(view->caption()->text()) + "\n";
    }
    const detail::ImageCanvas* canvas = view->canvas();
    // Gives the image's own size, then the size it is drawn at, as in "picture: 800x600 drawn
    // 400x300".
    if (!canvas->isHidden() && !canvas->image().isNull()) {
        const QRect drawn = canvas->picture_rect();
        out += "picture: " + std::to_string(canvas->image().width()) + "x" +
               std::to_string(canvas->image().height()) + " drawn " +
               std::to_string(drawn.width()) + "x" + std::to_string(drawn.height()) + "\n";
    }
    const detail::HexView* hex = view->hex();
    if (!hex->isHidden() && hex->bytes()) {
        const auto [first, end] = hex->rows_in_view();
        out += "hex: " + std::to_string(hex->row_count()) + " rows, selected " +
               std::to_string(hex->first_selected()) + "-" + std::to_string(hex->last_selected()) +
               "\n";
        // `end` is exclusive: 10 and 12 print rows 10 and 11. Only rows in view are listed, though
        // the line above counts them all.
        for (qsizetype row = first; row < end; ++row) {
            out += detail::to_std(detail::hex_row(*hex->bytes(), row)) + "\n";
        }
    }
    return out;
}

}  // namespace quorvel::platform::testing
