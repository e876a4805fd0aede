// Developer tool: renders the main screens offscreen to PNG files so their look can be checked
// by eye. Not part of the program.
//
// Usage: quorvel_render_screens OUTPUT_FOLDER

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "history_window/history_window_markup.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "screen_parts/dialog_markup.h"
#include "screen_parts/markup_loader.h"
#include "screen_parts/markup_text.h"
#include "ui/request_page_markup.h"
#include "ui/response_templates.h"
#include "ui/row_markup.h"
#include "ui/window_markup.h"

namespace {

using namespace quorvel;
namespace pt = platform::testing;

// Builds each screen from the program's own markup, fills it with fixed sample data and saves it
// as a PNG, without sending a request. main_window assembles the shell, add_row and show_response
// fill it, and render writes the picture. Fallible interface steps go through must, which throws
// Failed, and main turns that into a message and exit code 1. Since only markup is loaded, page
// switches, labels and counts are set by hand and have to agree with each other. The theme is
// changed after the light pictures, so the order in main matters.
constexpr std::string_view sample_body = R"({
  "args": {
    "page": "2"
  },
  "headers": {
    "Accept": "application/json",
    "Host": "httpbin.org",
    "User-Agent": "Quorvel/1.0.0"
  },
  "origin": "203.0.113.7",
  "url": "https://httpbin.org/get?page=2"
})";

constexpr std::string_view sample_head =
    "HTTP/1.1 200 OK\n\nContent-Type: application/json\nContent-Length: 1536\n"
    "Server: gunicorn/19.9.0\nAccess-Control-Allow-Origin: *\n";

// Stops at the first failure with its message, so a broken screen is never silently skipped.
struct Failed {
    // Keeps the code of the original error; the message gets the name of the failed step in front.
    Error error;
};

// Unwraps a result or throws. It takes the result by value so the content can be moved out to the
// caller. With what set to "window" and an error "bad markup", the message becomes "window: bad
// markup".
template <class T>
T must(Result<T> result, std::string_view what) {
    if (!result)
        throw Failed{{result.error().code, std::string(what) + ": " + result.error().message}};
    return std::move(*result);
}

// The overload for calls that return no value, such as property setters. The two are often nested:
// the inner must fetches an element and the outer one checks the setter called on it.
void must(Status status, std::string_view what) {
    if (!status)
        throw Failed{{status.error().code, std::string(what) + ": " + status.error().message}};
}

// The element name doubles as the error text, so a name that was changed in the markup is reported
// directly. T has to be written by the caller and must fit the element's real type.
template <class T>
T find(const platform::DependencyObject& root, std::string_view name) {
    return must(root.FindNameAs<T>(name), name);
}

// Loads one key/value row, fills it and appends it to the list called list_name inside page. The
// list must already be part of the page's markup.
void add_row(const platform::Grid& page, std::string_view list_name, const RowKind& kind,
             std::string_view key, std::string_view value, bool enabled) {
    const auto row = must(load_markup<platform::Grid>(key_value_row_markup(kind)), "row");
    const auto key_element = must(row.FindName("Key"), "Key");
    // The row kind decides which control holds the key, a suggestion box or a plain text box. The
    // Text setter belongs to each type separately, so the element is fetched untyped first and
    // then cast.
    if (key_element.Is<platform::AutoSuggestBox>()) {
        must(must(key_element.As<platform::AutoSuggestBox>(), "Key").Text(key), "key text");
    } else {
        must(must(key_element.As<platform::TextBox>(), "Key").Text(key), "key text");
    }
    must(find<platform::TextBox>(row, "Value").Text(value), "value text");
    must(find<platform::CheckBox>(row, "Enabled").IsChecked(enabled), "enabled");
    must(find<platform::StackPanel>(page, list_name).Children().Append(row), "append row");
}

// Accepts markup for any kind of element, so the colored badge and the plain secondary texts can
// share the same host. Elements appear in the order of the calls.
void append_status(const platform::StackPanel& host, std::string_view markup) {
    must(host.Children().Append(must(load_markup<platform::UIElement>(markup), "status")),
         "append status");
}

