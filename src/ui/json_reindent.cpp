#include "ui/json_reindent.h"

namespace quorvel {

namespace {

class Reindent final : public JsonPieceSink {
  public:
    explicit Reindent(std::u16string_view text) : text_(text) { out_.reserve(text.size() * 2); }

    void piece(JsonPiece kind, std::size_t start, std::size_t end) override {
        // A line break waits for what follows an opening bracket: nothing when it closes at once.
        if (opened_ && kind != JsonPiece::Close) {
            new_line();
        }
        switch (kind) {
            case JsonPiece::Open:
                out_ += text_[start];
                ++depth_;
                break;
            case JsonPiece::Close:
                --depth_;
                if (!opened_) {
                    new_line();
                }
                out_ += text_[start];
                break;
            case JsonPiece::Colon:
                out_ += u": ";
                break;
            case JsonPiece::Comma:
                out_ += u',';
                new_line();
                break;
            case JsonPiece::Scalar:
                out_.append(text_.substr(start, end - start));
                break;
        }
        opened_ = kind == JsonPiece::Open;
    }

    std::u16string take() { return std::move(out_); }

  private:
    void new_line() {
        out_ += u'\n';
        out_.append(2 * depth_, u' ');
    }

    std::u16string_view text_;
    std::u16string out_;
    std::size_t depth_ = 0;
    bool opened_ = false;
};

}  // namespace

std::expected<std::u16string, JsonFault> reindent_json(std::u16string_view text) {
    Reindent reindent(text);
    if (auto fault = check_json(text, &reindent)) {
        return std::unexpected(std::move(*fault));
    }
    return reindent.take();
}

}  // namespace quorvel
