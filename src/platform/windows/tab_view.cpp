/*
 * Runs a strip of movable tabs and their pages on top of Qt's tab widget, and offers them to
 * programs through handles. An item is the page; its header widget sits in the left button slot of
 * its tab and a close button in the right slot, while the tab's own text stays empty. Inserting
 * puts the page in first and then moves the header into the bar; taking out gives the header back
 * before the tab goes. Since tabs move, items are looked up by pointer when needed, not by a
 * remembered index. Qt's signals are turned into calls of the handler lists that the public
 * TabView methods fill.
 */
#include <QtGui/QContextMenuEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QToolTip>

#include <algorithm>

#include "accessibility/accessibility.h"
#include "controls/long_text.h"
#include "layout/panel_widgets.h"
#include "markup/markup_values.h"
#include "theme/icons.h"
#include "theme/theme_resources.h"
#include "windows/menu_objects.h"
#include "windows/window_widgets.h"

namespace quorvel::platform::detail {

namespace {

// Gives null for an index outside the tabs, such as the -1 that tabAt() returns for a point beside
// them, so callers test the result and not the index.
TabViewItemWidget* item_at(const QTabWidget* tabs, int index) {
    return dynamic_cast<TabViewItemWidget*>(tabs->widget(index));
}

// The "+" button: the program's add glyph.
QIcon add_icon() {
    return glyph_icon(0xE710);
}

// A quiet "×" on each tab, with a background only under the pointer, as tab views have.
class TabCloseButton final : public QAbstractButton {
  public:
    // Clicking the button leaves the keyboard focus where it was. The resize matters beyond the
    // look: tabLayoutChange() reads the button's width to know how much room the header has to
    // leave.
    explicit TabCloseButton(QWidget* parent) : QAbstractButton(parent) {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        setToolTip(QStringLiteral("Close tab"));
        setAccessibleName(QStringLiteral("Close tab"));
        resize(sizeHint());
    }
    QSize sizeHint() const override { return {24, 24}; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ThemeColors& colors = theme_colors();
        // The rounded background is drawn only for an enabled button that is hovered or held down,
        // and is darker while held down. It comes before the cross so that the cross lies on top.
        if (isEnabled() && (underMouse() || isDown())) {
            QColor fill = colors.subtle_fill;
            if (isDown()) {
                fill = fill.darker(110);
            }
            QPainterPath box;
            box.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
            painter.fillPath(box, fill);
        }
        const QColor mark = !isEnabled()   ? colors.text_disabled
                            : underMouse() ? colors.text_primary
                                           : colors.text_secondary;
        painter.setPen(QPen(mark, 1.3, Qt::SolidLine, Qt::RoundCap));
        const QPointF center = QRectF(rect()).center();
        // The cross reaches 4 pixels from the centre each way, so it covers 8 of the button's 24
        // pixels.
        const double arm = 4.0;
        painter.drawLine(center + QPointF(-arm, -arm), center + QPointF(arm, arm));
        painter.drawLine(center + QPointF(-arm, arm), center + QPointF(arm, -arm));
    }
    // paintEvent() picks its fill and colour by underMouse(), so the pointer's coming and going
    // must each ask for a repaint, or the old look would stay.
    void enterEvent(QEnterEvent* event) override {
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        update();
        QAbstractButton::leaveEvent(event);
    }
};

}  // namespace

// Gives each tab a width in one of two ways. By content, it adds room for the close button and
// padding to the header's hint: a header of 60 gives 60 + 28 + 24 = 112, and a missing header
// counts as 80. With equal widths, the tabs share the parent's width. Both results are clamped, so
// neither very short nor very long headers make unusable tabs.
QSize TabBarWidget::tabSizeHint(int index) const {
    const int height = 36;
    const int close = 28;
    if (!equal_width) {
        QWidget* header = tabButton(index, QTabBar::LeftSide);
        const int wanted = header != nullptr ? header->sizeHint().width() : 80;
        return {std::clamp(wanted + close + 24, 100, 320), height};
    }
    // 48 pixels of the parent's width are kept out of the share. With a parent 1000 wide, 4 tabs
    // get 952 / 4 = 238 each; 3 tabs would get 317 and are held to 240; 12 would get 79 and are
    // raised to 100, so together they are wider than the parent.
    const int available = parentWidget() != nullptr ? parentWidget()->width() - 48 : width();
    // An empty bar must not divide by zero.
    const int each = count() > 0 ? available / count() : available;
    return {std::clamp(each, 100, 240), height};
}

// Places the header widgets by hand once Qt has laid out the tabs, because a header should fill
// the room left of the close button instead of keeping its own preferred width.
void TabBarWidget::tabLayoutChange() {
    QTabBar::tabLayoutChange();
    for (int i = 0; i < count(); ++i) {
        QWidget* header = tabButton(i, QTabBar::LeftSide);
        if (header == nullptr) {
            continue;
        }
        const QRect tab = tabRect(i);
        QWidget* close = tabButton(i, QTabBar::RightSide);
        const int close_width = close != nullptr ? close->width() + 8 : 0;
        // The 20 pixels are the 12 before the header and a gap of 8 after it. In a tab 240 wide
        // with a 24 pixel button, the header gets 240 - 32 - 20 = 188, from 12 to 200. In a very
        // narrow tab the width stops at 0 and does not turn negative.
        const int width = std::max(0, tab.width() - close_width - 20);
        const int height = std::min(tab.height() - 8, header->sizeHint().height());
        header->setGeometry(tab.left() + 12, tab.top() + (tab.height() - height) / 2, width,
                            height);
    }
}

bool TabBarWidget::event(QEvent* event) {
    // The menu key opens the menu of the current tab, as a right click on it
    // does; Qt would ask at the middle of the whole strip, where there may be no tab.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard &&
        currentIndex() >= 0) {
        // This is the signal a right click emits, so both ways reach the one handler connected in
        // the TabViewWidget constructor. The centre of the current tab makes its tabAt() find that
        // tab. Returning true keeps Qt from asking a second time.
        Q_EMIT customContextMenuRequested(tabRect(currentIndex()).center());
        return true;
    }
    // A tab's tool tip is kept as plain text, which screen readers read as its description;
    // shown, it must not be taken for rich text (a URL may hold "<b>").
    if (event->type() == QEvent::ToolTip) {
        const QPoint at = static_cast<QHelpEvent*>(event)->pos();
        const int index = tabAt(at);
        if (index >= 0 && !tabToolTip(index).isEmpty()) {
            // The tab's rectangle is passed along so that the tip goes away when the pointer
            // leaves this tab. A point beside the tabs, or a tab without a tip, falls through to
            // Qt's own handling.
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               plain_tool_tip(tabToolTip(index)), this, tabRect(index));
            return true;
        }
    }
    return QTabBar::event(event);
}

