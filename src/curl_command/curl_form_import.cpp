/*
 * Turns one -F or --form-string argument into a form part, or into nothing when a part could not
 * hold all it says. form_part_of cuts the name at the first "=", then lets FormWords eat the rest
 * from the left: one word, then parameter name and word by turns until no text is left. FormWords
 * keeps only the unread text, so each call starts where the last one stopped and the calls must
 * keep that order.
 */
#include "curl_command/curl_form_import.h"

#include <string_view>

#include "common/unicode_text.h"
#include "request/streamed_body.h"

namespace quorvel {
namespace {

// Reads one word of a -F argument from `text`: in double quotes (with "\"" and "\\" escapes)
// or up to the next ";".
class FormWords {
  public:
    explicit FormWords(std::string_view text) : text_(text) {}

    // What stays unread starts at the ";" that ended a plain word, or right behind the closing
    // quote. The ";" is left there because parameter_name expects to find it.
    std::optional<std::string> word() {
        std::string word;
        if (!text_.starts_with('"')) {
            const auto end = text_.find(';');
            word = std::string(text_.substr(0, end));
            text_ = end == std::string_view::npos ? std::string_view() : text_.substr(end);
            return word;
        }
        for (std::size_t at = 1; at < text_.size(); ++at) {
            const char c = text_[at];
            // A backslash before any other character is kept as it is: "C:\dir" in quotes stays
            // C:\dir.
            if (c == '\\' && at + 1 < text_.size() &&
                (text_[at + 1] == '"' || text_[at + 1] == '\\')) {
                word.push_back(text_[++at]);
            } else if (c == '"') {
                text_.remove_prefix(at + 1);
                return word;
            } else {
                word.push_back(c);
            }
        }
        return std::nullopt;  // no closing quote
    }

    // The next ";name=" parameter's name, or nothing at the end (or on anything else).
    std::optional<std::string> parameter_name() {
        if (!text_.starts_with(';')) {
            return std::nullopt;
        }
        text_.remove_prefix(1);
        // find_first_not_of gives npos when only blanks are left, and substr would throw on that;
        // std::min turns it into an empty view.
        text_ = text_.substr(std::min(text_.find_first_not_of(" \t"), text_.size()));
        const auto equals = text_.find('=');
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        std::string name(trim_white_space(text_.substr(0, equals)));
        text_.remove_prefix(equals + 1);
        return name;
    }

    // Tells a proper end from leftover text, since parameter_name returns nothing for both.
    bool done() const { return text_.empty(); }

  private:
    std::string_view text_;
};

std::string_view file_name_of(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The type of a "Content-Type: t" header parameter; nothing for any other header.
std::optional<std::string> content_type_header(std::string_view header) {
    const auto colon = header.find(':');
    if (colon == std::string_view::npos ||
        !equals_ignoring_ascii_case(trim_white_space(header.substr(0, colon)), "content-type")) {
        return std::nullopt;
    }
    return std::string(trim_white_space(header.substr(colon + 1)));
}

}  // namespace

std::optional<FormPart> form_part_of(const FormText& form) {
    const auto equals = form.text.find('=');
    if (equals == std::string::npos || equals == 0) {
        return std::nullopt;
    }
    FormPart part;
    part.name = form.text.substr(0, equals);
    std::string_view rest = std::string_view(form.text).substr(equals + 1);
    // Returns before "@", "<", ";" or a quote gets a meaning: "a=@b;c" has the value "@b;c".
    if (form.literal) {
        part.value = std::string(rest);
        return part;
    }
    if (rest.starts_with('<')) {
        return std::nullopt;
    }
    const bool file = rest.starts_with('@');
    FormWords words(file ? rest.substr(1) : rest);
    std::optional<std::string> first = words.word();
    if (!first || (file && (first->empty() || *first == "-"))) {
        return std::nullopt;
    }
    // Unquoted, a comma separates several files of one part.
    if (file && !rest.substr(1).starts_with('"') && first->find(',') != std::string::npos) {
        return std::nullopt;
    }
    (file ? part.file : part.value) = std::move(*first);
    while (!words.done()) {
        const std::optional<std::string> name = words.parameter_name();
        std::optional<std::string> value = name ? words.word() : std::nullopt;
        if (!value) {
            return std::nullopt;
        }
        // A later type or headers parameter replaces an earlier one. In
        // "a=@b;type=text/plain;charset=utf-8" the type ends at the ";", and the unknown name
        // "charset" then refuses the whole part.
        if (*name == "type") {
            part.content_type = std::move(*value);
        } else if (*name == "headers" && content_type_header(*value)) {
            part.content_type = *content_type_header(*value);
        } else if (!(*name == "filename" && file && *value == file_name_of(part.file))) {
            return std::nullopt;
        }
    }
    // The type Send gives the file anyway is left as the default.
    if (file && part.content_type == content_type_for_file(part.file)) {
        part.content_type.clear();
    }
    return part;
}

}  // namespace quorvel