// Puts a page into the state after a successful request: badge, time and size, then body and
// headers.
void show_response(const platform::Grid& page) {
    const auto host = find<platform::StackPanel>(page, "StatusHost");
    // The template values are filled in by position: namespaces, background brush, text,
    // foreground brush. The text ends up inside markup, so it is escaped first.
    append_status(host,
                  fill_template(status_badge_template,
                                {namespace_attributes, "SystemFillColorSuccessBackgroundBrush",
                                 escape_xml("200 OK"), "SystemFillColorSuccessBrush"}));
    for (const auto text : {"154 ms", "1.5 KB"}) {
        append_status(
            host, fill_template(secondary_text_template, {namespace_attributes, escape_xml(text)}));
    }
    // Hiding the placeholder and showing the body are two separate steps; doing just one would
    // leave both or neither on screen.
    must(find<platform::UIElement>(page, "ResponsePlaceholder")
             .Visibility(platform::Visibility::Collapsed),
         "placeholder");
    const auto body = find<platform::TextBox>(page, "ResponseBody");
    must(body.Text(sample_body), "body");
    must(body.Visibility(platform::Visibility::Visible), "body visibility");
    must(find<platform::TextBox>(page, "ResponseHeaders").Text(sample_head), "head");
}

// The main window with one request tab, as a user sees it after a send.
struct MainWindow {
    // Created by the initializer, so declaring a MainWindow already makes a window. Callers close
    // it themselves when the picture is done.
    platform::Window window = platform::Window::Create();
    // Unset until main_window loads it. Kept apart from the window so callers can look up the
    // names of the request page directly.
    platform::Grid page;
};

// Assembles window, tab and request page from their separate markup pieces and enters url. Names
// are looked up in the piece that defines them: "Tabs" in the root, "HeaderTitle" in the header,
// "UrlBox" in the page.
MainWindow main_window(std::string_view url) {
    MainWindow main;
    const auto root = must(load_markup<platform::Grid>(main_window_markup()), "window");
    must(main.window.Title("Quorvel"), "title");
    must(main.window.Content(root), "content");
    const auto header = must(load_markup<platform::UIElement>(tab_header_markup()), "header");
    main.page = must(load_markup<platform::Grid>(request_page_markup()), "page");
    const auto menu = must(load_markup<platform::MenuFlyout>(tab_menu_markup()), "menu");
    const auto item = platform::TabViewItem::Create();
    must(item.Header(header), "tab header");
    must(item.Content(main.page), "tab content");
    // Stretching in both directions lets the page fill the tab rather than shrink to the size of
    // its content.
    must(item.HorizontalContentAlignment(platform::HorizontalAlignment::Stretch), "alignment");
    must(item.VerticalContentAlignment(platform::VerticalAlignment::Stretch), "alignment");
    must(item.ContextFlyout(menu), "tab menu");
    must(find<platform::TabView>(root, "Tabs").TabItems().Append(item), "append tab");
    must(find<platform::TextBlock>(header, "HeaderMethod").Text("GET"), "header method");
    must(find<platform::TextBlock>(header, "HeaderTitle")
             .Text(url.empty() ? "New request" : url.substr(url.find("//") + 2)),
         "header title");
    must(find<platform::TextBox>(main.page, "UrlBox").Text(url), "url");
    return main;
}

// Prints the path only after the file was written, so standard output lists the finished pictures.
// The folder is expected to exist; size is the size of the picture in this call, whatever the
// window's own size.
void render(const platform::DependencyObject& target, const std::filesystem::path& folder,
            std::string_view name, platform::SizeInt32 size) {
    const auto path = (folder / name).string();
    must(pt::render_png(target, path, size), path);
    std::printf("%s\n", path.c_str());
}