// The headers have hand-set geometry, so they are placed again after the base class has dealt with
// the new size.
void TabBarWidget::resizeEvent(QResizeEvent* event) {
    QTabBar::resizeEvent(event);
    tabLayoutChange();
}

TabViewWidget::TabViewWidget(QWidget* parent)
    : QTabWidget(parent),
      Node(ElementKind::TabView),
      bar_(new TabBarWidget(this)),
      add_(new QToolButton(this)) {
    // The bar has to be replaced before there are tabs: Qt does not support changing it later.
    setTabBar(bar_);
    setDocumentMode(true);
    // Each tab gets its own close button (show_close_button); the style's is a red square.
    setTabsClosable(false);
    // Dragging changes the indices of tabs, which is why the close buttons and items are searched
    // for at the time of use.
    setMovable(true);
    // Without this Qt could stretch the tabs to fill the bar and override the widths from
    // tabSizeHint().
    bar_->setExpanding(false);
    bar_->setElideMode(Qt::ElideNone);
    bar_->setContextMenuPolicy(Qt::CustomContextMenu);
    show_theme();
    add_->setAutoRaise(true);
    add_->setToolTip(QStringLiteral("New tab"));
    add_->setAccessibleName(QStringLiteral("Add tab"));
    setCornerWidget(add_, Qt::TopRightCorner);
    // The updates are switched first, so a selection handler already finds the new page able to
    // paint. The first tab put into an empty view becomes current by itself, so handlers can run
    // from inside insertTab(), before insert() has set the header and the close button.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        updates_to_current_page();
        raise_event(*this, selection_changed, handle<TabView>());
    });
    connect(add_, &QToolButton::clicked, this,
            [this] { raise_event(*this, add_tab_click, handle<TabView>()); });
    // Serves right clicks and the menu key alike. The point is in the bar's coordinates, both for
    // finding the tab and for placing the menu; popup() returns at once and does not wait for a
    // choice.
    connect(bar_, &QTabBar::customContextMenuRequested, this, [this](const QPoint& point) {
        TabViewItemWidget* item = item_at(this, bar_->tabAt(point));
        if (item != nullptr && !item->menu.isNull()) {
            item->menu->popup(bar_->mapToGlobal(point));
        }
    });
}

