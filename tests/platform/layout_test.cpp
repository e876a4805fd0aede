#include <QtGui/QFontInfo>
#include <QtGui/QFontMetricsF>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include <span>
#include <string>
#include <vector>

#include "controls/selection_widgets.h"
#include "controls/text_widgets.h"
#include "layout/panel_widgets.h"
#include "objects/node.h"
#include "sample_markup.h"
#include "test_support.h"
#include "theme/theme_resources.h"

namespace quorvel::platform {
namespace {

// Layout is checked on the widgets themselves: where the user would see each element.
class LayoutTest : public PlatformTest {
  protected:
    Grid show(std::string_view markup, int width, int height) {
        window_ = Window::Create();
        auto root = load_as<Grid>(with_ns(markup));
        expect_ok(window_.Content(root));
        expect_ok(window_.AppWindow().Resize({width, height}));
        expect_ok(window_.Activate());
        testing::process_events();
        return root;
    }
    QRect box(const Grid& root, std::string_view name) {
        auto node = detail::resolve<detail::Node>(value_of(root.FindName(name)));
        return node ? (*node)->view()->geometry() : QRect();
    }
    void TearDown() override {
        expect_ok(window_.Close());
        PlatformTest::TearDown();
    }
    Window window_;
};

// WCAG's relative luminance and contrast ratio of two opaque colours.
double luminance(const QColor& color) {
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Every status badge, the neutral one of a cancelled send included, has both of its colours in
// each theme, and its text stays readable on its background (4.5:1).
TEST(StatusBadgeColours, AreReadableInBothThemes) {
    const std::pair<std::u16string_view, std::u16string_view> badges[] = {
        {u"SystemFillColorSuccessBrush", u"SystemFillColorSuccessBackgroundBrush"},
        {u"SystemFillColorAttentionBrush", u"SystemFillColorAttentionBackgroundBrush"},
        {u"SystemFillColorCautionBrush", u"SystemFillColorCautionBackgroundBrush"},
        {u"SystemFillColorCriticalBrush", u"SystemFillColorCriticalBackgroundBrush"},
        {u"SystemFillColorNeutralBrush", u"SystemFillColorNeutralBackgroundBrush"},
    };
    for (Theme theme : {Theme::Light, Theme::Dark}) {
        SCOPED_TRACE(theme == Theme::Light ? "light" : "dark");
        use_theme(theme);
        for (const auto& [foreground, background] : badges) {
            SCOPED_TRACE(
                QString::fromUtf16(foreground.data(), static_cast<qsizetype>(foreground.size()))
                    .toStdString());
            const auto text = detail::theme_resource(
                QStringView(foreground.data(), static_cast<qsizetype>(foreground.size())));
            const auto fill = detail::theme_resource(
                QStringView(background.data(), static_cast<qsizetype>(background.size())));
            ASSERT_TRUE(text && fill);
            EXPECT_GE(contrast(*text, *fill), 4.5);
        }
    }
    use_theme(Theme::Light);
}

TEST_F(LayoutTest, GridSizesPixelAutoAndStarTracks) {
    auto root = show(R"(<Grid {ns} ColumnSpacing="10" RowSpacing="4" Padding="5">
        <Grid.ColumnDefinitions>
            <ColumnDefinition Width="32"/><ColumnDefinition Width="*"/>
            <ColumnDefinition Width="2*"/><ColumnDefinition Width="Auto"/>
        </Grid.ColumnDefinitions>
        <Grid.RowDefinitions>
            <RowDefinition Height="Auto"/><RowDefinition Height="*" MinHeight="200"/>
            <RowDefinition Height="1.3*"/>
        </Grid.RowDefinitions>
        <Border x:Name="A"/>
        <Border x:Name="B" Grid.Column="1"/>
        <Border x:Name="C" Grid.Column="2"/>
        <Button x:Name="D" Grid.Column="3" Width="36" Height="30"/>
        <Border x:Name="E" Grid.Row="1"/>
        <Border x:Name="F" Grid.Row="2" Margin="2,3"/>
    </Grid>)",
                     600, 500);
    // 600 - 2 * 5 padding - 3 * 10 spacing = 560; 32 and 36 fixed leave 492 for 1* : 2*.
    EXPECT_EQ(box(root, "A"), QRect(5, 5, 32, 30));
    EXPECT_EQ(box(root, "B"), QRect(47, 5, 164, 30));
    EXPECT_EQ(box(root, "C"), QRect(221, 5, 328, 30));
    EXPECT_EQ(box(root, "D"), QRect(559, 5, 36, 30));
    // Rows: 490 - 30 auto - 8 spacing = 452 shared 1 : 1.3, the first at least 200.
    EXPECT_EQ(box(root, "E"), QRect(5, 39, 32, 200));
    EXPECT_EQ(box(root, "F"), QRect(7, 246, 28, 246));
}

TEST_F(LayoutTest, StackPanelGivesChildrenTheirNaturalSizeAlongItsOrientation) {
    auto root = show(R"(<Grid {ns}>
        <StackPanel x:Name="Column" Spacing="6" VerticalAlignment="Top">
            <TextBlock x:Name="First" Text="first"/>
            <Button x:Name="Second" Height="40" HorizontalAlignment="Stretch"/>
            <TextBlock x:Name="Hidden" Text="gone" Visibility="Collapsed"/>
            <StackPanel x:Name="Row" Orientation="Horizontal" Spacing="12">
                <Button x:Name="Left" Width="50" Height="20"/>
                <Button x:Name="Right" Width="60" Height="20"/>
            </StackPanel>
        </StackPanel>
    </Grid>)",
                     400, 300);
    const QRect first = box(root, "First");
    const QRect second = box(root, "Second");
    EXPECT_EQ(first.width(), 400);
    EXPECT_EQ(second, QRect(0, first.bottom() + 1 + 6, 400, 40));
    EXPECT_EQ(box(root, "Row").top(), second.bottom() + 1 + 6);  // the collapsed one takes no room
    EXPECT_EQ(box(root, "Left"), QRect(0, 0, 50, 20));
    EXPECT_EQ(box(root, "Right"), QRect(62, 0, 60, 20));
    EXPECT_LT(box(root, "Column").height(), 300);
}

// Counts the resize events of a widget: each is one more layout of what it holds.
struct ResizeCounter final : QObject {
    int resizes = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        resizes += event->type() == QEvent::Resize ? 1 : 0;
        return false;
    }
};

