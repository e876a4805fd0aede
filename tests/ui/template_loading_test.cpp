/*
 * Loads the markup of the application's screens, rows, menus and dialogs through load_markup and
 * inspects the objects that come back. The checks come in two groups: a table-driven suite that
 * tests the root kind and named elements of a list of templates, and single tests that look at
 * texts, starting state, menu contents and errors. The table stores the type to ask for as a
 * LoadAs value, and load_as turns it into the matching load_markup call. Texts from hostile_text
 * run through many of the cases to show that escaping survives the trip through the parser. Both
 * fixtures set up the test application once, before any of their tests loads markup.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "markup_test_support.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "screen_parts/dialog_markup.h"
#include "screen_parts/markup_loader.h"
#include "screen_parts/markup_text.h"
#include "ui/request_page_markup.h"
#include "ui/response_templates.h"
#include "ui/row_markup.h"
#include "ui/window_markup.h"

namespace quorvel {
namespace {

using platform::ElementKind;
using testing::hostile_text;
using testing::NamedKind;

// The kind each screen asks load_markup for.
enum class LoadAs { Grid, UIElement, MenuFlyout, ContentDialog };

// load_markup takes its target as a template argument, which a table row can't carry, so the
// switch picks the instantiation at run time. The common result type is DependencyObject rather
// than UIElement because a MenuFlyout is not a UIElement, as RootOfAnotherKindIsRefused shows.
Result<platform::DependencyObject> load_as(LoadAs kind, std::string_view text) {
    // Each load_markup call returns a Result of a different type, so the lambda rewraps it: an
    // error is passed on unchanged, and a loaded object converts to DependencyObject in the
    // return.
    const auto up = [](auto loaded) -> Result<platform::DependencyObject> {
        if (!loaded)
            return std::unexpected(loaded.error());
        return *loaded;
    };
    switch (kind) {
        case LoadAs::Grid:
            return up(load_markup<platform::Grid>(text));
        case LoadAs::UIElement:
            return up(load_markup<platform::UIElement>(text));
        case LoadAs::MenuFlyout:
            return up(load_markup<platform::MenuFlyout>(text));
        case LoadAs::ContentDialog:
            return up(load_markup<platform::ContentDialog>(text));
    }
    // Reached only for a value outside the four enumerators. The switch has no default, so
    // compilers that check enum switches can point out a newly added LoadAs value that isn't
    // handled.
    return std::unexpected(make_error("unknown kind"));
}

// load_as is the type requested from the loader, while root_kind is the concrete kind the root
// must report. They can differ: TabHeader is requested as a UIElement and must turn out to be a
// StackPanel.
struct TemplateCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters, digits and underscores, as GoogleTest requires.
    std::string name;
    std::string markup;
    LoadAs load_as;
    ElementKind root_kind;
    std::vector<NamedKind> names;
};

// Shows the case by its name in test names and failure messages.
void PrintTo(const TemplateCase& c, std::ostream* out) {
    *out << c.name;
}

// Only the text goes through escape_xml. namespace_attributes is markup itself and has to reach
// the tag as it stands, and the two brush names are plain identifiers.
std::string badge() {
    return fill_template(status_badge_template,
                         {namespace_attributes, "SystemFillColorSuccessBackgroundBrush",
                          escape_xml(hostile_text), "SystemFillColorSuccessBrush"});
}

// The escape_xml call is what makes this load: the UnescapedHostileText case fills the same
// template with the raw text and expects a parse error.
std::string secondary_text() {
    return fill_template(secondary_text_template, {namespace_attributes, escape_xml(hostile_text)});
}

// The rows differ only in their Key box, a TextBox for params and cookies and an AutoSuggestBox
// for headers, so that kind is the one parameter.
const std::vector<NamedKind> row_names(ElementKind key_kind) {
    return {{"Enabled", ElementKind::CheckBox},
            {"Key", key_kind},
            {"Value", ElementKind::TextBox},
            {"Remove", ElementKind::Button}};
}

// GoogleTest evaluates this table while it registers the tests, before SetUpTestSuite has run. The
// entries may therefore build strings but must not load markup or otherwise depend on the test
// application.
std::vector<TemplateCase> template_cases() {
    const std::vector<NamedKind> dialog_names = {{"DialogError", ElementKind::TextBlock}};
    // Both dialogs made by dialog_markup share DialogError, so each list starts as a copy of
    // dialog_names and then adds the element of its own body.
    auto prompt_names = dialog_names;
    prompt_names.push_back({"Input", ElementKind::TextBox});
    auto confirmation_names = dialog_names;
    confirmation_names.push_back({"Message", ElementKind::TextBlock});
    // Dialog builders are given hostile_text raw, unlike fill_template, whose callers escape
    // first. Escaping it here as well would make the entities themselves show up as text.
    return {
        {"RequestPage",
         request_page_markup(),
         LoadAs::Grid,
         ElementKind::Grid,
         {{"MethodBox", ElementKind::ComboBox},
          {"UrlBox", ElementKind::TextBox},
          {"SendButton", ElementKind::Button},
          {"FavoriteButton", ElementKind::Button},
          {"HistoryButton", ElementKind::Button},
          {"RequestTabs", ElementKind::SelectorBar},
          {"ParamsPage", ElementKind::Grid},
          {"HeadersPage", ElementKind::Grid},
          {"CookiesPage", ElementKind::Grid},
          {"BodyPage", ElementKind::Grid},
          {"AuthPage", ElementKind::ScrollViewer},
          {"ParamsList", ElementKind::StackPanel},
          {"HeadersList", ElementKind::StackPanel},
          {"CookiesList", ElementKind::StackPanel},
          {"AddParam", ElementKind::Button},
          {"AddHeader", ElementKind::Button},
          {"AddCookie", ElementKind::Button},
          {"BodyTypeBox", ElementKind::ComboBox},
          {"BodyBox", ElementKind::TextBox},
          {"AuthTypeBox", ElementKind::ComboBox},
          {"AuthNone", ElementKind::TextBlock},
          {"BasicPanel", ElementKind::StackPanel},
          {"BearerPanel", ElementKind::StackPanel},
          {"ApiKeyPanel", ElementKind::StackPanel},
          {"BasicUsernameBox", ElementKind::TextBox},
          {"BasicPasswordBox", ElementKind::PasswordBox},
          {"BearerTokenBox", ElementKind::TextBox},
          {"ApiKeyNameBox", ElementKind::TextBox},
          {"ApiKeyValueBox", ElementKind::TextBox},
          {"ApiKeyInHeader", ElementKind::RadioButton},
          {"ApiKeyInQuery", ElementKind::RadioButton},
          {"ResponseTabs", ElementKind::SelectorBar},
          {"Busy", ElementKind::ProgressRing},
          {"StatusHost", ElementKind::StackPanel},
          {"ResponsePlaceholder", ElementKind::TextBlock},
          {"ResponseBody", ElementKind::TextBox},
          {"ResponseHeaders", ElementKind::TextBox}}},
        {"TabHeader",
         tab_header_markup(),
         LoadAs::UIElement,
         ElementKind::StackPanel,
         {{"HeaderMethod", ElementKind::TextBlock}, {"HeaderTitle", ElementKind::TextBlock}}},
        {"TabMenu", tab_menu_markup(), LoadAs::MenuFlyout, ElementKind::MenuFlyout, {}},
        {"ParamsRow", key_value_row_markup(params_row), LoadAs::Grid, ElementKind::Grid,
         row_names(ElementKind::TextBox)},
        {"HeadersRow", key_value_row_markup(headers_row), LoadAs::Grid, ElementKind::Grid,
         row_names(ElementKind::AutoSuggestBox)},
        {"CookiesRow", key_value_row_markup(cookies_row), LoadAs::Grid, ElementKind::Grid,
         row_names(ElementKind::TextBox)},
        {"StatusBadge", badge(), LoadAs::UIElement, ElementKind::Border, {}},
        {"SecondaryText", secondary_text(), LoadAs::UIElement, ElementKind::TextBlock, {}},
        {"MainWindow",
         main_window_markup(),
         LoadAs::Grid,
         ElementKind::Grid,
         {{"Tabs", ElementKind::TabView}, {"MainMenu", ElementKind::MenuBar}}},
        {"NamePrompt", dialog_markup(hostile_text, hostile_text, name_prompt_body),
         LoadAs::ContentDialog, ElementKind::ContentDialog, prompt_names},
        {"Confirmation", dialog_markup(hostile_text, hostile_text, confirmation_body),
         LoadAs::ContentDialog, ElementKind::ContentDialog, confirmation_names},
        {"About",
         about_dialog_markup(hostile_text),
         LoadAs::ContentDialog,
         ElementKind::ContentDialog,
         {{"Website", ElementKind::HyperlinkButton}}},
    };
}

class TemplateLoading : public ::testing::TestWithParam<TemplateCase> {
  protected:
    // Runs once, before the first test of the suite. TemplateContent makes the same call, so
    // either suite can be run alone with a test filter.
    static void SetUpTestSuite() { platform::testing::ensure_test_application(); }
};

// Runs once per entry of template_cases. The assertions stop the test at a failed load or an
// unreadable kind, because the lines after them dereference those results.
TEST_P(TemplateLoading, LoadsAsItsKindWithEveryNamedElement) {
    const auto& c = GetParam();
    const auto root = load_as(c.load_as, c.markup);
    ASSERT_TRUE(root) << root.error().message;
    const auto kind = root->Kind();
    ASSERT_TRUE(kind);
    // Comparing the names instead of the enumerators makes a failure print readable kinds.
    EXPECT_EQ(platform::kind_name(*kind), platform::kind_name(c.root_kind));
    testing::expect_named_elements(*root, c.names);
}

// The lambda replaces GoogleTest's numeric suffixes with the case names, giving for example
// Screens/TemplateLoading.LoadsAsItsKindWithEveryNamedElement/TabMenu.
INSTANTIATE_TEST_SUITE_P(Screens, TemplateLoading, ::testing::ValuesIn(template_cases()),
                         [](const auto& test_info) { return test_info.param.name; });

class TemplateContent : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { platform::testing::ensure_test_application(); }
};

// Loading without an error doesn't prove that a text was escaped correctly, so this reads the
// texts back from the loaded objects and compares them with the unescaped original.
TEST_F(TemplateContent, HostileTextComesBackUnchanged) {
    // Requested as a Border here, not as a UIElement as in the table, because Child() is needed to
    // reach the text inside the badge.
    const auto badge_root = load_markup<platform::Border>(badge());
    ASSERT_TRUE(badge_root) << badge_root.error().message;
    const auto badge_child = badge_root->Child();
    ASSERT_TRUE(badge_child);
    const auto badge_text = badge_child->As<platform::TextBlock>();
    ASSERT_TRUE(badge_text);
    EXPECT_EQ(badge_text->Text(), std::string(hostile_text));

    const auto secondary = load_markup<platform::TextBlock>(secondary_text());
    ASSERT_TRUE(secondary) << secondary.error().message;
    EXPECT_EQ(secondary->Text(), std::string(hostile_text));

    // The first argument must come back as the title and the second as the primary button's text.
    // The close button's text is not passed in and stays fixed.
    const auto prompt = load_markup<platform::ContentDialog>(
        dialog_markup(hostile_text, hostile_text, name_prompt_body));
    ASSERT_TRUE(prompt) << prompt.error().message;
    EXPECT_EQ(prompt->Title(), std::string(hostile_text));
    EXPECT_EQ(prompt->PrimaryButtonText(), std::string(hostile_text));
    EXPECT_EQ(prompt->CloseButtonText(), "Cancel");

    const auto about = load_markup<platform::ContentDialog>(about_dialog_markup(hostile_text));
    ASSERT_TRUE(about) << about.error().message;
    EXPECT_EQ(about->Title(), "About Quorvel");
    const auto website = about->FindNameAs<platform::HyperlinkButton>("Website");
    ASSERT_TRUE(website);
    EXPECT_EQ(website->Content(), std::string(hostile_text));
    // The accessible name puts a fixed prefix before the same text, so the text must also survive
    // in the middle of an attribute value.
    EXPECT_EQ(website->AutomationName(), "Open " + std::string(hostile_text));
}

// Fills both kinds of row with awkward texts and reads them back from the Value box and the Key
// box. The placeholders and the accessible name come from attributes, where XML and XAML treat
// some characters specially.
TEST_F(TemplateContent, RowPlaceholdersAreEscaped) {
    struct Case {
        // What goes into escape_xml, and below it what the loaded control must show. They differ
        // only where the input holds characters that XML can't carry.
        std::string_view text;
        std::string_view shown;
    };
    // XAML reads a leading brace as the start of a markup extension and "{}" as an escape prefix,
    // so a literal "{}" could vanish. XML turns raw line breaks and tabs in attributes into
    // spaces, so they must be written as character references to survive. The control character
    // 0x07 and U+FFFF (EF BF BF) are not allowed in XML 1.0 at all, and each must come out as the
    // replacement character U+FFFD (EF BF BD).
    const Case cases[] = {
        {hostile_text, hostile_text},
        {"{}", "{}"},
        {"two\r\nlines\tand a tab", "two\r\nlines\tand a tab"},
        {"bell\x07 and \xEF\xBF\xBF", "bell\xEF\xBF\xBD and \xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string escaped = escape_xml(c.text);
        const std::string shown(c.shown);
        for (const auto key_template : {plain_key_template, suggesting_key_template}) {
            // The row is filled in two steps. The key box's markup is built first with the escaped
            // text and then put into row_template unescaped, since escaping it again would turn
            // its tags into text.
            const std::string key = fill_template(key_template, {escaped, monospace_font_family});
            const auto row = load_markup<platform::Grid>(fill_template(
                row_template, {namespace_attributes, key, escaped, monospace_font_family}));
            ASSERT_TRUE(row) << row.error().message;
            const auto value = row->FindNameAs<platform::TextBox>("Value");
            ASSERT_TRUE(value);
            EXPECT_EQ(value->PlaceholderText(), shown);
            EXPECT_EQ(value->AutomationName(), shown);
            // Looked up without a type because the kind depends on key_template. The placeholder
            // is then read through whichever of the two box types the element is.
            const auto key_box = row->FindName("Key");
            ASSERT_TRUE(key_box);
            const auto placeholder =
                key_box->Is<platform::TextBox>()
                    ? key_box->As<platform::TextBox>()->PlaceholderText()
                    : key_box->As<platform::AutoSuggestBox>()->PlaceholderText();
            EXPECT_EQ(placeholder, shown);
        }
    }
}

// Checks the state that the markup alone gives the page, before any code has touched the controls.
TEST_F(TemplateContent, RequestPageStartsAsANewTabDoes) {
    const auto page = load_markup<platform::Grid>(request_page_markup());
    ASSERT_TRUE(page) << page.error().message;
    const auto method = page->FindNameAs<platform::ComboBox>("MethodBox");
    ASSERT_TRUE(method);
    EXPECT_EQ(method->SelectedIndex(), 0);
    EXPECT_EQ(method->IsEditable(), true);
    // Ties the drop-down to request_methods in content and order, so a method added to only one of
    // the two fails here. The authentication types are compared with auth_type_labels in the same
    // way.
    EXPECT_EQ(method->ItemTexts(),
              (std::vector<std::string>{request_methods.begin(), request_methods.end()}));
    const auto body_type = page->FindNameAs<platform::ComboBox>("BodyTypeBox");
    ASSERT_TRUE(body_type);
    // Index 1 is "JSON" in the list checked just below, so inserting an entry before it would
    // change the starting body type.
    EXPECT_EQ(body_type->SelectedIndex(), 1);
    EXPECT_EQ(body_type->ItemTexts(),
              (std::vector<std::string>{"None", "JSON", "Text", "XML", "Form URL-encoded",
                                        "Multipart form", "File"}));
    const auto auth_type = page->FindNameAs<platform::ComboBox>("AuthTypeBox");
    ASSERT_TRUE(auth_type);
    EXPECT_EQ(auth_type->ItemTexts(),
              (std::vector<std::string>{auth_type_labels.begin(), auth_type_labels.end()}));
    const auto body = page->FindNameAs<platform::TextBox>("BodyBox");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->PlaceholderText(), R"({ "name": "value" })");
    const auto url = page->FindNameAs<platform::TextBox>("UrlBox");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->PlaceholderText(), "Enter request URL, e.g. https://httpbin.org/get");
    const auto send = page->FindNameAs<platform::Button>("SendButton");
    ASSERT_TRUE(send);
    EXPECT_EQ(send->ToolTip(), "Send request (Enter)");
    // These elements must start hidden. They are of several kinds, among them grids, panels, text
    // boxes and a progress ring, so each is fetched as UIElement, the base through which
    // Visibility can be read.
    for (const auto name :
         {"HeadersPage", "CookiesPage", "BodyPage", "AuthPage", "BasicPanel", "BearerPanel",
          "ApiKeyPanel", "ResponseBody", "ResponseHeaders", "Busy"}) {
        SCOPED_TRACE(name);
        const auto element = page->FindNameAs<platform::UIElement>(name);
        ASSERT_TRUE(element);
        EXPECT_EQ(element->Visibility(), platform::Visibility::Collapsed);
    }
    const auto in_header = page->FindNameAs<platform::RadioButton>("ApiKeyInHeader");
    ASSERT_TRUE(in_header);
    EXPECT_EQ(in_header->IsChecked(), true);
}

// Items are addressed by position, and separators count as positions too. Inserting or removing an
// entry therefore shifts every index after it, and the expected sizes have to change with it.
TEST_F(TemplateContent, MenusCarryTheirItemsIconsAndShortcuts) {
    const auto menu = load_markup<platform::MenuFlyout>(tab_menu_markup());
    ASSERT_TRUE(menu) << menu.error().message;
    EXPECT_EQ(menu->Items().Size(), 10u);
    // The separator at index 2 is a full entry of the collection, which is why the ten entries are
    // not ten commands.
    EXPECT_TRUE(menu->Items().GetAt(2).value().Is<platform::MenuFlyoutSeparator>());
    const auto close_right = testing::item_as<platform::MenuFlyoutItem>(menu->Items(), 6);
    ASSERT_TRUE(close_right);
    EXPECT_EQ(close_right->Text(), "Close on the right");
    const auto copy_with_secrets = testing::item_as<platform::MenuFlyoutItem>(menu->Items(), 9);
    ASSERT_TRUE(copy_with_secrets);
    EXPECT_EQ(copy_with_secrets->Text(), "Copy as curl command with secrets");

    const auto window = load_markup<platform::Grid>(main_window_markup());
    ASSERT_TRUE(window) << window.error().message;
    const auto bar = window->FindNameAs<platform::MenuBar>("MainMenu");
    ASSERT_TRUE(bar);
    // An assertion, not an expectation, because the code below goes on to read the menus at index
    // 0 and 1.
    ASSERT_EQ(bar->Items().Size(), 2u);
    const auto file = bar->Items().GetAt(0);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Title(), "File");
    EXPECT_EQ(file->Items().Size(), 21u);
    const auto new_request = testing::item_as<platform::MenuFlyoutItem>(file->Items(), 0);
    ASSERT_TRUE(new_request);
    EXPECT_EQ(new_request->Text(), "New request");
    // The glyph is compared as UTF-8 bytes. EE 9C 90 carries the bits 1110, 011100 and 010000,
    // which join to 0xE710.
    EXPECT_EQ(new_request->IconGlyph(), "\xEE\x9C\x90");  // U+E710
    EXPECT_EQ(new_request->AcceleratorText(), "Ctrl+T");
    // Added after Exit, so that every earlier item keeps its position.
    const auto exit = testing::item_as<platform::MenuFlyoutItem>(file->Items(), 8);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->Text(), "Exit");
    EXPECT_EQ(exit->AcceleratorText(), "Ctrl+Q");
    const auto cancel = testing::item_as<platform::MenuFlyoutItem>(file->Items(), 10);
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->Text(), "Cancel request");
    EXPECT_EQ(cancel->IconGlyph(), "\xEE\x9C\x91");  // U+E711
    const auto reopen = testing::item_as<platform::MenuFlyoutItem>(file->Items(), 11);
    ASSERT_TRUE(reopen);
    EXPECT_EQ(reopen->Text(), "Reopen closed request");
    EXPECT_EQ(reopen->AcceleratorText(), "Ctrl+Shift+T");
    const auto import_curl = testing::item_as<platform::MenuFlyoutItem>(file->Items(), 13);
    ASSERT_TRUE(import_curl);
    // The text ends in the single ellipsis character, not three full stops, and the comparison
    // tells the two apart. The same holds for the Cookies entry below.
    EXPECT_EQ(import_curl->Text(), "Import curl command…");
    const auto copy_curl = testing::item_as<platform::MenuFlyoutItem>(file->Items(), 14);
    ASSERT_TRUE(copy_curl);
    EXPECT_EQ(copy_curl->Text(), "Copy as curl command");
    EXPECT_EQ(copy_curl->AcceleratorText(), "Ctrl+Shift+C");
    const auto manage = testing::item_as<platform::MenuFlyoutItem>(file->Items(), 16);
    ASSERT_TRUE(manage);
    EXPECT_EQ(manage->Text(), "Manage environments");
    EXPECT_EQ(manage->AcceleratorText(), "Ctrl+Shift+M");
    const auto choose = testing::item_as<platform::MenuFlyoutItem>(file->Items(), 17);
    ASSERT_TRUE(choose);
    EXPECT_EQ(choose->Text(), "Choose environment");
    EXPECT_EQ(choose->AcceleratorText(), "Ctrl+Shift+E");
    const auto keep_cookies = testing::item_as<platform::MenuFlyoutItem>(file->Items(), 19);
    ASSERT_TRUE(keep_cookies);
    EXPECT_EQ(keep_cookies->Text(), "Keep cookies");
    // Index 20 is the last of the 21 entries counted above, so an item appended to the menu
    // changes the size check but not this lookup.
    const auto cookies = testing::item_as<platform::MenuFlyoutItem>(file->Items(), 20);
    ASSERT_TRUE(cookies);
    EXPECT_EQ(cookies->Text(), "Cookies…");
    const auto help_menu = bar->Items().GetAt(1);
    ASSERT_TRUE(help_menu);
    const auto help = testing::item_as<platform::MenuFlyoutItem>(help_menu->Items(), 0);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->AcceleratorText(), "F1");
}

// True when the message ends in "[Line: L Position: C]" with L and C numbers.
bool ends_with_position(std::string_view message) {
    // Searches from the back, so similar text earlier in the message isn't taken for the position.
    // For "Bad [Line: 1 Position: 20]", open is 4, the line number starts at 4 + 7 = 11, middle is
    // 12, and the column runs from 12 + 11 = 23 up to the closing bracket at 25.
    const auto open = message.rfind("[Line: ");
    if (open == std::string_view::npos || !message.ends_with(']'))
        return false;
    const auto middle = message.find(" Position: ", open);
    const auto digits = [&](std::size_t from, std::size_t to) {
        // Testing to > from first rejects an empty number and also keeps the unsigned subtraction
        // from wrapping around.
        return to > from && message.substr(from, to - from).find_first_not_of("0123456789") ==
                                std::string_view::npos;
    };
    // The npos test must come first: adding 11 to npos would wrap to a small index and examine the
    // wrong part of the message.
    return middle != std::string_view::npos && digits(open + 7, middle) &&
           digits(middle + 11, message.size() - 1);
}

// message_part is text that the error must contain, such as the name of the element, attribute or
// value that the parser didn't accept.
struct MalformedCase {
    std::string name;
    std::string markup;
    std::string message_part;
};

std::vector<MalformedCase> malformed_cases() {
    // Held as a std::string so that the + expressions below can join it with literals.
    const std::string ns(namespace_attributes);
    // Apart from NoNamespaces, the hand-written documents declare the namespaces, so that the
    // intended mistake is what stops the load. &nbsp; counts as one because XML predefines only
    // amp, lt, gt, quot and apos.
    return {
        {"Unclosed", "<Grid " + ns + "><TextBlock Text=\"a\"></Grid>", ""},
        {"NoNamespaces", R"(<Grid><TextBlock Text="a"/></Grid>)", ""},
        {"UnknownElement", "<Grid " + ns + "><Canvas/></Grid>", "Canvas"},
        {"UnknownAttribute", "<Grid " + ns + "><TextBlock Texture=\"a\"/></Grid>", "Texture"},
        {"UnknownValue", "<Grid " + ns + "><TextBlock Visibility=\"Hidden\"/></Grid>", "Hidden"},
        {"UndefinedEntity", "<Grid " + ns + "><TextBlock Text=\"&nbsp;\"/></Grid>", ""},
        {"UnescapedAmpersand", "<Grid " + ns + "><TextBlock Text=\"a & b\"/></Grid>", ""},
        {"UnescapedHostileText",
         fill_template(secondary_text_template, {namespace_attributes, hostile_text}), ""},
        {"Empty", "", ""},
    };
}

TEST_F(TemplateContent, MalformedMarkupIsAParseErrorWithItsPosition) {
    for (const auto& c : malformed_cases()) {
        SCOPED_TRACE(c.name);
        // The hand-written cases have a Grid as their root, which is a valid UIElement, so the
        // type requested is not the reason they fail.
        const auto loaded = load_markup<platform::UIElement>(c.markup);
        ASSERT_FALSE(loaded);
        // A root of the wrong kind gives this same code, so the code alone doesn't prove a parse
        // error. The position at the end of the message tells them apart, as the wrong-root
        // message has none.
        EXPECT_EQ(loaded.error().code, 0x802B000Au);
        EXPECT_TRUE(ends_with_position(loaded.error().message)) << loaded.error().message;
        EXPECT_NE(loaded.error().message.find(c.message_part), std::string::npos)
            << loaded.error().message;
    }
}

// Well-formed markup must still be refused when its root isn't the requested type, and the message
// must name both the actual and the requested kind.
TEST_F(TemplateContent, RootOfAnotherKindIsRefused) {
    const auto loaded = load_markup<platform::Grid>(tab_header_markup());
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(),
              (Error{0x802B000A, "The markup's root is a StackPanel, not a Grid."}));
    // Requesting the general UIElement doesn't help for a MenuFlyout, which is why LoadAs has an
    // entry of its own for it.
    const auto menu = load_markup<platform::UIElement>(tab_menu_markup());
    ASSERT_FALSE(menu);
    EXPECT_EQ(menu.error().message, "The markup's root is a MenuFlyout, not a UIElement.");
}

// Loads the same row twice, as a list with several rows would, and checks that the repeated names
// don't clash: each root finds its own Remove button.
TEST_F(TemplateContent, EachTextIsItsOwnNameScope) {
    const auto first = load_markup<platform::Grid>(key_value_row_markup(params_row));
    const auto second = load_markup<platform::Grid>(key_value_row_markup(params_row));
    ASSERT_TRUE(first && second);
    const auto a = first->FindName("Remove");
    const auto b = second->FindName("Remove");
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(*a == *b);
    // UrlBox is a real name, but it belongs to the request page. A lookup from the row must fail
    // with the not-found code.
    const auto missing = first->FindName("UrlBox");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, platform::name_not_found_code);
}

}  // namespace
}  // namespace quorvel