void TabViewWidget::updates_to_current_page() {
    // Switching pages turns updates off and on again for every widget under the tab view,
    // hidden pages and all: with many tabs open, most of the cost of opening one more. A page
    // out of view has them off for itself, so that walk stops at it.
    QWidget* current = currentWidget();
    if (current == page_in_view_) {
        return;
    }
    // Only a page that still exists and is still a tab here is switched off. One that has been
    // taken out must be able to paint wherever it goes next.
    if (!page_in_view_.isNull() && indexOf(page_in_view_) >= 0) {
        page_in_view_->setUpdatesEnabled(false);
    }
    page_in_view_ = current;
    if (current != nullptr) {
        current->setUpdatesEnabled(true);
    }
}

// The result has three cases: true for a property that was set, false for a name this class does
// not know, and an error for a known name with a bad value.
PropertyResult TabViewWidget::set_property(QStringView name, QStringView value) {
    if (name == u"IsAddTabButtonVisible") {
        auto visible = parse_bool(value);
        if (!visible) {
            return std::unexpected(invalid_value(name, value));
        }
        add_->setVisible(*visible);
        return true;
    }
    if (name == u"TabWidthMode") {
        if (value != u"Equal" && value != u"SizeToContent" && value != u"Compact") {
            return std::unexpected(invalid_value(name, value));
        }
        // SizeToContent and Compact both clear the flag, so both size tabs by their header.
        bar_->equal_width = value == u"Equal";
        return true;
    }
    return false;
}

ItemHost* TabViewWidget::items(VectorId id) {
    return id == VectorId::TabItems ? this : nullptr;
}

// Gives -1 when the item is not a page of this view; callers use that as the test for membership.
int TabViewWidget::index_of_item(const TabViewItemWidget* item) const {
    return indexOf(const_cast<TabViewItemWidget*>(item));
}

// Moves the item's header into its tab and copies the accessible name and tool tip to the bar. It
// needs the tab to exist, so insert() calls it after insertTab(), and set_header() only when the
// item has an index.
void TabViewWidget::show_header(int index) {
    TabViewItemWidget* item = item_at(this, index);
    if (item == nullptr || item->header.isNull()) {
        return;
    }
    // Clicks and drags on the header belong to the tab.
    item->header->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The bar becomes the header's parent here. From now on the slot must be emptied before the
    // tab is removed, or the header would be deleted with it.
    bar_->setTabButton(index, QTabBar::LeftSide, item->header);
    // The tab reads as what its header shows.
    bar_->setAccessibleTabName(index, shown_text(item->header));
    bar_->setTabToolTip(index, item->tab_tool_tip);
    // set_header() and take() leave the header hidden, so it has to be shown again in its new
    // place.
    item->header->show();
}

std::uint32_t TabViewWidget::size() const {
    return static_cast<std::uint32_t>(count());
}

