/*
 * Measures and places the children of panels: a shared base that holds the items, a grid of
 * tracks, and a stack. The base keeps items_ and nodes_ in step, index for index, and caches size
 * answers until invalidate clears them. Both panels measure a child through child_extent or
 * child_height_for and hand its cell to place_child, which applies margin, alignment and size
 * limits. The grid settles column widths before row heights, since a child's height can depend on
 * its width.
 */
#include "layout/panel_layouts.h"

#include <algorithm>
#include <cmath>

namespace quorvel::platform::detail {

namespace {

Thickness margin_of(const Node* node) {
    return node != nullptr ? node->margin : Thickness{};
}

int horizontal(const Thickness& t) {
    // Rounds the sum, not each side: margins of 1.5 and 1.5 take 3 pixels, where rounding them one
    // by one would take 4.
    return static_cast<int>(std::lround(t.left + t.right));
}
int vertical(const Thickness& t) {
    return static_cast<int>(std::lround(t.top + t.bottom));
}

QSize limited(QWidget* child, QSize size) {
    return size.expandedTo(child->minimumSize()).boundedTo(child->maximumSize());
}

// Whether a child takes space: Collapsed elements do not. Qt's own hidden state is not asked,
// since a child not yet shown (in a hidden parent, or a list row out of view) still has a size.
bool collapsed(const QWidget* child, const Node* node) {
    return node != nullptr ? node->collapsed() : child->isHidden();
}

// Items without a widget, such as spacers, never count as shown, so callers may use the widget of
// a shown item unchecked.
bool shown(const QLayoutItem* item, const Node* node) {
    return item->widget() != nullptr && !collapsed(item->widget(), node);
}

}  // namespace

ChildLayout::~ChildLayout() {
    // Only the layout items are owned here; deleting a QWidgetItem leaves its widget alone, which
    // belongs to its parent widget.
    for (QLayoutItem* item : items_) {
        delete item;
    }
}

void ChildLayout::addItem(QLayoutItem* item) {
    items_.push_back(item);
    nodes_.push_back(node_of(item->widget()));
}

void ChildLayout::invalidate() {
    // The derived layouts measure again only when these are empty, so a change to children, tracks
    // or spacing shows up in the size answers only after a call to this.
    hint_.reset();
    minimum_.reset();
    height_for_width_.reset();
    QLayout::invalidate();
}

QLayoutItem* ChildLayout::itemAt(int index) const {
    // Qt walks a layout by raising the index until it gets null, so an index past the end must
    // give null and not fail.
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* ChildLayout::takeAt(int index) {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    // Both vectors lose the same index, or every later child would be laid out with its
    // neighbour's margins and cell. The item now belongs to the caller, as QLayout requires.
    QLayoutItem* item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    nodes_.erase(nodes_.begin() + index);
    invalidate();
    return item;
}

int ChildLayout::count() const {
    return static_cast<int>(items_.size());
}

Qt::Orientations ChildLayout::expandingDirections() const {
    return Qt::Horizontal | Qt::Vertical;
}

void ChildLayout::insert_node(int index, Node& node) {
    QWidget* widget = node.view();
    // QLayout::addChildWidget would also queue a show for every child; visibility is ours.
    if (widget->parentWidget() != parentWidget()) {
        widget->setParent(parentWidget());
    }
    // Out-of-range positions are accepted: with three children, -1 inserts in front and 7 appends.
    index = std::clamp(index, 0, count());
    items_.insert(items_.begin() + index, new QWidgetItem(widget));
    nodes_.insert(nodes_.begin() + index, &node);
    invalidate();
}

QWidget* ChildLayout::widget_at(int index) const {
    QLayoutItem* item = itemAt(index);
    return item != nullptr ? item->widget() : nullptr;
}

int ChildLayout::index_of_widget(const QWidget* widget) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->widget() == widget) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Works the answer out once and keeps it until invalidate; the search stops at the first shown
// child whose height follows its width.
bool ChildLayout::any_shown_child_has_height_for_width() const {
    if (!height_for_width_) {
        height_for_width_ = false;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (shown(items_[i], nodes_[i]) && items_[i]->widget()->hasHeightForWidth()) {
                height_for_width_ = true;
                break;
            }
        }
    }
    return *height_for_width_;
}

