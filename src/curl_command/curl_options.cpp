/*
 * Reads the words of one split command into a CurlOptions and tells whether a command is curl at
 * all. OptionReader walks the words with a single index, looks up every option in the option
 * table, fetches its argument if the row asks for one, and passes both to apply, which stores the
 * value in the matching field. Options that are unknown or lack their argument go to not_imported,
 * and reading carries on with what follows. The first word is skipped unchecked, so
 * is_curl_command is the test for it.
 */
#include "curl_command/curl_options.h"

#include "common/unicode_text.h"
#include "curl_command/curl_option_table.h"

namespace quorvel {
namespace {

// The option as the user wrote it, with its argument after a space when it has one.
std::string as_written(std::string_view option, const std::optional<std::string>& argument) {
    std::string text(option);
    // Tests whether an argument was given, not whether it has text: an empty one still leaves the
    // space after the option.
    if (argument) {
        text += " " + *argument;
    }
    return text;
}

// Fields that hold one value are overwritten, so the last -X or -u wins, while the vectors grow in
// command order. The caller must already have fetched the argument of an option that takes one.
void apply(CurlOptions& options, const OptionSpec& known, std::string_view written,
           const std::optional<std::string>& argument) {
    // Works on a copy, which the cases may move from; `argument` stays whole for as_written in the
    // NotImported case. A flag gets an empty value.
    std::string value = argument.value_or(std::string());
    switch (known.effect) {
        case OptionEffect::Method:
            options.method = std::move(value);
            return;
        case OptionEffect::Url:
            options.urls.push_back(std::move(value));
            return;
        case OptionEffect::Header:
            options.headers.push_back({std::move(value), std::string(written)});
            return;
        case OptionEffect::UserAgent:
            options.headers.push_back({"User-Agent: " + value, std::string(written)});
            return;
        case OptionEffect::Referer:
            options.headers.push_back({"Referer: " + value, std::string(written)});
            return;
        case OptionEffect::Data:
            // The cast holds because the table fills data_kind of Data rows from a DataKind; the
            // Setting case below relies on the same for SettingOption.
            options.data.push_back({static_cast<DataKind>(known.data_kind), std::move(value)});
            return;
        case OptionEffect::UrlQuery:
            options.url_queries.push_back(std::move(value));
            return;
        case OptionEffect::User:
            options.user = std::move(value);
            return;
        case OptionEffect::Bearer:
            options.bearer = std::move(value);
            return;
        case OptionEffect::Cookie:
            options.cookies.push_back({std::move(value), std::string(written)});
            return;
        case OptionEffect::Get:
            options.get = true;
            return;
        case OptionEffect::Head:
            options.head = true;
            return;
        case OptionEffect::Setting:
            options.settings.push_back({static_cast<SettingOption>(known.data_kind),
                                        std::move(value), std::string(written)});
            return;
        case OptionEffect::Form:
            options.forms.push_back({std::move(value), std::string(written), known.data_kind == 1});
            return;
        case OptionEffect::UploadFile:
            options.upload_file = std::move(value);
            return;
        case OptionEffect::Ignored:
            // An argument, as in "-o file", has been consumed by now, so it is dropped here and
            // not mistaken for a URL.
            return;
        case OptionEffect::NotImported:
            options.not_imported.push_back(as_written(written, argument));
            return;
    }
}

// Keeps a reference to the command, which must outlive the reader, and moves the result out at the
// end, so one reader serves one run.
class OptionReader {
  public:
    explicit OptionReader(const ShellCommand& command) : command_(command) {}

    CurlOptions run() {
        // Starts at 1 to pass over the program name; an empty command skips the loop and gives
        // default options.
        for (next_ = 1; next_ < command_.size();) {
            const std::string& word = command_[next_++];
            if (word.starts_with("--") && word.size() > 2) {
                read_long(word);
            } else if (word.starts_with("-") && word.size() > 1) {
                read_short_cluster(word);
            } else {
                options_.urls.push_back(word);
            }
        }
        return std::move(options_);
    }

  private:
    // The next word as the argument of `written`, or nothing (listed) at the end.
    std::optional<std::string> next_argument(std::string_view written) {
        // The next word is taken whatever it looks like: "-d -x" sends "-x" as data and does not
        // read it as the proxy option.
        if (next_ >= command_.size()) {
            options_.not_imported.push_back(std::string(written));
            return std::nullopt;
        }
        return command_[next_++];
    }

    void read_long(const std::string& word) {
        const std::optional<OptionSpec> known = long_option(std::string_view(word).substr(2));
        if (!known) {
            options_.not_imported.push_back(word);
            return;
        }
        std::optional<std::string> argument;
        if (known->takes_argument) {
            argument = next_argument(word);
            if (!argument) {
                // next_argument has already listed the option, so nothing more is recorded.
                return;
            }
        }
        apply(options_, *known, word, argument);
    }

    // Reads letters until one takes an argument, which then claims the rest of the word. In
    // "-sXPUT", s is applied as a flag, X gets "PUT", and the loop ends.
    void read_short_cluster(const std::string& word) {
        for (std::size_t at = 1; at < word.size(); ++at) {
            // Rebuilt from the single letter, so L in "-sSL" is recorded as "-L" and not as the
            // whole cluster.
            const std::string written = "-" + word.substr(at, 1);
            const std::optional<OptionSpec> known = short_option(word[at]);
            if (!known) {
                options_.not_imported.push_back(written);
                continue;
            }
            if (!known->takes_argument) {
                apply(options_, *known, written, std::nullopt);
                continue;
            }
            std::optional<std::string> argument =
                at + 1 < word.size() ? std::optional(word.substr(at + 1)) : next_argument(written);
            if (argument) {
                apply(options_, *known, written, argument);
            }
            return;
        }
    }

    const ShellCommand& command_;
    std::size_t next_ = 1;
    CurlOptions options_;
};

}  // namespace

CurlOptions read_curl_options(const ShellCommand& command) {
    return OptionReader(command).run();
}

bool is_curl_command(const ShellCommand& command) {
    // front() on an empty command would be undefined behaviour.
    if (command.empty()) {
        return false;
    }
    const std::string_view first = command.front();
    // Accepts both separators, so "/usr/bin/curl" and "C:\tools\curl.exe" are cut down to their
    // last part.
    const auto slash = first.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? first : first.substr(slash + 1);
    return name == "curl" || equals_ignoring_ascii_case(name, "curl.exe");
}

}  // namespace quorvel
