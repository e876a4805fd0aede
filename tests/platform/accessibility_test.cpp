/*
 * Checks the roles, names, descriptions and states that Qt's accessibility layer reports for
 * widgets built from sample markup. A test shows a sample in the fixture's window, finds elements
 * by name, turns a handle into its accessible interface and compares what that reports, in several
 * places again after a text or name was changed. The fixture holds the window so that it is closed
 * before the base class tears down. The tab test differs in reading the names from the tab bar
 * itself.
 */
#include <QtGui/QAccessible>
#include <QtWidgets/QTabBar>

#include <string>

#include "objects/node.h"
#include "sample_markup.h"
#include "test_support.h"
#include "windows/window_widgets.h"

namespace quorvel::platform {
namespace {

// What a screen reader is told about the layer's own widgets, read through Qt's accessibility
// interfaces (the ones the desktop's accessibility bus serves).
class AccessibilityTest : public PlatformTest {
  protected:
    // Close is expected to succeed, so it is called only on a window that is alive, and before the
    // base fixture's own teardown.
    void TearDown() override {
        if (window_.IsAlive()) {
            expect_ok(window_.Close());
        }
        PlatformTest::TearDown();
    }

    // Puts the markup in a fresh titled window and returns its root, through which tests look up
    // named elements. The markup's root has to be a Grid, as that is the type asked for. Keeping
    // the window in window_ lets it outlast this call until TearDown closes it.
    Grid show(const std::string& markup, std::string_view title) {
        window_ = Window::Create();
        expect_ok(window_.Title(title));
        Grid root = load_as<Grid>(markup);
        expect_ok(window_.Content(root));
        expect_ok(window_.Activate());
        return root;
    }

    // Resolves a handle to its node and asks Qt for the interface of the object behind it. Qt
    // manages the interface, so callers do not delete it. A handle that does not resolve records a
    // failure and gives null; name_of accepts that null, but a caller that dereferences the result
    // needs a live element.
    static QAccessibleInterface* accessible(const DependencyObject& element) {
        auto node = detail::resolve<detail::Node>(element);
        if (!node) {
            ADD_FAILURE() << node.error().message;
            return nullptr;
        }
        // The input view goes first because it is the widget that carries the accessible name; a
        // node without one is asked through its own object.
        QObject* object =
            (*node)->input_view() != nullptr ? (*node)->input_view() : (*node)->object();
        return QAccessible::queryAccessibleInterface(object);
    }

    // Null gives an empty name, so a comparison with an expected text fails with a message instead
    // of crashing.
    static std::string name_of(QAccessibleInterface* accessible) {
        return accessible != nullptr ? accessible->text(QAccessible::Name).toStdString() : "";
    }