// Each block builds a fresh window and closes it, so no rows, texts or selected tabs carry over
// from one picture to the next.
void render_request_pages(const std::filesystem::path& folder) {
    {
        auto main = main_window("https://httpbin.org/get?page=2");
        add_row(main.page, "ParamsList", params_row, "page", "2", true);
        // The false leaves this row unchecked, so the picture shows an enabled and a disabled
        // parameter side by side.
        add_row(main.page, "ParamsList", params_row, "debug", "true", false);
        add_row(main.page, "ParamsList", params_row, "", "", true);
        show_response(main.page);
        render(main.window, folder, "request-page.png", {1200, 900});
        must(main.window.Close(), "close");
    }
    {
        // An empty URL gives the tab title "New request". show_response isn't called, so the
        // response side stays as the markup defines it.
        auto main = main_window("");
        add_row(main.page, "HeadersList", headers_row, "Accept", "application/json", true);
        add_row(main.page, "HeadersList", headers_row, "", "", true);
        // Three settings describe one tab: the old panel is hidden, the new one shown and the
        // selector item marked. Items count from zero, and 1 goes with HeadersPage. Changing one
        // without the others would give a picture the program never shows.
        must(find<platform::UIElement>(main.page, "ParamsPage")
                 .Visibility(platform::Visibility::Collapsed),
             "");
        must(find<platform::UIElement>(main.page, "HeadersPage")
                 .Visibility(platform::Visibility::Visible),
             "");
        must(must(find<platform::SelectorBar>(main.page, "RequestTabs").Items().GetAt(1), "item")
                 .IsSelected(true),
             "select headers");
        render(main.window, folder, "request-page-new-headers.png", {1200, 900});
        must(main.window.Close(), "close");
    }
    {
        auto main = main_window("https://httpbin.org/post");
        must(find<platform::UIElement>(main.page, "ParamsPage")
                 .Visibility(platform::Visibility::Collapsed),
             "");
        must(find<platform::UIElement>(main.page, "BodyPage")
                 .Visibility(platform::Visibility::Visible),
             "");
        // Item 2 belongs to BodyPage, made visible just above.
        must(must(find<platform::SelectorBar>(main.page, "RequestTabs").Items().GetAt(2), "item")
                 .IsSelected(true),
             "select body");
        must(find<platform::TextBox>(main.page, "BodyBox").Text("{\n  \"name\": \"value\"\n}"), "");
        const auto host = find<platform::StackPanel>(main.page, "StatusHost");
        // A failed request gets a single badge, with no time or size. The text "Error" is fixed
        // and has no characters that need escaping.
        append_status(host,
                      fill_template(status_badge_template,
                                    {namespace_attributes, "SystemFillColorCriticalBackgroundBrush",
                                     "Error", "SystemFillColorCriticalBrush"}));
        must(find<platform::UIElement>(main.page, "ResponsePlaceholder")
                 .Visibility(platform::Visibility::Collapsed),
             "");
        // The error message goes into the same box that otherwise holds the response body, so that
        // box has to be made visible here as well.
        const auto body = find<platform::TextBox>(main.page, "ResponseBody");
        must(body.Text("Could not send request:\n\nconnection failed"), "");
        must(body.Visibility(platform::Visibility::Visible), "");
        render(main.window, folder, "request-page-body-error.png", {1200, 900});
        must(main.window.Close(), "close");
    }
    {
        auto main = main_window("https://api.example.com/v1/users");
        must(find<platform::UIElement>(main.page, "ParamsPage")
                 .Visibility(platform::Visibility::Collapsed),
             "");
        must(find<platform::UIElement>(main.page, "AuthPage")
                 .Visibility(platform::Visibility::Visible),
             "");
        // The panel for no authentication gives way to the API key panel, which must match the
        // entry picked in AuthTypeBox below.
        must(find<platform::UIElement>(main.page, "AuthNone")
                 .Visibility(platform::Visibility::Collapsed),
             "");
        must(find<platform::UIElement>(main.page, "ApiKeyPanel")
                 .Visibility(platform::Visibility::Visible),
             "");
        // Counted from zero, so 3 is the fourth entry.
        must(find<platform::ComboBox>(main.page, "AuthTypeBox").SelectedIndex(3), "");
        must(must(find<platform::SelectorBar>(main.page, "RequestTabs").Items().GetAt(4), "item")
                 .IsSelected(true),
             "select auth");
        must(find<platform::TextBox>(main.page, "ApiKeyNameBox").Text("X-API-Key"), "");
        render(main.window, folder, "request-page-auth.png", {1200, 900});
        must(main.window.Close(), "close");
    }
}

struct SampleRow {
    // Views into string literals, which live for the whole run. The brushes are resource names
    // chosen by hand for each row, not derived from the badge.
    std::string_view method, url, detail, badge, background, foreground, time;
};