// Rows appended together to a shown panel are laid out once, not once per row (which made
// thousands of rows take minutes); they stand in order, shown, and the focus stays put.
TEST_F(LayoutTest, RowsAppendedTogetherToAShownPanelAreLaidOutOnce) {
    auto root = show(R"(<Grid {ns}>
        <StackPanel x:Name="Rows" Spacing="4" VerticalAlignment="Top">
            <TextBox x:Name="First"/>
        </StackPanel>
    </Grid>)",
                     400, 300);
    auto first = value_of(root.FindNameAs<TextBox>("First"));
    expect_ok(testing::type_text(first, "typed"));
    auto panel = value_of(root.FindNameAs<StackPanel>("Rows"));
    std::vector<Grid> rows;
    rows.reserve(50);
    for (int i = 0; i < 50; ++i) {
        rows.push_back(load_as<Grid>(
            with_ns("<Grid {ns}><TextBox Text=\"row " + std::to_string(i) + "\"/></Grid>")));
    }
    QWidget* panel_widget = value_of(detail::resolve<detail::Node>(panel))->view();
    ResizeCounter counter;
    panel_widget->installEventFilter(&counter);
    expect_ok(panel.Children().AppendAll(std::span<const Grid>(rows)));
    testing::process_events();
    panel_widget->removeEventFilter(&counter);
    EXPECT_LE(counter.resizes, 2);
    EXPECT_EQ(value_of(panel.Children().Size()), 51u);
    int bottom = box(root, "First").bottom();
    for (const Grid& row : rows) {
        QWidget* widget = value_of(detail::resolve<detail::Node>(row))->view();
        ASSERT_TRUE(widget->isVisible());
        EXPECT_EQ(widget->geometry().top(), bottom + 1 + 4);
        bottom = widget->geometry().bottom();
    }
    auto focused = value_of(testing::focused_element());
    ASSERT_TRUE(focused.has_value());
    EXPECT_TRUE(*focused == first);
    // None goes in when one of them cannot: here one that is in the panel already.
    std::vector<Grid> again = {load_as<Grid>(with_ns("<Grid {ns}/>")), rows.front()};
    EXPECT_FALSE(panel.Children().AppendAll(std::span<const Grid>(again)));
    EXPECT_EQ(value_of(panel.Children().Size()), 51u);
}