    Window window_;
};

TEST_F(AccessibilityTest, TheHistoryWindowReadsAsItsTexts) {
    Grid root = show(samples::history(), "History and favorites");
    EXPECT_EQ(accessible(window_)->role(), QAccessible::Window);
    EXPECT_EQ(name_of(accessible(window_)), "History and favorites");

    QAccessibleInterface* pages = accessible(value_of(root.FindName("Pages")));
    // Role and count are asserted, not just expected, because the child() results below are
    // dereferenced at once.
    ASSERT_EQ(pages->role(), QAccessible::PageTabList);
    ASSERT_EQ(pages->childCount(), 2);
    EXPECT_EQ(pages->child(0)->role(), QAccessible::PageTab);
    EXPECT_EQ(name_of(pages->child(0)), "History");
    EXPECT_TRUE(pages->child(0)->state().selected);
    EXPECT_EQ(name_of(pages->child(1)), "Favorites");
    EXPECT_FALSE(pages->child(1)->state().selected);

    // A button that shows an icon and a text is named by the text, also when it changes.
    auto action = value_of(root.FindName("ActionButton"));
    EXPECT_EQ(accessible(action)->role(), QAccessible::Button);
    EXPECT_EQ(name_of(accessible(action)), "Clear history");
    // The same button is asked again after its label changes, so a name kept from loading time
    // would fail here.
    expect_ok(value_of(root.FindNameAs<TextBlock>("ActionLabel")).Text("Delete favorite"));
    EXPECT_EQ(name_of(accessible(action)), "Delete favorite");

    auto summary = value_of(root.FindNameAs<TextBlock>("Summary"));
    expect_ok(summary.Text("2 of 7 requests"));
    EXPECT_EQ(accessible(summary)->role(), QAccessible::StaticText);
    EXPECT_EQ(name_of(accessible(summary)), "2 of 7 requests");

    auto list = value_of(root.FindNameAs<ListView>("HistoryList"));
    expect_ok(list.Items().Append(load_as<Grid>(samples::history_row())));
    expect_ok(list.Items().Append(load_as<Grid>(samples::favorite_row())));
    // Selecting row 1 gives the loop below one selected and one unselected row to tell apart.
    expect_ok(list.SelectedIndex(1));
    QAccessibleInterface* rows = accessible(list);
    EXPECT_EQ(rows->role(), QAccessible::List);
    EXPECT_EQ(name_of(rows), "Requests");
    ASSERT_EQ(rows->childCount(), 2);
    const std::string hostile(samples::hostile_text);
    // A row's name is its texts in order with single blanks between them, and the hostile text has
    // to come through character for character.
    const std::string expected[] = {"GET " + hostile + " detail 404 2026-01-01 10:00:00",
                                    "POST " + hostile + " x · y 2026-01-01 10:00:00"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* row = rows->child(i);
        EXPECT_EQ(row->role(), QAccessible::ListItem);
        EXPECT_EQ(name_of(row), expected[i]);
        EXPECT_EQ(row->state().selected, i == 1);
        // The way up and the index must agree with the child() call that gave the row, since a
        // client may walk the tree in both directions.
        EXPECT_EQ(row->parent(), rows);
        EXPECT_EQ(rows->indexOfChild(row), i);
    }
}

TEST_F(AccessibilityTest, ControlsWithoutANameAreNamedAfterWhatTheyShow) {
    Grid page = show(samples::page(), "Quorvel");
    auto params = value_of(page.FindNameAs<StackPanel>("ParamsList"));
    expect_ok(params.Children().Append(load_as<Grid>(samples::param_row())));
    // GetAt gives a general element, so it is cast back to Grid before names can be looked up
    // inside the row.
    auto row = value_of(value_of(params.Children().GetAt(0)).As<Grid>());
    const struct {
        DependencyObject element;
        std::string name;
    } cases[] = {
        {value_of(page.FindName("AddParam")), "Add parameter"},     // its text beside an icon
        {value_of(row.FindName("Enabled")), "Include in request"},  // its tool tip
        {value_of(page.FindName("SendButton")), "Send"},            // AutomationProperties.Name
        {value_of(page.FindName("ResponsePlaceholder")),
         "Enter a URL and click Send to see the response here."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(name_of(accessible(c.element)), c.name);
    }
    // Renamed from code, as a row's check box is after its key.
    auto enabled = value_of(row.FindNameAs<CheckBox>("Enabled"));
    // The explicit name takes over from the tooltip that named the box above, and can be read back
    // as a property too.
    expect_ok(enabled.AutomationName("Enable parameter page"));
    EXPECT_EQ(name_of(accessible(enabled)), "Enable parameter page");
    EXPECT_EQ(value_of(enabled.AutomationName()), "Enable parameter page");
}

// A screen reader hears a control's tooltip as its description, as plain text: Qt is handed
// tooltips as escaped rich text, which it would otherwise pass on with its tags and entities.
TEST_F(AccessibilityTest, DescriptionsAreTheTooltipsAsPlainText) {
    Grid page = show(samples::page(), "Quorvel");
    auto params = value_of(page.FindNameAs<StackPanel>("ParamsList"));
    expect_ok(params.Children().Append(load_as<Grid>(samples::param_row())));
    auto row = value_of(value_of(params.Children().GetAt(0)).As<Grid>());
    // This tree is loaded but not put in a window, so the descriptions of its rows must not depend
    // on being shown.
    Grid history = load_as<Grid>(samples::history());
    auto list = value_of(history.FindNameAs<ListView>("HistoryList"));
    // Mixes a bare ampersand, one that looks escaped already, a tag and two kinds of line break.
    // Unescaping once too often or dropping a break would change the description.
    const std::string failure = "failed: a & b &amp; <br>\nsecond line\r\nthird";
    // The history row sample with this text as its tooltip in place of the hostile one.
    std::string failure_row = samples::history_row();
    const std::string hostile_tooltip =
        "ToolTipService.ToolTip=\"" + escape_xml(samples::hostile_text) + "\"";
    const std::size_t at = failure_row.find(hostile_tooltip);
    // If the sample no longer held this tooltip, at would be npos and the replace below would
    // throw std::out_of_range instead of naming the cause.
    ASSERT_NE(at, std::string::npos);
    failure_row.replace(at, hostile_tooltip.size(),
                        "ToolTipService.ToolTip=\"" + escape_xml(failure) + "\"");
    // The order of these three calls fixes the indexes 0, 1 and 2 that the cases below use.
    expect_ok(list.Items().Append(load_as<Grid>(samples::history_row())));
    expect_ok(list.Items().Append(load_as<Grid>(failure_row)));
    expect_ok(list.Items().Append(load_as<Grid>(samples::favorite_row())));
    const struct {
        const char* name;
        DependencyObject element;
        std::string description;
    } cases[] = {
        {"send button", value_of(page.FindName("SendButton")), "Send request (Enter)"},
        {"row check box", value_of(row.FindName("Enabled")), "Include in request"},
        {"row remove button", value_of(row.FindName("Remove")), "Remove"},
        {"button without tooltip", value_of(page.FindName("AddParam")), ""},
        {"history row", value_of(list.Items().GetAt(0)), std::string(samples::hostile_text)},
        {"history row with line breaks", value_of(list.Items().GetAt(1)), failure},
        {"favorite row without tooltip", value_of(list.Items().GetAt(2)), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* described = accessible(c.element);
        ASSERT_NE(described, nullptr);
        EXPECT_EQ(described->text(QAccessible::Description).toStdString(), c.description);
    }
}

TEST_F(AccessibilityTest, ATabReadsAsItsHeaderAndFollowsIt) {
    Grid root = show(samples::window(), "Quorvel");
    auto tabs = value_of(root.FindNameAs<TabView>("Tabs"));
    auto item = TabViewItem::Create();
    auto header = load_as<StackPanel>(samples::header());
    // The texts are set before the header is attached. The first check on the tab thus covers what
    // the header holds at that time, the second a change made afterwards.
    expect_ok(value_of(header.FindNameAs<TextBlock>("HeaderMethod")).Text("GET"));
    expect_ok(value_of(header.FindNameAs<TextBlock>("HeaderTitle")).Text("New request"));
    expect_ok(item.Header(header));
    expect_ok(item.Content(load_as<Grid>(samples::page())));
    expect_ok(tabs.TabItems().Append(item));
    // The header is a separate tree of elements, so its texts have to be carried over to the bar's
    // tab, joined by a blank: GET and New request give GET New request.
    auto* bar = value_of(detail::resolve<detail::TabViewWidget>(tabs))->bar();
    EXPECT_EQ(bar->accessibleTabName(0).toStdString(), "GET New request");
    expect_ok(value_of(header.FindNameAs<TextBlock>("HeaderTitle")).Text("api.test/v1"));
    EXPECT_EQ(bar->accessibleTabName(0).toStdString(), "GET api.test/v1");
}

}  // namespace
}  // namespace quorvel::platform