// Takes two pictures with one window: first the history, then the same list emptied and refilled
// as favorites.
void render_history_window(const std::filesystem::path& folder) {
    // The rows cover the different badge colors: success for 200 and 201, attention for 301,
    // caution for 404, critical for 500 and for a request that failed. One URL is too long for its
    // line, to show how the row handles that.
    const SampleRow rows[] = {
        {"GET", "https://httpbin.org/get?page=2", "1 param · 2 headers · 154 ms", "200",
         "SystemFillColorSuccessBackgroundBrush", "SystemFillColorSuccessBrush",
         "2024-03-05 14:07:09"},
        {"POST", "https://api.example.com/v1/orders", "3 headers · JSON body · 1.23 s", "201",
         "SystemFillColorSuccessBackgroundBrush", "SystemFillColorSuccessBrush",
         "2024-03-05 14:05:51"},
        {"GET", "http://localhost:8080/old-path", "No params, headers or body", "301",
         "SystemFillColorAttentionBackgroundBrush", "SystemFillColorAttentionBrush",
         "2024-03-05 13:58:02"},
        {"DELETE", "https://api.example.com/v1/users/42", "1 header · 87 ms", "404",
         "SystemFillColorCautionBackgroundBrush", "SystemFillColorCautionBrush",
         "2024-03-05 13:40:17"},
        {"PATCH", "https://billing.example.net/v2/invoices/77", "2 headers · JSON body · 412 ms",
         "500", "SystemFillColorCriticalBackgroundBrush", "SystemFillColorCriticalBrush",
         "2024-03-04 18:22:45"},
        {"GET",
         "https://staging.example.org/v3/"
         "search?q=a%20very%20long%20query%20that%20will%20not%20fit",
         "host not found", "Error", "SystemFillColorCriticalBackgroundBrush",
         "SystemFillColorCriticalBrush", "2024-03-04 09:01:33"},
        {"OPTIONS", "(no URL)", "No params, headers or body", "\xE2\x80\x94",
         "SystemFillColorCriticalBackgroundBrush", "SystemFillColorCriticalBrush",
         "2024-03-03 21:12:00"},
    };
    auto window = platform::Window::Create();
    must(window.Title("History and favorites"), "title");
    const auto root = must(load_markup<platform::Grid>(history_window_markup()), "history window");
    must(window.Content(root), "content");
    const auto list = find<platform::ListView>(root, "HistoryList");
    for (const auto& row : rows) {
        // Filled by position, in the order of HistoryRowTexts rather than SampleRow: the URL is
        // passed twice, around the method, and the background comes before the badge. All fields
        // are text, so a swapped pair would compile and only show in the picture.
        const HistoryRowTexts texts{row.url,        row.method, row.url,        row.detail,
                                    row.background, row.badge,  row.foreground, row.time};
        must(list.Items().Append(
                 must(load_markup<platform::UIElement>(history_row_markup(texts)), "row")),
             "append row");
    }
    // Comes after the loop because index 0 needs a row to select.
    must(list.SelectedIndex(0), "select");
    must(find<platform::TextBox>(root, "SearchBox")
             .PlaceholderText("Search by method, URL, status, parameter, header, cookie or body"),
         "placeholder");
    // The count is plain text and has to be kept equal to the number of entries in rows, now 7.
    must(
        find<platform::TextBlock>(root, "Summary").Text("7 requests. Double-click one to load it."),
        "summary");
    render(window, folder, "history-window.png", {960, 680});

    // Without this the favorite would be appended below the seven history rows.
    must(list.Items().Clear(), "clear");
    // The name holds quotes, an ampersand and angle brackets on purpose and is passed unescaped.
    // favorite_row_markup has to escape it, or the markup would not load.
    const FavoriteRowTexts favorite{"https://httpbin.org/get", "GET", "Echo \"hello\" & <world>",
                                    "https://httpbin.org/get · 1 header", "2024-03-05 14:07:09"};
    must(list.Items().Append(
             must(load_markup<platform::UIElement>(favorite_row_markup(favorite)), "favorite")),
         "append favorite");
    // Item 1 is the favorites page. Selecting it doesn't replace the list content here, so the
    // label and summary are changed separately below.
    must(must(find<platform::SelectorBar>(root, "Pages").Items().GetAt(1), "item").IsSelected(true),
         "page");
    must(find<platform::TextBlock>(root, "ActionLabel").Text("Delete favorite"), "label");
    must(
        find<platform::TextBlock>(root, "Summary").Text("1 favorite. Double-click one to load it."),
        "summary");
    render(window, folder, "history-window-favorites.png", {960, 680});
    must(window.Close(), "close");
}