QSize child_extent(QWidget* child, const Node* node) {
    if (collapsed(child, node)) {
        return {0, 0};
    }
    // The size limits apply to the child alone and the margin comes on top: a child limited to 100
    // wide with margins of 8 on each side takes 116.
    QSize size = limited(child, child->sizeHint().expandedTo(child->minimumSizeHint()));
    const Thickness margin = margin_of(node);
    return {size.width() + horizontal(margin), size.height() + vertical(margin)};
}

int child_height_for(QWidget* child, const Node* node, int width) {
    if (collapsed(child, node)) {
        return 0;
    }
    const Thickness margin = margin_of(node);
    // Margins wider than the cell leave a width of 0, never a negative one.
    const int inner = std::max(0, width - horizontal(margin));
    int height = child->sizeHint().expandedTo(child->minimumSizeHint()).height();
    if (child->hasHeightForWidth()) {
        // Asks at the width the child can really get: in a cell of 500 with margins of 20 in all
        // and a maximum width of 300, the height is taken at 300, not at 480.
        height = std::max(child->heightForWidth(std::min(inner, child->maximumWidth())),
                          child->minimumSizeHint().height());
    }
    height = std::clamp(height, child->minimumHeight(), child->maximumHeight());
    return height + vertical(margin);
}

// Fits a child into its cell in a fixed order: margins off, then the width, then the height that
// follows from that width, then the position by alignment. A child without a node has no margin
// and is stretched both ways.
void place_child(QWidget* child, const Node* node, const QRect& cell) {
    const Thickness margin = margin_of(node);
    const QRect inner =
        cell.adjusted(static_cast<int>(margin.left), static_cast<int>(margin.top),
                      -static_cast<int>(margin.right), -static_cast<int>(margin.bottom));
    const auto halign = node != nullptr ? node->horizontal_alignment : HorizontalAlignment::Stretch;
    const auto valign = node != nullptr ? node->vertical_alignment : VerticalAlignment::Stretch;
    const QSize hint = child->sizeHint().expandedTo(child->minimumSizeHint());

    int width = halign == HorizontalAlignment::Stretch ? inner.width()
                                                       : std::min(hint.width(), inner.width());
    // std::clamp needs a lower bound no greater than the upper one, hence the inner max. A minimum
    // width greater than the cell wins, and the child then reaches beyond it.
    width = std::clamp(width, child->minimumWidth(),
                       std::max(child->minimumWidth(), child->maximumWidth()));
    int height = hint.height();
    if (child->hasHeightForWidth()) {
        // Uses the width just settled, so wrapped text is measured at the width it is drawn with.
        height = std::max(child->heightForWidth(width), child->minimumSizeHint().height());
    }
    if (valign == VerticalAlignment::Stretch) {
        height = inner.height();
    } else {
        height = std::min(height, inner.height());
    }
    height = std::clamp(height, child->minimumHeight(),
                        std::max(child->minimumHeight(), child->maximumHeight()));

    int x = inner.left();
    // A stretched child held back by its maximum width is centred: at most 300 wide in a cell of
    // 500, it starts 100 pixels in.
    if (halign == HorizontalAlignment::Center ||
        (halign == HorizontalAlignment::Stretch && width < inner.width())) {
        x += (inner.width() - width) / 2;
    } else if (halign == HorizontalAlignment::Right) {
        x += inner.width() - width;
    }
    int y = inner.top();
    // The same rule downwards: a stretched child that cannot fill the height sits in the middle.
    if (valign == VerticalAlignment::Center ||
        (valign == VerticalAlignment::Stretch && height < inner.height())) {
        y += (inner.height() - height) / 2;
    } else if (valign == VerticalAlignment::Bottom) {
        y += inner.height() - height;
    }
    child->setGeometry(x, y, width, height);
}

// ---- Grid ----