TEST_F(LayoutTest, StylesThemeBrushesAndFontsApply) {
    auto root = show(R"(<Grid {ns}>
        <Grid.Resources>
            <Style x:Key="ColumnLabel" TargetType="TextBlock">
                <Setter Property="Foreground" Value="{ThemeResource TextFillColorSecondaryBrush}"/>
                <Setter Property="FontSize" Value="12"/>
            </Style>
        </Grid.Resources>
        <StackPanel>
            <TextBlock x:Name="Label" Text="Key" Style="{StaticResource ColumnLabel}"/>
            <TextBlock x:Name="Bigger" Text="Key" FontSize="13" Style="{StaticResource ColumnLabel}"/>
            <TextBlock x:Name="Title" Text="Quorvel" Style="{StaticResource SubtitleTextBlockStyle}"/>
            <Button x:Name="Accent" Style="{StaticResource AccentButtonStyle}"/>
            <Border x:Name="Badge" Background="{ThemeResource SystemFillColorCriticalBackgroundBrush}"/>
            <TextBox x:Name="Mono" FontFamily="Cascadia Mono, Consolas, Courier New"/>
        </StackPanel>
    </Grid>)",
                     400, 400);
    auto node = [&](std::string_view name) {
        return value_of(detail::resolve<detail::Node>(value_of(root.FindName(name))));
    };
    auto* label = static_cast<detail::TextBlockWidget*>(node("Label"));
    EXPECT_EQ(label->font().pixelSize(), 12);
    EXPECT_EQ(label->foreground(), *detail::theme_resource(u"TextFillColorSecondaryBrush"));
    // An attribute on the element wins over the style, wherever it is written.
    EXPECT_EQ(node("Bigger")->view()->font().pixelSize(), 13);
    EXPECT_EQ(node("Title")->view()->font().pixelSize(), 20);
    EXPECT_EQ(node("Title")->view()->font().weight(), QFont::DemiBold);
    EXPECT_EQ(node("Accent")->view()->palette().color(QPalette::Button),
              detail::theme_colors().accent);
    EXPECT_EQ(static_cast<detail::BorderWidget*>(node("Badge"))->background,
              QColor(0xFD, 0xE7, 0xE9));
    // Whichever monospace family the desktop has, listed or not: judged by the glyphs, since
    // fontconfig and Qt disagree on the fixed-pitch flag of some.
    const QFont mono = node("Mono")->input_view()->font();
    const std::string family = QFontInfo(mono).family().toStdString();
    const QFontMetricsF metrics(mono);
    const qreal narrow = metrics.horizontalAdvance(u'i');
    EXPECT_GT(narrow, 0);
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(u'W'), narrow) << family;
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(u'0'), narrow) << family;
    EXPECT_FALSE(detail::advances_evenly(node("Label")->view()->font()));
}