Node* TabViewWidget::at(std::uint32_t index) const {
    return item_at(this, static_cast<int>(index));
}

bool TabViewWidget::accepts(const Node& node) const {
    return node.kind() == ElementKind::TabViewItem;
}

// The cast relies on the node being a TabViewItem, the one kind accepts() lets through.
Status TabViewWidget::insert(std::uint32_t index, Node& node) {
    auto* item = static_cast<TabViewItemWidget*>(node.view());
    // The first page becomes current as it is inserted, so its updates stay on; later ones start
    // out of view.
    if (count() > 0) {
        item->setUpdatesEnabled(false);  // out of view until selected
    }
    // insertTab() returns where the tab really went, since Qt appends when the index is out of
    // range. The header and button must use that position.
    const int position = insertTab(static_cast<int>(index), item, QString());
    show_header(position);
    show_close_button(position);
    return {};
}

void TabViewWidget::show_close_button(int index) {
    auto* close = new TabCloseButton(bar_);
    // The tab bar deletes the button with its tab; the item is found by the button, since tabs
    // move.
    connect(close, &QAbstractButton::clicked, this, [this, close] {
        // A click only reports the request; removing the tab is left to the handlers.
        for (int i = 0; i < count(); ++i) {
            if (bar_->tabButton(i, QTabBar::RightSide) == close) {
                if (TabViewItemWidget* item = item_at(this, i)) {
                    raise_event(*this, close_requested, handle<TabView>(),
                                item->handle<TabViewItem>());
                }
                // Leaves at once after the handlers have run, since they may have removed the tab
                // and changed the indices this loop counts over.
                return;
            }
        }
    });
    bar_->setTabButton(index, QTabBar::RightSide, close);
}

// Takes the page out without destroying it or its header. The index must be that of an existing
// tab.
Node* TabViewWidget::take(std::uint32_t index) {
    TabViewItemWidget* item = item_at(this, static_cast<int>(index));
    // The tab bar deletes its tab buttons; the header belongs to the item and goes back to it.
    if (!item->header.isNull()) {
        // Emptying the slot has to come before removeTab(), and the new parent makes the header
        // follow the item's lifetime again.
        bar_->setTabButton(static_cast<int>(index), QTabBar::LeftSide, nullptr);
        item->header->hide();
        item->header->setParent(item);
    }
    removeTab(static_cast<int>(index));
    item->hide();
    // A page out of view has its updates off; without this it would stay blank after being put
    // somewhere else.
    item->setUpdatesEnabled(true);
    // Keeps page_in_view_ from naming a page that is no longer in this view.
    if (item == page_in_view_) {
        page_in_view_ = currentWidget();
    }
    return item;
}

TabViewItemWidget::TabViewItemWidget()
    : Node(ElementKind::TabViewItem), content_layout(new GridLayout) {
    content_layout->setContentsMargins(0, 0, 0, 0);
    setLayout(content_layout);
}

// Climbs through all ancestors because Qt keeps the pages in an inner stack, so the tab view is
// not the direct parent. Gives null for an item that is in no tab view.
TabViewWidget* TabViewItemWidget::tab_view() const {
    for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* view = dynamic_cast<TabViewWidget*>(up)) {
            return view;
        }
    }
    return nullptr;
}

// Works for an item in a tab view and for one still on its own. The old header leaves the bar's
// slot first, then loses its parent, and only then may be released if nothing owns it.
void TabViewItemWidget::set_header(Node& node) {
    TabViewWidget* view = tab_view();
    const int index = view != nullptr ? view->index_of_item(this) : -1;
    if (!header.isNull()) {
        QWidget* old = header;
        if (index >= 0) {
            view->bar()->setTabButton(index, QTabBar::LeftSide, nullptr);
        }
        orphan_widget(old);
        if (Node* old_node = node_of(old)) {
            old_node->release_if_unowned();
        }
    }
    header = node.view();
    // The new header waits hidden under the item. If the item is a tab, show_header() moves it to
    // the bar right away; otherwise insert() does so later.
    header->setParent(this);
    header->hide();
    if (index >= 0) {
        view->show_header(index);
    }
}