namespace {

// A grid without definitions acts as one default track. The result is therefore never empty, which
// the clamping in track_index and the gap counts (tracks less one) rely on.
std::vector<TrackDefinition> or_single(const std::vector<TrackDefinition>& tracks) {
    return tracks.empty() ? std::vector<TrackDefinition>{TrackDefinition{}} : tracks;
}

int track_index(int wanted, std::size_t count) {
    // A child asking for track 5 of 3 lands in the last one, index 2, and a negative number lands
    // in the first. The count must be at least 1.
    return std::clamp(wanted, 0, static_cast<int>(count) - 1);
}

struct Cell {
    std::size_t row;
    std::size_t column;
};

// The cell a child sits in: its Grid.Row and Grid.Column clamped to the tracks there are.
Cell cell_of(const Node* node, std::size_t rows, std::size_t columns) {
    return {
        static_cast<std::size_t>(track_index(node != nullptr ? node->grid_row : 0, rows)),
        static_cast<std::size_t>(track_index(node != nullptr ? node->grid_column : 0, columns))};
}

// Shares `space` among star tracks by weight, fixing tracks whose share is below their minimum.
void share_stars(const std::vector<TrackDefinition>& tracks, std::vector<int>& sizes, int space) {
    // With 300 to share, weights 1 and 2 get 100 and 200. If the first has a minimum of 150, it is
    // fixed there, and the next round gives the second the remaining 150. Each further round has
    // fixed at least one more track, so the loop ends.
    std::vector<bool> fixed(tracks.size(), false);
    for (bool changed = true; changed;) {
        changed = false;
        double weight = 0;
        int left = space;
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            if (tracks[i].length.unit != GridLength::Unit::Star) {
                continue;
            }
            if (fixed[i]) {
                left -= sizes[i];
            } else {
                weight += tracks[i].length.value;
            }
        }
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            if (tracks[i].length.unit != GridLength::Unit::Star || fixed[i]) {
                continue;
            }
            // Space already overdrawn by fixed tracks counts as zero, and so does a share when the
            // weights add up to nothing.
            const double share =
                weight > 0 ? std::max(0, left) * tracks[i].length.value / weight : 0;
            // Rounding down keeps the sum within the space; 100 shared by three equal tracks gives
            // 33 each and leaves one pixel unused.
            sizes[i] = static_cast<int>(std::floor(share));
            if (share < tracks[i].minimum) {
                sizes[i] = static_cast<int>(std::ceil(tracks[i].minimum));
                fixed[i] = true;
                changed = true;
            }
        }
    }
}

}  // namespace

// Sizes the tracks of one direction: pixel tracks by their length, Auto tracks by their largest
// child, star tracks by what remains. The column pass gets an empty column_widths and never reads
// it; the row pass needs the finished widths, so columns must be sized first.
std::vector<int> GridLayout::track_sizes(const std::vector<TrackDefinition>& definitions,
                                         int available, bool rows_pass,
                                         const std::vector<int>& column_widths) const {
    const auto tracks = or_single(definitions);
    std::vector<int> sizes(tracks.size(), 0);
    const int gaps = rows_pass ? row_spacing : column_spacing;
    const auto columns_used = or_single(columns);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].length.unit == GridLength::Unit::Pixel) {
            sizes[i] =
                static_cast<int>(std::lround(std::max(tracks[i].length.value, tracks[i].minimum)));
        } else if (tracks[i].length.unit == GridLength::Unit::Auto) {
            sizes[i] = static_cast<int>(std::ceil(tracks[i].minimum));
        }
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const QLayoutItem* item = items_[i];
        if (!shown(item, nodes_[i])) {
            continue;
        }
        QWidget* child = item->widget();
        const Node* node = nodes_[i];
        const auto [row, column] = cell_of(node, or_single(rows).size(), columns_used.size());
        const std::size_t index = rows_pass ? row : column;
        // Children in pixel and star tracks have no say in the size here; they take what the track
        // gets.
        if (tracks[index].length.unit != GridLength::Unit::Auto) {
            continue;
        }
        // A row's height is taken at the real column width, so text that wraps in a narrow column
        // makes its Auto row taller.
        const int extent = rows_pass ? child_height_for(child, node, column_widths[column])
                                     : child_extent(child, node).width();
        sizes[index] = std::max(sizes[index], extent);
    }
    int used = gaps * static_cast<int>(tracks.size() - 1);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].length.unit != GridLength::Unit::Star) {
            used += sizes[i];
        }
    }
    // The remainder is negative when the other tracks already overfill the panel; star tracks then
    // fall back to their minimum.
    share_stars(tracks, sizes, available - used);
    return sizes;
}

