/*
 * Builds, fills and reads the rows that stand for the parts of a multipart form. A row is made
 * from markup, filled from a record if there is one, wired to its three buttons and only then
 * added to the list. The handlers keep no row index or record: they start from the button that was
 * clicked and find the other controls of its row by name. Reading goes the other way, from each
 * child of the list through its controls to a FormPart. Errors inside handlers have no caller to
 * go to and are written as error lines.
 */
#include "ui/form_part_rows.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "common/unicode_text.h"
#include "screen_parts/error_lines.h"
#include "screen_parts/markup_loader.h"
#include "screen_parts/response_format.h"
#include "ui/body_upload_markup.h"

namespace quorvel {

namespace {

// Handles to one row's controls, found anew for each use instead of being stored with the row.
struct PartControls {
    platform::CheckBox enabled;
    platform::TextBox name;
    platform::TextBox value;
    platform::TextBox file;
    platform::TextBlock size;
    platform::TextBox type;
};

// The controls of the row that `in_row` belongs to (the names of one row form one scope).
Result<PartControls> controls_of(const platform::UIElement& in_row) {
    PartControls controls;
    Status found;
    // The first name that is missing sets `found`, and the calls after it do nothing, so the error
    // returned is the first one.
    const auto find = [&]<class T>(std::string_view name, T& out) {
        if (!found) {
            return;
        }
        if (auto element = in_row.FindNameAs<T>(name)) {
            out = *element;
        } else {
            found = std::unexpected(element.error());
        }
    };
    find("Enabled", controls.enabled);
    find("Key", controls.name);
    find("Value", controls.value);
    find("File", controls.file);
    find("FileSize", controls.size);
    find("PartType", controls.type);
    if (!found) {
        return std::unexpected(found.error());
    }
    return controls;
}

// The row shows the file and its size; the value box is off while a file is chosen.
Status show_file(const PartControls& controls, const std::string& path) {
    Status step = controls.file.Text(path);
    // An empty path is how a file is cleared: the size goes blank and the value box is on again. A
    // path that cannot be read still turns the value box off and shows the failure text as its
    // size.
    if (step) {
        step =
            controls.size.Text(path.empty() ? std::string() : file_size_text(file_size_now(path)));
    }
    if (step) {
        step = controls.value.IsEnabled(path.empty());
    }
    return step;
}

void write_row_error(const Error& error) {
    write_error_line("multipart form: ", error);
}

Status fill_part(const PartControls& controls, const FormPart& record) {
    Status step = controls.name.Text(record.name);
    if (step) {
        step = controls.value.Text(record.value);
    }
    if (step) {
        step = controls.type.Text(record.content_type);
    }
    if (step) {
        step = controls.enabled.IsChecked(record.enabled);
    }
    // Comes after the value is set, and decides from the record's file whether the value box stays
    // on.
    if (step) {
        step = show_file(controls, record.file);
    }
    return step;
}

void choose_file(const platform::UIElement& button) {
    Status shown = platform::show_open_file_dialog(
        button, "Choose a file for the part", [button](const std::string& path) {
            // The row may have been removed while the dialog was open; there is then nothing to
            // show the path in.
            if (!button.IsAlive()) {
                return;
            }
            auto controls = controls_of(button);
            Status step =
                controls ? show_file(*controls, path) : Status(std::unexpected(controls.error()));
            if (!step) {
                write_row_error(step.error());
            }
        });
    if (!shown) {
        write_row_error(shown.error());
    }
}

// Finds the row by comparing Remove buttons, since positions shift as rows are added and removed.
// A child without such a button is passed over. A list or button that is already gone counts as
// done.
Status remove_part_row(const platform::StackPanel& list, const platform::UIElement& button) {
    if (!list.IsAlive() || !button.IsAlive()) {
        return {};
    }
    const auto children = list.Children();
    auto size = children.Size();
    if (!size) {
        return std::unexpected(size.error());
    }
    for (std::uint32_t i = 0; i < *size; ++i) {
        auto child = children.GetAt(i);
        if (!child) {
            return std::unexpected(child.error());
        }
        auto remove = child->FindName("Remove");
        if (remove && *remove == button) {
            // Returning here matters: after the removal `*size` is one too many for the loop.
            return children.RemoveAt(i);
        }
    }
    return {};
}

template <class Handler>
Status wire_click(const platform::Grid& row, std::string_view name, Handler handler) {
    auto button = row.FindNameAs<platform::Button>(name);
    if (!button) {
        return std::unexpected(button.error());
    }
    return button->Click(std::move(handler));
}

}  // namespace

std::string file_size_text(std::optional<std::uint64_t> size) {
    return size ? format_size(*size) : std::string("cannot read the file");
}

std::optional<std::uint64_t> file_size_now(const std::string& path) {
    std::error_code failed;
    // The error_code overloads report failure without throwing. Directories and missing paths stop
    // here, and the check of `failed` below covers a file that vanishes between the two calls.
    if (!std::filesystem::is_regular_file(path, failed)) {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    if (failed) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size);
}

Status add_part_row(const platform::StackPanel& list, const std::optional<FormPart>& record) {
    auto row = load_markup<platform::Grid>(part_row_markup());
    if (!row) {
        return std::unexpected(row.error());
    }
    // Filling comes before the append, so a record that fails leaves the list as it was.
    if (record) {
        auto controls = controls_of(*row);
        if (!controls) {
            return std::unexpected(controls.error());
        }
        if (Status filled = fill_part(*controls, *record); !filled) {
            return filled;
        }
    }
    Status wired = wire_click(*row, "ChooseFile",
                              [](const platform::UIElement& sender) { choose_file(sender); });
    if (wired) {
        wired = wire_click(*row, "ClearFile", [](const platform::UIElement& sender) {
            auto controls = controls_of(sender);
            Status cleared = controls ? show_file(*controls, std::string())
                                      : Status(std::unexpected(controls.error()));
            if (!cleared) {
                write_row_error(cleared.error());
            }
        });
    }
    if (wired) {
        // This handler needs the list too, because the row is taken out of it.
        wired = wire_click(*row, "Remove", [list](const platform::UIElement& sender) {
            if (Status removed = remove_part_row(list, sender); !removed) {
                write_row_error(removed.error());
            }
        });
    }
    if (!wired) {
        return wired;
    }
    return list.Children().Append(*row);
}

Status fill_part_rows(const platform::StackPanel& list, std::span<const FormPart> records) {
    if (Status cleared = list.Children().Clear(); !cleared) {
        return cleared;
    }
    if (records.empty()) {
        return add_part_row(list, std::nullopt);
    }
    for (const FormPart& record : records) {
        if (Status added = add_part_row(list, record); !added) {
            return added;
        }
    }
    return {};
}

Result<std::vector<FormPart>> read_part_rows(const platform::StackPanel& list) {
    const auto children = list.Children();
    auto size = children.Size();
    if (!size) {
        return std::unexpected(size.error());
    }
    std::vector<FormPart> parts;
    for (std::uint32_t i = 0; i < *size; ++i) {
        auto child = children.GetAt(i);
        if (!child) {
            return std::unexpected(child.error());
        }
        auto controls = controls_of(*child);
        if (!controls) {
            return std::unexpected(controls.error());
        }
        auto name = controls->name.Text();
        auto value = controls->value.Text();
        auto file = controls->file.Text();
        auto type = controls->type.Text();
        auto enabled = controls->enabled.IsChecked();
        // All five reads are checked before one of them is used, and the first failure in this
        // order is returned.
        for (const Status& read : {name ? Status() : std::unexpected(name.error()),
                                   value ? Status() : std::unexpected(value.error()),
                                   file ? Status() : std::unexpected(file.error()),
                                   type ? Status() : std::unexpected(type.error()),
                                   enabled ? Status() : std::unexpected(enabled.error())}) {
            if (!read) {
                return std::unexpected(read.error());
            }
        }
        FormPart part;
        part.name = trim_white_space(*name);
        // Moved before the value and size are worked out, so the lines below must ask `part.file`,
        // not `file`.
        part.file = std::move(*file);
        // A file part sends the file: a value typed before the file was chosen is not kept.
        part.value = part.file.empty() ? std::move(*value) : std::string();
        part.file_size = part.file.empty() ? std::nullopt : file_size_now(part.file);
        part.content_type = trim_white_space(*type);
        part.enabled = *enabled;
        // A value of only spaces keeps its row, as the value is not trimmed, while a row with
        // nothing but a content type is dropped. Disabled rows are kept with `enabled` false.
        if (part.name.empty() && part.value.empty() && part.file.empty()) {
            continue;
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

}  // namespace quorvel
