/*
 * Loads XAML texts through XamlReader::Load() and checks the resulting tree by its handles: kinds,
 * names, property values and casts, or the error when a text is refused. Markup comes from the
 * application's own samples or is written inline, where with_ns() fills the {ns} mark with the
 * namespace declarations. Tables drive most of the broad checks, with a SCOPED_TRACE naming the
 * row that failed. Later tests cover what holds across texts: both readers agree, nesting is
 * limited, names stay within their text, and released trees leave no widgets.
 */
#include <QtWidgets/QApplication>

#include <string>
#include <vector>

#include "sample_markup.h"
#include "screen_parts/markup_text.h"
#include "test_support.h"

namespace quorvel::platform {
namespace {

class MarkupLoaderTest : public PlatformTest {};

// One x:Name that a sample has to define, with the kind that the element found under it has to
// report.
struct NamedElement {
    std::string_view name;
    ElementKind kind;
};

// A row of the sample table. label and text are views, so the strings behind them have to stay
// alive while the table is in use.
struct Sample {
    std::string_view label;
    std::string_view text;
    ElementKind root;
    std::vector<NamedElement> names;
};

// Guards the names and kinds that the screens' markup offers to the code looking them up: renaming
// an x:Name or changing its element type in a sample fails here, under the label of that sample.
TEST_F(MarkupLoaderTest, EveryScreenLoadsWithItsNamedElements) {
    using K = ElementKind;
    // An empty name list means that only loading and the kind of the root are checked. Rows such
    // as the header row and the param row share names but differ in kind: Key is an AutoSuggestBox
    // in the first and a TextBox in the second.
    const std::vector<Sample> table = {
        {"badge", samples::badge(), K::Border, {}},
        {"secondary text", samples::secondary(), K::TextBlock, {}},
        {"window", samples::window(), K::Grid, {{"Tabs", K::TabView}, {"MainMenu", K::MenuBar}}},
        {"request page",
         samples::page(),
         K::Grid,
         {{"MethodBox", K::ComboBox},
          {"UrlBox", K::TextBox},
          {"SendButton", K::Button},
          {"FavoriteButton", K::Button},
          {"HistoryButton", K::Button},
          {"RequestTabs", K::SelectorBar},
          {"ParamsPage", K::Grid},
          {"HeadersPage", K::Grid},
          {"CookiesPage", K::Grid},
          {"AuthPage", K::ScrollViewer},
          {"BodyPage", K::Grid},
          {"ParamsList", K::StackPanel},
          {"HeadersList", K::StackPanel},
          {"CookiesList", K::StackPanel},
          {"AddParam", K::Button},
          {"AddHeader", K::Button},
          {"AddCookie", K::Button},
          {"BodyTypeBox", K::ComboBox},
          {"BodyBox", K::TextBox},
          {"AuthTypeBox", K::ComboBox},
          {"AuthNone", K::TextBlock},
          {"BasicPanel", K::StackPanel},
          {"BearerPanel", K::StackPanel},
          {"ApiKeyPanel", K::StackPanel},
          {"BasicUsernameBox", K::TextBox},
          {"BasicPasswordBox", K::PasswordBox},
          {"BearerTokenBox", K::TextBox},
          {"ApiKeyNameBox", K::TextBox},
          {"ApiKeyValueBox", K::TextBox},
          {"ApiKeyInHeader", K::RadioButton},
          {"ApiKeyInQuery", K::RadioButton},
          {"ResponseTabs", K::SelectorBar},
          {"Busy", K::ProgressRing},
          {"StatusHost", K::StackPanel},
          {"ResponsePlaceholder", K::TextBlock},
          {"ResponseBody", K::TextBox},
          {"ResponseHeaders", K::TextBox}}},
        {"tab header",
         samples::header(),
         K::StackPanel,
         {{"HeaderMethod", K::TextBlock}, {"HeaderTitle", K::TextBlock}}},
        {"tab menu", samples::tab_menu(), K::MenuFlyout, {}},
        {"header row",
         samples::header_row(),
         K::Grid,
         {{"Enabled", K::CheckBox},
          {"Key", K::AutoSuggestBox},
          {"Value", K::TextBox},
          {"Remove", K::Button}}},
        {"param row",
         samples::param_row(),
         K::Grid,
         {{"Enabled", K::CheckBox},
          {"Key", K::TextBox},
          {"Value", K::TextBox},
          {"Remove", K::Button}}},
        {"name prompt",
         samples::prompt(),
         K::ContentDialog,
         {{"Input", K::TextBox}, {"DialogError", K::TextBlock}}},
        {"confirmation",
         samples::confirm(),
         K::ContentDialog,
         {{"Message", K::TextBlock}, {"DialogError", K::TextBlock}}},
        {"about", samples::about(), K::ContentDialog, {{"Website", K::HyperlinkButton}}},
        {"history window",
         samples::history(),
         K::Grid,
         {{"Pages", K::SelectorBar},
          {"SearchBox", K::TextBox},
          {"ActionButton", K::Button},
          {"ActionLabel", K::TextBlock},
          {"HistoryList", K::ListView},
          {"Summary", K::TextBlock}}},
        {"history row", samples::history_row(), K::Grid, {}},
        {"favorite row", samples::favorite_row(), K::Grid, {}},
    };
    for (const Sample& sample : table) {
        SCOPED_TRACE(sample.label);
        auto root = XamlReader::Load(sample.text);
        // A failed load ends the test, since there is no root to search; the loader's message,
        // with its position, goes into the report.
        ASSERT_TRUE(root.has_value()) << root.error().message;
        EXPECT_EQ(value_of(root->Kind()), sample.root);
        for (const NamedElement& named : sample.names) {
            SCOPED_TRACE(named.name);
            // The lookup is untyped, so a name on the wrong kind of element is reported as a kind
            // mismatch and not as a failed cast.
            auto found = root->FindName(named.name);
            ASSERT_TRUE(found.has_value()) << found.error().message;
            EXPECT_EQ(value_of(found->Kind()), named.kind);
        }
    }
}

// Reads back, through the typed getters, the state that the markup alone gives the request page
// and the window before any code touches them.
TEST_F(MarkupLoaderTest, TemplatesKeepTheirInitialState) {
    auto page = load_as<Grid>(samples::page());
    auto method = value_of(page.FindNameAs<ComboBox>("MethodBox"));
    EXPECT_EQ(value_of(method.SelectedIndex()), 0);
    // The text follows from the selection: index 0 is the first item, GET, even though the box is
    // editable.
    EXPECT_EQ(value_of(method.Text()), "GET");
    EXPECT_TRUE(value_of(method.IsEditable()));
    EXPECT_EQ(
        value_of(method.ItemTexts()),
        (std::vector<std::string>{"GET", "POST", "PUT", "PATCH", "DELETE", "HEAD", "OPTIONS"}));
    auto body_type = value_of(page.FindNameAs<ComboBox>("BodyTypeBox"));
    EXPECT_EQ(value_of(body_type.SelectedIndex()), 1);
    EXPECT_EQ(value_of(body_type.Text()), "JSON");
    auto body = value_of(page.FindNameAs<TextBox>("BodyBox"));
    // The placeholder starts with a brace and still comes back as plain text, not as a markup
    // extension.
    EXPECT_EQ(value_of(body.PlaceholderText()), R"({ "name": "value" })");
    auto busy = value_of(page.FindNameAs<ProgressRing>("Busy"));
    // Activity and visibility are separate properties, so the ring has to start both inactive and
    // collapsed.
    EXPECT_FALSE(value_of(busy.IsActive()));
    EXPECT_EQ(value_of(busy.Visibility()), Visibility::Collapsed);
    EXPECT_EQ(value_of(value_of(page.FindNameAs<UIElement>("HeadersPage")).Visibility()),
              Visibility::Collapsed);
    EXPECT_TRUE(value_of(value_of(page.FindNameAs<RadioButton>("ApiKeyInHeader")).IsChecked()));
    EXPECT_FALSE(value_of(value_of(page.FindNameAs<RadioButton>("ApiKeyInQuery")).IsChecked()));
    auto send = value_of(page.FindNameAs<Button>("SendButton"));
    EXPECT_EQ(value_of(send.AutomationName()), "Send");
    EXPECT_EQ(value_of(send.ToolTip()), "Send request (Enter)");
    // The content of the button is an element of its own, so it has to be cast to FontIcon before
    // its glyph can be read.
    EXPECT_EQ(value_of(value_of(value_of(send.Content()).As<FontIcon>()).Glyph()), "\uE724");
    auto selected = value_of(value_of(page.FindNameAs<SelectorBar>("RequestTabs")).SelectedItem());
    // SelectedItem() succeeds with an empty optional when nothing is selected, so value_of() alone
    // would not show that a tab is chosen.
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(value_of(selected->Text()), "Params");

    auto window = load_as<Grid>(samples::window());
    auto menu = value_of(window.FindNameAs<MenuBar>("MainMenu"));
    auto file = value_of(menu.Items().GetAt(0));
    EXPECT_EQ(value_of(file.Title()), "File");
    // Separators count as items, as the one at index 2 shows, so adding or removing one changes
    // this number and shifts the indexes after it.
    EXPECT_EQ(value_of(file.Items().Size()), 11u);
    auto first = value_of(value_of(file.Items().GetAt(0)).As<MenuFlyoutItem>());
    EXPECT_EQ(value_of(first.Text()), "New request");
    EXPECT_EQ(value_of(first.IconGlyph()), "\uE710");
    EXPECT_EQ(value_of(first.AcceleratorText()), "Ctrl+T");
    EXPECT_TRUE(value_of(file.Items().GetAt(2)).Is<MenuFlyoutSeparator>());
    // The first item of the second menu, reached by index through the menu bar.
    auto help =
        value_of(value_of(value_of(menu.Items().GetAt(1)).Items().GetAt(0)).As<MenuFlyoutItem>());
    EXPECT_EQ(value_of(help.AcceleratorText()), "F1");
}

// Text from the user is put into markup through escape_xml(), and the loader has to undo exactly
// that, once, for an ordinary attribute and for an attached one.
TEST_F(MarkupLoaderTest, EscapedUserTextComesBackUnchanged) {
    // Each text could be taken for something else: markup characters, a closing tag, a
    // placeholder, extensions in braces, UTF-8 beyond ASCII, text that looks escaped already, and
    // nothing at all. For example, "&amp;" has to come back as those five characters and not as a
    // single ampersand.
    const std::vector<std::string_view> texts = {R"(a"b&c<d>e)",
                                                 "</TextBlock>",
                                                 "{0}",
                                                 "{ThemeResource TextFillColorSecondaryBrush}",
                                                 "{Binding Path}",
                                                 "it's \xC3\xA9t\xC3\xA9 \xE2\x80\xA6",
                                                 "&amp;",
                                                 ""};
    for (std::string_view text : texts) {
        SCOPED_TRACE(text);
        // with_ns() runs over the whole text, user text included, and leaves braces such as {0} as
        // they are.
        const std::string markup =
            with_ns("<StackPanel {ns}><TextBlock x:Name=\"T\" Text=\"" + escape_xml(text) +
                    "\" ToolTipService.ToolTip=\"" + escape_xml(text) + "\"/></StackPanel>");
        auto root = load_as<StackPanel>(markup);
        auto block = value_of(root.FindNameAs<TextBlock>("T"));
        EXPECT_EQ(value_of(block.Text()), text);
        EXPECT_EQ(value_of(block.ToolTip()), text);
    }
    auto history_row = load_as<Grid>(samples::history_row());
    // The sample row carries text of this sort itself. Unescaped, its </Grid> would end the row
    // early.
    EXPECT_EQ(value_of(history_row.ToolTip()), R"(a"b&c<d>e</Grid>{0})");
}

// Plain texts take a quick reader; a carriage return, an XML declaration or a DTD sends the same
// text through the full XML reader. Both must build the same tree.
TEST_F(MarkupLoaderTest, QuickAndFullReadingBuildTheSameTree) {
    // The sample packs in what the two readers could treat differently: line breaks, a comment, a
    // raw tab, named and numeric character references, both kinds of quotes, and spaces around the
    // text of an item.
    const std::string plain = with_ns(
        "<StackPanel {ns} Spacing=\"4\">\n"
        "  <!-- a comment -->\n"
        "  <TextBlock x:Name=\"T\" Text=\"tab\there&#xA;new &lt;&amp;&gt; &#233; &#x1F600;\"\n"
        "             ToolTipService.ToolTip='single &quot;quoted&quot; &apos;'/>\n"
        "  <ComboBox><x:String> GET &amp; </x:String><x:String>POST</x:String></ComboBox>\n"
        "</StackPanel>\n");
    // XML reads a carriage return followed by a line feed as one line feed, so this variant has to
    // give the same tree although its bytes differ.
    std::string crlf;
    for (char c : plain) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    const std::vector<std::pair<std::string_view, std::string>> variants = {
        {"line ends", crlf},
        {"declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + plain},
    };
    // The tree, the tool tip and the combo items: what the dump leaves out is added.
    auto read = [](const StackPanel& root) {
        const auto block = value_of(root.FindNameAs<TextBlock>("T"));
        // Index 1 is the combo box because the comment before the text block adds no child.
        const auto combo = value_of(value_of(root.Children().GetAt(1)).As<ComboBox>());
        std::string seen = value_of(testing::dump_tree(root)) + value_of(block.ToolTip());
        for (const std::string& item : value_of(combo.ItemTexts())) {
            seen += "|" + item;
        }
        return seen;
    };
    auto quick = load_as<StackPanel>(plain);
    // XML turns the raw tab in an attribute into a space, while a line feed written as &#xA; stays
    // a line feed. &#233; becomes two UTF-8 bytes and &#x1F600; four.
    EXPECT_EQ(value_of(value_of(quick.FindNameAs<TextBlock>("T")).Text()),
              "tab here\nnew <&> \xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_EQ(value_of(value_of(quick.FindNameAs<TextBlock>("T")).ToolTip()),
              "single \"quoted\" '");
    const std::string seen = read(quick);
    // The spaces inside x:String are kept, so the items read " GET & " and "POST". This also shows
    // that read() sees the items, without which the comparisons below would prove less.
    EXPECT_NE(seen.find("| GET & |POST"), std::string::npos) << seen;
    for (const auto& [label, text] : variants) {
        SCOPED_TRACE(label);
        EXPECT_EQ(read(load_as<StackPanel>(text)), seen);
    }
}

// A text that has to be refused. message is a fragment to be found in the error, not the whole of
// it, since the position follows.
struct BadMarkup {
    std::string_view label;
    std::string_view text;
    std::string_view message;
};

// Each refusal has to carry the parse error code, say what was wrong by name, and give a position.
// The exact line and column are checked in ErrorsNameTheLineAndColumn.
TEST_F(MarkupLoaderTest, UnsupportedOrBrokenMarkupFailsWithPosition) {
    // The rows cover the XML itself, the namespaces, unknown names, bad values, resources and
    // styles, and which element may stand inside which. Thickness values of three or five parts or
    // with an empty part are refused. Several rows leave out {ns} on purpose, to test what happens
    // without the declarations or before they matter.
    const std::vector<BadMarkup> table = {
        {"not well-formed", "<Grid {ns}><TextBlock></Grid>", "not well-formed XML"},
        {"empty text", "", "no root element"},
        {"no presentation namespace",
         R"(<Grid xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml"/>)",
         "does not declare the presentation namespace"},
        {"no language namespace",
         R"(<Grid xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation"/>)",
         "does not declare the XAML namespace"},
        {"foreign namespace", R"(<Grid {ns} xmlns:d="http://example.com/d"/>)",
         "Unsupported namespace declaration"},
        {"unknown element", "<Grid {ns}><Frobnicator/></Grid>", "Unknown element 'Frobnicator'"},
        {"unknown attribute", R"(<Grid {ns}><TextBlock Txet="a"/></Grid>)",
         "Unknown attribute 'Txet' on 'TextBlock'"},
        {"unknown x attribute", R"(<Grid {ns} x:Uid="a"/>)", "Unknown attribute 'x:Uid'"},
        {"bad visibility", R"(<Grid {ns} Visibility="Hidden"/>)",
         "Invalid value 'Hidden' for 'Visibility'"},
        {"thickness of three", R"(<Grid {ns} Margin="1,2,3"/>)",
         "Invalid value '1,2,3' for 'Margin'"},
        {"thickness of five", R"(<Grid {ns} Padding="1,2,3,4,5"/>)",
         "Invalid value '1,2,3,4,5' for 'Padding'"},
        {"thickness with an empty part", R"(<Grid {ns} Margin="1,,3,4"/>)",
         "Invalid value '1,,3,4' for 'Margin'"},
        {"negative row", R"(<Grid {ns}><TextBlock Grid.Row="-1"/></Grid>)",
         "Invalid value '-1' for 'Grid.Row'"},
        {"bad grid length",
         "<Grid {ns}><Grid.RowDefinitions><RowDefinition Height=\"1.3x\"/>"
         "</Grid.RowDefinitions></Grid>",
         "Invalid value '1.3x' for 'Height'"},
        {"bad thickness", R"(<Grid {ns} Padding="1,2,3"/>)", "Invalid value '1,2,3' for 'Padding'"},
        {"unknown theme resource", R"(<TextBlock {ns} Foreground="{ThemeResource NoSuchBrush}"/>)",
         "Unknown theme resource 'NoSuchBrush'"},
        {"unknown brush extension", R"(<Border {ns} Background="{Binding Color}"/>)",
         "Unsupported markup extension"},
        {"extension on a number", R"(<Grid {ns} Width="{Binding Width}"/>)",
         "Unsupported markup extension"},
        {"unknown static resource", R"(<Button {ns} Style="{StaticResource Nope}"/>)",
         "Unknown resource 'Nope'"},
        {"style for another kind",
         R"(<Button {ns} Style="{StaticResource SubtitleTextBlockStyle}"/>)",
         "is not for a 'Button'"},
        {"bad setter",
         "<Grid {ns}><Grid.Resources><Style x:Key=\"S\" TargetType=\"Border\">"
         "<Setter Property=\"Glow\" Value=\"1\"/></Style></Grid.Resources></Grid>",
         "Unknown attribute 'Glow' on 'Border'"},
        {"undefined entity", R"(<TextBlock {ns} Text="&nbsp;"/>)", "not well-formed XML"},
        {"document type declaration", "<!DOCTYPE Grid [<!ENTITY a \"b\">]><Grid {ns}/>",
         "document type declaration"},
        {"unknown glyph", R"(<FontIcon {ns} Glyph="&#xE000;"/>)", "Unknown glyph U+E000"},
        {"duplicate name",
         R"(<StackPanel {ns}><TextBlock x:Name="A"/><TextBox x:Name="A"/></StackPanel>)",
         "The name 'A' is used twice"},
        {"child of a text block", "<TextBlock {ns}><Button/></TextBlock>",
         "A 'Button' cannot be inside a 'TextBlock'"},
        {"two children of a border", "<Border {ns}><Grid/><Grid/></Border>",
         "holds only one element"},
        {"text in a grid", "<Grid {ns}>hello</Grid>", "Unexpected text 'hello' in 'Grid'"},
        {"misplaced property element", "<StackPanel {ns}><Grid.RowDefinitions/></StackPanel>",
         "'Grid.RowDefinitions' is not allowed in 'StackPanel'"},
        {"misplaced string", "<StackPanel {ns}><x:String>a</x:String></StackPanel>",
         "x:String is not allowed in 'StackPanel'"},
        {"accelerator outside a menu item", R"(<Grid {ns}><KeyboardAccelerator Key="T"/></Grid>)",
         "Unknown element 'KeyboardAccelerator'"},
        {"bad accelerator key",
         "<MenuFlyout {ns}><MenuFlyoutItem Text=\"a\"><MenuFlyoutItem.KeyboardAccelerators>"
         "<KeyboardAccelerator Modifiers=\"Control\" Key=\"Enter\"/>"
         "</MenuFlyoutItem.KeyboardAccelerators></MenuFlyoutItem></MenuFlyout>",
         "Invalid value 'Enter' for 'Key'"},
        {"selected index past the items",
         R"(<ComboBox {ns} SelectedIndex="3"><x:String>a</x:String></ComboBox>)",
         "SelectedIndex 3 is past the items"},
        {"window is not markup", "<Window {ns}/>", "Unknown element 'Window'"},
    };
    for (const BadMarkup& bad : table) {
        SCOPED_TRACE(bad.label);
        auto root = XamlReader::Load(with_ns(bad.text));
        // A text that loads ends the test here, because there would be no error to read below.
        ASSERT_FALSE(root.has_value());
        EXPECT_EQ(root.error().code, markup_parse_error_code);
        EXPECT_NE(root.error().message.find(bad.message), std::string::npos)
            << root.error().message;
        EXPECT_NE(root.error().message.find("[Line: "), std::string::npos) << root.error().message;
    }
}

// An accelerator takes the modifiers None, Control, Shift and Menu in any combination and the
// keys A to Z and F1 to F12; anything else fails by name, as does an accelerator without a key.
TEST_F(MarkupLoaderTest, KeyboardAcceleratorsTakeTheirModifiersAndKeys) {
    struct Case {
        std::string_view attributes;
        std::string_view shown;  // the item's accelerator text, or the error's message
    };
    // Spaces around a modifier are dropped, and the shown order is fixed: " Shift , Control " with
    // Z gives Ctrl+Shift+Z. None adds nothing, even beside Shift. A trailing comma leaves an empty
    // modifier, which is refused. Keys are matched by case, so "a" fails where "A" works. "F"
    // alone is the letter, while F0, F13 and FF are neither letters nor function keys.
    const std::vector<Case> table = {
        {R"(Modifiers="Control" Key="T")", "Ctrl+T"},
        {R"(Modifiers=" Shift , Control " Key="Z")", "Ctrl+Shift+Z"},
        {R"(Modifiers="Menu" Key="F4")", "Alt+F4"},
        {R"(Modifiers="None" Key="F12")", "F12"},
        {R"(Key="A")", "A"},
        {R"(Modifiers="None,Shift" Key="F1")", "Shift+F1"},
        {R"(Modifiers="Windows" Key="T")", "Invalid value 'Windows' for 'Modifiers'"},
        {R"(Modifiers="Control," Key="T")", "Invalid value 'Control,' for 'Modifiers'"},
        {R"(Key="a")", "Invalid value 'a' for 'Key'"},
        {R"(Key="F0")", "Invalid value 'F0' for 'Key'"},
        {R"(Key="F13")", "Invalid value 'F13' for 'Key'"},
        {R"(Key="F")", "F"},
        {R"(Key="FF")", "Invalid value 'FF' for 'Key'"},
        {R"(Modifiers="Control")", "KeyboardAccelerator needs a Key."},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.attributes);
        auto root = XamlReader::Load(
            with_ns("<MenuFlyout {ns}><MenuFlyoutItem Text=\"a\">"
                    "<MenuFlyoutItem.KeyboardAccelerators><KeyboardAccelerator " +
                    std::string(c.attributes) +
                    "/></MenuFlyoutItem.KeyboardAccelerators></MenuFlyoutItem></MenuFlyout>"));
        // The outcome picks the check. A row meant to fail that loads after all falls through, and
        // its accelerator text then differs from the expected message.
        if (!root) {
            EXPECT_NE(root.error().message.find(c.shown), std::string::npos)
                << root.error().message;
            continue;
        }
        auto menu = root->As<MenuFlyout>();
        ASSERT_TRUE(menu.has_value());
        auto element = menu->Items().GetAt(0);
        ASSERT_TRUE(element.has_value());
        auto item = element->As<MenuFlyoutItem>();
        ASSERT_TRUE(item.has_value());
        auto shown = item->AcceleratorText();
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(*shown, c.shown);
    }
}