// Adds up the tracks as the content would like them or, with `minimum`, as small as they may get.
// The two differ only in star tracks, whose content is left out of the minimum so that the grid
// can shrink below it.
QSize GridLayout::natural_size(bool minimum) const {
    const auto row_tracks = or_single(rows);
    const auto column_tracks = or_single(columns);
    std::vector<int> widths(column_tracks.size(), 0);
    std::vector<int> heights(row_tracks.size(), 0);
    auto base = [](const TrackDefinition& track, bool take_minimum) {
        if (track.length.unit == GridLength::Unit::Pixel) {
            return static_cast<int>(std::lround(std::max(track.length.value, track.minimum)));
        }
        (void)take_minimum;
        return static_cast<int>(std::ceil(track.minimum));
    };
    for (std::size_t i = 0; i < column_tracks.size(); ++i) {
        widths[i] = base(column_tracks[i], minimum);
    }
    for (std::size_t i = 0; i < row_tracks.size(); ++i) {
        heights[i] = base(row_tracks[i], minimum);
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const QLayoutItem* item = items_[i];
        if (!shown(item, nodes_[i])) {
            continue;
        }
        QWidget* child = item->widget();
        const Node* node = nodes_[i];
        const auto [row, column] = cell_of(node, row_tracks.size(), column_tracks.size());
        const QSize extent = child_extent(child, node);
        const bool star_row = row_tracks[row].length.unit == GridLength::Unit::Star;
        const bool star_column = column_tracks[column].length.unit == GridLength::Unit::Star;
        // A star column with a minimum of 50 holding a child 200 wide counts 200 in the hint but
        // 50 in the minimum. Pixel tracks keep their length either way.
        if (column_tracks[column].length.unit != GridLength::Unit::Pixel &&
            !(minimum && star_column)) {
            widths[column] = std::max(widths[column], extent.width());
        }
        if (row_tracks[row].length.unit != GridLength::Unit::Pixel && !(minimum && star_row)) {
            heights[row] = std::max(heights[row], extent.height());
        }
    }
    int width = column_spacing * static_cast<int>(widths.size() - 1);
    for (int w : widths) {
        width += w;
    }
    int height = row_spacing * static_cast<int>(heights.size() - 1);
    for (int h : heights) {
        height += h;
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize GridLayout::sizeHint() const {
    if (!hint_) {
        hint_ = natural_size(false);
    }
    return *hint_;
}
QSize GridLayout::minimumSize() const {
    if (!minimum_) {
        minimum_ = natural_size(true);
    }
    return *minimum_;
}

bool GridLayout::hasHeightForWidth() const {
    return any_shown_child_has_height_for_width();
}

// Sizes the columns just as setGeometry does, then measures the children at those widths. Star
// rows count with their content here, since there is no given height yet from which to share a
// rest.
int GridLayout::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const std::vector<int> widths = track_sizes(columns, width - m.left() - m.right(), false, {});
    const auto row_tracks = or_single(rows);
    std::vector<int> heights(row_tracks.size(), 0);
    for (std::size_t i = 0; i < row_tracks.size(); ++i) {
        if (row_tracks[i].length.unit == GridLength::Unit::Pixel) {
            heights[i] = static_cast<int>(
                std::lround(std::max(row_tracks[i].length.value, row_tracks[i].minimum)));
        } else {
            heights[i] = static_cast<int>(std::ceil(row_tracks[i].minimum));
        }
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!shown(items_[i], nodes_[i])) {
            continue;
        }
        const Node* node = nodes_[i];
        const auto [row, column] = cell_of(node, row_tracks.size(), widths.size());
        if (row_tracks[row].length.unit != GridLength::Unit::Pixel) {
            heights[row] =
                std::max(heights[row], child_height_for(items_[i]->widget(), node, widths[column]));
        }
    }
    int height = row_spacing * static_cast<int>(heights.size() - 1) + m.top() + m.bottom();
    for (int h : heights) {
        height += h;
    }
    return height;
}

void GridLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    const std::vector<int> widths = track_sizes(columns, area.width(), false, {});
    const std::vector<int> heights = track_sizes(rows, area.height(), true, widths);
    std::vector<int> xs(widths.size(), area.left());
    for (std::size_t i = 1; i < widths.size(); ++i) {
        // Each track starts after the one before and a gap: widths of 100 and 50 with a spacing of
        // 8 put the columns at 0, 108 and 166.
        xs[i] = xs[i - 1] + widths[i - 1] + column_spacing;
    }
    std::vector<int> ys(heights.size(), area.top());
    for (std::size_t i = 1; i < heights.size(); ++i) {
        ys[i] = ys[i - 1] + heights[i - 1] + row_spacing;
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        QLayoutItem* item = items_[i];
        if (!shown(item, nodes_[i])) {
            continue;
        }
        QWidget* child = item->widget();
        const Node* node = nodes_[i];
        const auto [row, column] = cell_of(node, heights.size(), widths.size());
        // Children of the same cell each get the whole of it, so they lie over one another unless
        // their alignment or margins keep them apart.
        place_child(child, node, QRect(xs[column], ys[row], widths[column], heights[row]));
    }
}

// ---- StackPanel ----

QSize StackLayout::sizeHint() const {
    // Sums the extents along the stack and takes the largest one across it, whichever way the
    // stack runs.
    if (hint_) {
        return *hint_;
    }
    int along = 0;
    int across = 0;
    int shown_count = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const QLayoutItem* item = items_[i];
        if (!shown(item, nodes_[i])) {
            continue;
        }
        const QSize extent = child_extent(item->widget(), nodes_[i]);
        ++shown_count;
        if (orientation == Qt::Vertical) {
            along += extent.height();
            across = std::max(across, extent.width());
        } else {
            along += extent.width();
            across = std::max(across, extent.height());
        }
    }
    // Gaps lie only between shown children: three of 20 with a spacing of 4 take 68. The max keeps
    // a stack with none shown from getting a negative gap.
    along += spacing_pixels * std::max(0, shown_count - 1);
    const QMargins m = contentsMargins();
    const QSize size = orientation == Qt::Vertical ? QSize(across, along) : QSize(along, across);
    hint_ = QSize(size.width() + m.left() + m.right(), size.height() + m.top() + m.bottom());
    return *hint_;
}

QSize StackLayout::minimumSize() const {
    return sizeHint();
}

bool StackLayout::hasHeightForWidth() const {
    // In a horizontal stack the children keep their natural widths, so its height is not asked for
    // by width.
    return orientation == Qt::Vertical && any_shown_child_has_height_for_width();
}

int StackLayout::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const int inner = width - m.left() - m.right();
    int height = 0;
    int shown_count = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const QLayoutItem* item = items_[i];
        if (shown(item, nodes_[i])) {
            // Must measure as setGeometry does, at the same inner width, or the height asked for
            // would not match the rows placed.
            height += child_height_for(item->widget(), nodes_[i], inner);
            ++shown_count;
        }
    }
    return height + spacing_pixels * std::max(0, shown_count - 1) + m.top() + m.bottom();
}

void StackLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    int cursor = orientation == Qt::Vertical ? area.top() : area.left();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        QLayoutItem* item = items_[i];
        if (!shown(item, nodes_[i])) {
            continue;
        }
        QWidget* child = item->widget();
        const Node* node = nodes_[i];
        if (orientation == Qt::Vertical) {
            // Children keep their full height even past the bottom of the panel; unlike in the
            // horizontal case, nothing is cut to fit.
            const int height = child_height_for(child, node, area.width());
            place_child(child, node, QRect(area.left(), cursor, area.width(), height));
            cursor += height + spacing_pixels;
        } else {
            // Children past the end get what is left, so trimmed text ends in an ellipsis.
            const int left = std::max(0, area.right() + 1 - cursor);
            // QRect::right() is the last pixel inside, hence the 1 added above. In an area from 0
            // to 299 with the cursor at 260, 40 are left, so a child wanting 90 gets a cell of 40
            // and those after it get 0.
            const int width = std::min(child_extent(child, node).width(), left);
            place_child(child, node, QRect(cursor, area.top(), width, area.height()));
            cursor += width + spacing_pixels;
        }
    }
}

}  // namespace quorvel::platform::detail