// A long URL in the star column must not widen its row past the list: the column shrinks, the
// text ends in an ellipsis and the badge and time stay in view. Rows far down the list are only
// built into view when they are reached.
TEST_F(LayoutTest, ListRowsKeepToTheWidthOfTheList) {
    window_ = Window::Create();
    auto history = load_as<Grid>(samples::history());
    expect_ok(window_.Content(history));
    expect_ok(window_.AppWindow().Resize({520, 400}));
    expect_ok(window_.Activate());
    auto list = value_of(history.FindNameAs<ListView>("HistoryList"));
    std::string row_text(samples::history_row());
    const std::string url = "a&quot;b&amp;c&lt;d&gt;e&lt;/Grid&gt;{0}";
    const std::string long_url =
        "https://staging.example.org/v3/search?q=a%20very%20long%20query%20that%20will%20not%20fit";
    row_text.replace(row_text.find("Text=\"" + url), url.size() + 6, "Text=\"" + long_url);
    for (int i = 0; i < 40; ++i) {
        expect_ok(list.Items().Append(load_as<UIElement>(row_text)));
    }
    testing::process_events();
    auto* view = value_of(detail::resolve<detail::ListViewWidget>(list));
    const int viewport = view->viewport()->width();
    for (std::uint32_t index : {0U, 39U}) {
        SCOPED_TRACE(index);
        expect_ok(testing::double_click_row(list, index));
        EXPECT_EQ(value_of(list.SelectedIndex()), static_cast<std::int32_t>(index));
        auto* row =
            value_of(detail::resolve<detail::Node>(value_of(list.Items().GetAt(index))))->view();
        ASSERT_TRUE(row->isVisible());
        EXPECT_LE(row->geometry().right(), viewport);
        std::vector<detail::TextBlockWidget*> blocks;  // method, URL, detail, badge, time
        for (QWidget* child : row->findChildren<QWidget*>()) {
            if (auto* block = dynamic_cast<detail::TextBlockWidget*>(child)) {
                blocks.push_back(block);
            }
        }
        ASSERT_EQ(blocks.size(), 5U);
        QWidget* url_block = blocks[1];
        QWidget* time_block = blocks[4];
        EXPECT_LT(url_block->width(), url_block->sizeHint().width());
        EXPECT_GT(url_block->width(), 0);
        EXPECT_LE(time_block->mapTo(row, QPoint(time_block->width(), 0)).x(), row->width());
        EXPECT_LE(url_block->mapTo(row, QPoint(url_block->width(), 0)).x(),
                  blocks[3]->parentWidget()->geometry().left());
    }
}

// The column where the first dark (text) pixel is on the middle line of the widget.
int text_start(QWidget* framed) {
    const QImage shown = framed->grab().toImage();
    // Past the frame, which shows the focus in the accent colour.
    for (int x = 3; x < shown.width(); ++x) {
        if (qGray(shown.pixel(x, shown.height() / 2)) < 128) {
            return x;
        }
    }
    return -1;
}

// Single-line inputs side by side in a row, or under a header, are all one height, and all
// start their text where the URL box (with its explicit Padding) does.
TEST_F(LayoutTest, SingleLineInputsHaveOneHeightAndInset) {
    auto root = show(R"(<Grid {ns} ColumnSpacing="8">
        <Grid.ColumnDefinitions>
            <ColumnDefinition Width="*"/><ColumnDefinition Width="*"/>
            <ColumnDefinition Width="*"/><ColumnDefinition Width="*"/>
            <ColumnDefinition Width="*"/>
        </Grid.ColumnDefinitions>
        <AutoSuggestBox x:Name="Key" VerticalAlignment="Top"/>
        <TextBox x:Name="Value" Grid.Column="1" VerticalAlignment="Top" Text="H"/>
        <StackPanel Grid.Column="2">
            <TextBox x:Name="Headed" Header="Username" Text="H"/>
            <PasswordBox x:Name="Secret" Header="Password" PasswordRevealMode="Visible"/>
        </StackPanel>
        <ComboBox x:Name="Kind" Grid.Column="3" VerticalAlignment="Top" IsEditable="True"
                  SelectedIndex="0"><x:String>H</x:String></ComboBox>
        <TextBox x:Name="Url" Grid.Column="4" VerticalAlignment="Top" Height="36"
                 Padding="10,8,6,5" Text="H"/>
    </Grid>)",
                     1000, 300);
    auto node = [&](std::string_view name) {
        return value_of(detail::resolve<detail::Node>(value_of(root.FindName(name))));
    };
    expect_ok(value_of(root.FindNameAs<AutoSuggestBox>("Key")).Text("H"));
    expect_ok(value_of(root.FindNameAs<PasswordBox>("Secret")).Password("H"));
    testing::process_events();
    const int height = node("Value")->input_view()->height();
    const int inset = text_start(node("Url")->input_view());
    EXPECT_GE(height, 32);
    EXPECT_GE(inset, 9);
    for (std::string_view name : {"Key", "Value", "Headed", "Secret", "Kind"}) {
        SCOPED_TRACE(name);
        // The frame of a combo box is the combo's own, around its edit field.
        detail::Node* box = node(name);
        QWidget* framed = name == "Kind" ? box->view() : box->input_view();
        EXPECT_EQ(framed->height(), height);
        EXPECT_EQ(text_start(framed), inset);
    }
}

}  // namespace
}  // namespace quorvel::platform