// The attributes every visual element takes are found by name in one table: each must reach
// its setter (which refuses a bad value by name) on any kind of element, and the name and tool
// tip take text with braces as they take any text.
TEST_F(MarkupLoaderTest, EveryElementTakesTheCommonAttributes) {
    // None of these attributes can take "-x", be it a number, a thickness, an alignment or a
    // visibility, so one bad value serves them all. With six elements that makes 72 loads.
    const std::vector<std::string_view> attributes = {
        "Grid.Row",          "Grid.Column", "Margin", "Padding",  "HorizontalAlignment",
        "VerticalAlignment", "Width",       "Height", "MinWidth", "MinHeight",
        "MaxWidth",          "Visibility"};
    const std::vector<std::string_view> elements = {"TextBlock", "Border",   "Button",
                                                    "TextBox",   "CheckBox", "ComboBox"};
    for (std::string_view element : elements) {
        for (std::string_view attribute : attributes) {
            SCOPED_TRACE(std::string(element) + " " + std::string(attribute));
            auto root = XamlReader::Load(with_ns("<Grid {ns}><" + std::string(element) + " " +
                                                 std::string(attribute) + "=\"-x\"/></Grid>"));
            ASSERT_FALSE(root.has_value());
            // The wording matters: "Invalid value" shows that the attribute was recognised and its
            // setter reached, whereas one missing for this element would give "Unknown attribute".
            EXPECT_NE(root.error().message.find("Invalid value '-x' for '" +
                                                std::string(attribute) + "'"),
                      std::string::npos)
                << root.error().message;
        }
        SCOPED_TRACE(element);
        // Braces in these two attributes are plain text, unlike in Width, where "{Binding Width}"
        // is refused as an unsupported extension.
        auto root = load_as<Grid>(with_ns("<Grid {ns}><" + std::string(element) +
                                          " x:Name=\"E\" AutomationProperties.Name=\"{a}\" "
                                          "ToolTipService.ToolTip=\"{b}\"/></Grid>"));
        auto named = value_of(root.FindNameAs<UIElement>("E"));
        EXPECT_EQ(value_of(named.AutomationName()), "{a}");
        EXPECT_EQ(value_of(named.ToolTip()), "{b}");
    }
}