// Shows one dialog over a main window and saves both together. body_name picks the element that
// receives text: "Input" is a text box, "Message" a text block, and an empty name leaves the
// markup as it is.
void render_dialog(const std::filesystem::path& folder, std::string_view name,
                   const std::string& markup, std::string_view body_name, std::string_view text) {
    auto main = main_window("https://httpbin.org/get");
    // Unlike the other screens, the window is really sized and activated, because the dialog needs
    // a live window to open in.
    must(main.window.AppWindow().Resize({1200, 900}), "resize");
    must(main.window.Activate(), "activate");
    pt::process_events();
    const auto dialog = must(load_markup<platform::ContentDialog>(markup), name);
    // A ContentDialog must be tied to the XamlRoot of a window before it is shown. The root is
    // read after the events above were processed, when the window's content has been loaded.
    must(dialog.XamlRoot(must(main.window.XamlRoot(), "root")), "xaml root");
    if (body_name == "Input")
        must(find<platform::TextBox>(dialog, body_name).Text(text), "input");
    if (body_name == "Message")
        must(find<platform::TextBlock>(dialog, body_name).Text(text), "message");
    // Only the dialog with an input field has an error line, so the sample error is shown just
    // there.
    if (body_name == "Input") {
        const auto error = find<platform::TextBlock>(dialog, "DialogError");
        must(error.Text("The favorites file is damaged: expected a JSON array at line 1 column 1"),
             "");
        must(error.Visibility(platform::Visibility::Visible), "");
    }
    // Returns without waiting for the dialog to be closed, which would never happen here. The
    // events processed next let it appear before the picture is taken.
    must(dialog.ShowAsync(), "show");
    pt::process_events();
    // Renders the window, not the dialog, so the picture includes the page behind it.
    render(main.window, folder, name, {1200, 900});
    must(main.window.Close(), "close");
}

// One dialog for each case of render_dialog: a text input, a message, and a body that needs no
// text.
void render_dialogs(const std::filesystem::path& folder) {
    render_dialog(folder, "dialog-save-favorite.png",
                  dialog_markup("Save to favorites", "Save", name_prompt_body), "Input",
                  "GET https://httpbin.org/get");
    render_dialog(folder, "dialog-clear-history.png",
                  dialog_markup("Clear history", "Clear history", confirmation_body), "Message",
                  "Delete 12 requests from the history? Favorites are kept. This can't be undone.");
    // With an empty body name and text, none of the conditions in render_dialog apply.
    render_dialog(folder, "dialog-about.png", about_dialog_markup("https://quorvel.example/"), "",
                  "");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // An existing folder is no error. The overload with an error code is used because the handler
    // below catches only Failed, not filesystem exceptions.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    // Has to come before the first window or element is created.
    pt::ensure_test_application();
    try {
        render_request_pages(folder);
        render_history_window(folder);
        render_dialogs(folder);
        // Affects what is built from here on, so the light pictures have to be finished by now.
        platform::use_theme(platform::Theme::Dark);
        auto main = main_window("https://httpbin.org/get?page=2");
        add_row(main.page, "ParamsList", params_row, "page", "2", true);
        show_response(main.page);
        render(main.window, folder, "request-page-dark.png", {1200, 900});
        must(main.window.Close(), "close");
        std::filesystem::create_directories(folder / "dark", ec);
        // The function uses fixed file names, so the dark pictures go to a subfolder; in the same
        // folder they would overwrite the light history-window.png and
        // history-window-favorites.png.
        render_history_window(folder / "dark");
    } catch (const Failed& failed) {
        // The first failure ends the run, but pictures already written stay in the folder.
        std::fprintf(stderr, "%s\n", display_text(failed.error).c_str());
        return 1;
    }
    return 0;
}