// Replaces what the tab shows: it could be const only because content_layout is a pointer.
// NOLINTNEXTLINE(readability-make-member-function-const)
void TabViewItemWidget::set_content(Node& node) {
    // takeAt() hands over only the layout's entry, which must be deleted here; the widget is a
    // separate object, so it is fetched first and released on its own.
    while (content_layout->count() > 0) {
        QWidget* old = content_layout->widget_at(0);
        delete content_layout->takeAt(0);
        orphan_widget(old);
        if (Node* old_node = node_of(old)) {
            old_node->release_if_unowned();
        }
    }
    adopt_child(*content_layout, 0, node);
}

void TabViewItemWidget::set_menu(QMenu* new_menu) {
    // Setting the same menu again must not release it, so only a different one is let go.
    if (!menu.isNull() && menu != new_menu) {
        QMenu* old = menu;
        old->setParent(nullptr, old->windowFlags());
        if (Node* old_node = node_of(old)) {
            old_node->release_if_unowned();
        }
    }
    menu = new_menu;
    // The window flags are passed on because setParent() without them would turn the menu from a
    // popup into an ordinary child widget.
    new_menu->setParent(this, new_menu->windowFlags());
}

void TabViewWidget::show_theme() {
    add_->setIcon(add_icon());
}

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

using detail::TabViewItemWidget;
using detail::TabViewWidget;
using detail::with_node;

namespace {

// A parentless visual element for a header or content slot.
Result<detail::Node*> free_visual(const UIElement& element) {
    // Lets only an element through that has a widget, is of a visual kind and has no parent. The
    // last test also refuses the header an item already has, so set_header() is not called with
    // its own old header.
    auto node = detail::resolve<detail::Node>(element);
    if (!node) {
        return std::unexpected(node.error());
    }
    if ((*node)->view() == nullptr || !detail::is_visual_child_kind((*node)->kind()) ||
        (*node)->view()->parentWidget() != nullptr) {
        return std::unexpected(detail::error_with(
            invalid_argument_code, "The element must be a visual element without a parent."));
    }
    return *node;
}

}  // namespace

TabViewItem TabViewItem::Create() {
    auto* item = new TabViewItemWidget;
    item->own_by_handles();
    return item->handle<TabViewItem>();
}

Status TabViewItem::Header(const UIElement& header) const {
    auto item = detail::resolve<TabViewItemWidget>(*this);
    if (!item) {
        return std::unexpected(item.error());
    }
    // Both handles are checked before anything changes, so an error leaves the old header in
    // place.
    auto node = free_visual(header);
    if (!node) {
        return std::unexpected(node.error());
    }
    (*item)->set_header(**node);
    return {};
}

Result<UIElement> TabViewItem::Header() const {
    return with_node<TabViewItemWidget>(*this, [](auto* item) {
        // A missing header is not an error: the caller gets an empty UIElement.
        detail::Node* header = detail::node_of(item->header.data());
        return header != nullptr ? header->template handle<UIElement>() : UIElement();
    });
}

Status TabViewItem::Content(const UIElement& content) const {
    auto item = detail::resolve<TabViewItemWidget>(*this);
    if (!item) {
        return std::unexpected(item.error());
    }
    auto node = free_visual(content);
    if (!node) {
        return std::unexpected(node.error());
    }
    (*item)->set_content(**node);
    return {};
}

Result<UIElement> TabViewItem::Content() const {
    return with_node<TabViewItemWidget>(*this, [](auto* item) {
        detail::Node* content = detail::node_of(item->content_layout->widget_at(0));
        return content != nullptr ? content->template handle<UIElement>() : UIElement();
    });
}

// The alignment is accepted and has no effect; the result tells only whether the item could be
// reached. The vertical one below works the same way.
Status TabViewItem::HorizontalContentAlignment(HorizontalAlignment) const {
    return with_node<TabViewItemWidget>(*this, [](auto*) {});
}