// Nesting is limited: the deepest allowed tree loads and shows, anything deeper (however deep)
// fails at the first element past the limit, through the quick and the full reader alike.
TEST_F(MarkupLoaderTest, NestingPastTheLimitFailsWithItsPosition) {
    // The namespaces are filled in once, here, because the expected position below is worked out
    // from the length of this string.
    const std::string root = with_ns("<Grid {ns}>");
    // depth counts the root. The first loop therefore starts at 1 and the closing one at 0: a
    // depth of 3 gives the root, two more <Grid> and three </Grid>.
    auto nested = [&](std::string_view prefix, int depth) {
        std::string text(prefix);
        text += root;
        for (int i = 1; i < depth; ++i) {
            text += "<Grid>";
        }
        for (int i = 0; i < depth; ++i) {
            text += "</Grid>";
        }
        return text;
    };
    for (std::string_view prefix : {"", "<?xml version=\"1.0\"?>"}) {
        SCOPED_TRACE(prefix);
        const std::string too_deep =
            "[Line: 1 Position: " +
            std::to_string(prefix.size() + root.size() + 6 * markup_max_depth) + "]";
        // The deepest allowed tree is also shown in a window, so that layout has to cope with the
        // depth as well as the reader.
        auto deepest = load_as<Grid>(nested(prefix, markup_max_depth));
        auto window = Window::Create();
        expect_ok(window.Content(deepest));
        expect_ok(window.Activate());
        testing::process_events();
        expect_ok(window.Close());
        // One level too many and 20000 levels have to give the same error at the same place, since
        // reading stops at the first element past the limit.
        for (int depth : {markup_max_depth + 1, 20000}) {
            SCOPED_TRACE(depth);
            auto loaded = XamlReader::Load(nested(prefix, depth));
            ASSERT_FALSE(loaded.has_value());
            EXPECT_EQ(loaded.error().code, markup_parse_error_code);
            // The 128 is written out here, so a change of markup_max_depth needs a change of this
            // text too.
            EXPECT_EQ(loaded.error().message,
                      "Elements are nested more than 128 levels deep. " + too_deep);
        }
    }
}

TEST_F(MarkupLoaderTest, ErrorsNameTheLineAndColumn) {
    auto root =
        XamlReader::Load(with_ns("<Grid {ns}>\n  <TextBlock/>\n  <TextBlock Bad=\"1\"/>\n</Grid>"));
    ASSERT_FALSE(root.has_value());
    // The position is the end of the tag and not the start of the attribute: 2 spaces, 10 for
    // <TextBlock, 1 space, 7 for Bad="1" and 2 for the close make 22.
    EXPECT_NE(root.error().message.find("[Line: 3 Position: 22]"), std::string::npos)
        << root.error().message;
}

// Rows made from one markup all use the same names, so a lookup has to stay within the text its
// element came from, even after trees are joined.
TEST_F(MarkupLoaderTest, EachTextIsItsOwnNameScope) {
    auto first = load_as<Grid>(samples::param_row());
    auto second = load_as<Grid>(samples::param_row());
    auto first_key = value_of(first.FindNameAs<TextBox>("Key"));
    auto second_key = value_of(second.FindNameAs<TextBox>("Key"));
    // Handles compare by element: the two boxes come from equal markup but differ, while finding
    // the same box twice gives equal handles.
    EXPECT_FALSE(first_key == second_key);
    EXPECT_TRUE(first_key == value_of(first.FindNameAs<TextBox>("Key")));
    // Any element of a text finds the names of that text.
    EXPECT_TRUE(value_of(first_key.FindNameAs<Button>("Remove")) ==
                value_of(first.FindNameAs<Button>("Remove")));

    auto page = load_as<Grid>(samples::page());
    auto list = value_of(page.FindNameAs<StackPanel>("ParamsList"));
    // Appending makes the row part of the page's tree but does not merge the names, so the page
    // still finds no Key, while the row, fetched back from the list, finds its own.
    expect_ok(list.Children().Append(first));
    auto missing = page.FindName("Key");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().code, name_not_found_code);
    EXPECT_EQ(missing.error().message, "No element named \"Key\" was found.");
    EXPECT_TRUE(value_of(value_of(list.Children().GetAt(0)).FindNameAs<TextBox>("Key")) ==
                first_key);
}