Status TabViewItem::VerticalContentAlignment(VerticalAlignment) const {
    return with_node<TabViewItemWidget>(*this, [](auto*) {});
}

Status TabViewItem::ContextFlyout(const MenuFlyout& menu) const {
    auto item = detail::resolve<TabViewItemWidget>(*this);
    auto flyout = detail::resolve<detail::MenuObject>(menu);
    if (!item || !flyout) {
        return std::unexpected(!item ? item.error() : flyout.error());
    }
    // A menu already on this very item passes, so setting it twice succeeds; one with another
    // parent is refused, as it would be pulled away from there.
    if ((*flyout)->parent() != nullptr && (*flyout)->parent() != *item) {
        return std::unexpected(
            detail::error_with(invalid_argument_code, "The menu belongs to another element."));
    }
    (*item)->set_menu(*flyout);
    return {};
}

Result<MenuFlyout> TabViewItem::ContextFlyout() const {
    return with_node<TabViewItemWidget>(*this, [](auto* item) {
        detail::Node* menu = detail::node_of(item->menu.data());
        return menu != nullptr ? menu->template handle<MenuFlyout>() : MenuFlyout();
    });
}

// The text is kept on the item, so it can be set before the item is in a tab view; show_header()
// then copies it to the bar. For an item that is already a tab, the bar is told here.
Status TabViewItem::TabToolTip(std::string_view value) const {
    return with_node<TabViewItemWidget>(*this, [&](auto* item) {
        item->tab_tool_tip = detail::to_qstring(value);
        if (TabViewWidget* view = item->tab_view()) {
            const int index = view->index_of_item(item);
            if (index >= 0) {
                view->bar()->setTabToolTip(index, item->tab_tool_tip);
            }
        }
    });
}

Result<std::string> TabViewItem::TabToolTip() const {
    return with_node<TabViewItemWidget>(
        *this, [](auto* item) { return detail::to_std(item->tab_tool_tip); });
}

Result<std::optional<TabViewItem>> TabView::SelectedItem() const {
    return with_node<TabViewWidget>(*this, [](auto* view) -> std::optional<TabViewItem> {
        // A view without tabs has no current widget and gives an empty optional, which is
        // different from the error for a handle that cannot be resolved.
        auto* item = dynamic_cast<TabViewItemWidget*>(view->currentWidget());
        if (item == nullptr) {
            return std::nullopt;
        }
        return item->template handle<TabViewItem>();
    });
}

Status TabView::SelectedItem(const TabViewItem& item) const {
    auto view = detail::resolve<TabViewWidget>(*this);
    auto chosen = detail::resolve<TabViewItemWidget>(item);
    if (!view || !chosen) {
        return std::unexpected(!view ? view.error() : chosen.error());
    }
    // The index doubles as the check that the item belongs to this view. Choosing the tab that is
    // already current raises no selection event, since Qt signals only a change.
    const int index = (*view)->index_of_item(*chosen);
    if (index < 0) {
        return std::unexpected(
            detail::error_with(invalid_argument_code, "The item is not in this TabView."));
    }
    (*view)->setCurrentIndex(index);
    return {};
}

// Each call adds a handler to the list and replaces none, as do the two methods below.
Status TabView::SelectionChanged(std::function<void(const TabView&)> handler) const {
    return with_node<TabViewWidget>(
        *this, [&](auto* view) { view->selection_changed.push_back(std::move(handler)); });
}

Status TabView::AddTabButtonClick(std::function<void(const TabView&)> handler) const {
    return with_node<TabViewWidget>(
        *this, [&](auto* view) { view->add_tab_click.push_back(std::move(handler)); });
}

Status TabView::TabCloseRequested(
    std::function<void(const TabView&, const TabViewItem&)> handler) const {
    return with_node<TabViewWidget>(
        *this, [&](auto* view) { view->close_requested.push_back(std::move(handler)); });
}

}  // namespace quorvel::platform