// Compares the number of widgets in the whole application before loading and after release, so a
// widget left by the tree or by the loader's own checks shows as a difference.
TEST_F(MarkupLoaderTest, ATextLeavesNoWidgetBehindOnceReleased) {
    // The request page declares styles, which are checked on throwaway elements.
    const qsizetype before = QApplication::allWidgets().size();
    for (const std::string* text : {&samples::page(), &samples::history()}) {
        // root is the only handle here and goes out of scope at the end of each round, which
        // releases the tree.
        auto root = value_of(XamlReader::Load(*text));
        EXPECT_TRUE(root.IsAlive());
    }
    // Gives deletions that wait for the event loop their turn before the widgets are counted.
    testing::process_events();
    EXPECT_EQ(QApplication::allWidgets().size(), before);
}

// A cast succeeds for the element's own kind and for UIElement if it is a visual element;
// otherwise it fails with both kinds named in the message.
TEST_F(MarkupLoaderTest, CastsCheckTheKind) {
    auto root = value_of(XamlReader::Load(samples::badge()));
    EXPECT_TRUE(root.Is<UIElement>());
    EXPECT_TRUE(root.Is<Border>());
    auto wrong = root.As<Grid>();
    ASSERT_FALSE(wrong.has_value());
    EXPECT_EQ(wrong.error().code, no_interface_code);
    EXPECT_EQ(wrong.error().message, "The element is a Border, not a Grid.");
    auto menu = value_of(XamlReader::Load(samples::tab_menu()));
    // A menu flyout loads like other roots but is not a UIElement, so code that takes any loaded
    // root cannot assume that one.
    EXPECT_FALSE(menu.Is<UIElement>());
    EXPECT_EQ(value_of(value_of(menu.As<MenuFlyout>()).Items().Size()), 7u);
}

}  // namespace
}  // namespace quorvel::platform
