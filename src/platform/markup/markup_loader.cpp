/*
 * Turns markup text into a tree of live nodes in one forward pass and returns a handle to the
 * root. XamlReader::Load picks a reader, and the same Loader template drives it: read_document
 * finds the root, read_element creates a node, sets its attributes and recurses through
 * read_children and read_child, and add_child hands the finished child to its parent. The
 * functions share the reader's position, so one that reads an element must stop exactly on that
 * element's EndElement. They also share the name scope and a stack of style resources. Problems
 * travel up as strings that already carry a position, and load() wraps them in an Error. A node
 * belongs to an OwnedNode until a parent or the handles take it, so a failed load deletes what it
 * had built.
 */
#include <QtCore/QStringDecoder>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QGuiApplication>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "accessibility/accessibility.h"
#include "controls/button_widgets.h"
#include "controls/indicator_widgets.h"
#include "controls/selection_widgets.h"
#include "layout/panel_widgets.h"
#include "markup/markup_attributes.h"
#include "markup/markup_elements.h"
#include "markup/markup_load_fault.h"
#include "markup/markup_scanner.h"
#include "markup/markup_values.h"
#include "platform/markup_reader.h"
#include "theme/theme_switch.h"
#include "windows/menu_objects.h"
#include "windows/window_widgets.h"

namespace quorvel::platform {

namespace detail {
namespace {

// A Style of Grid.Resources: the setters applied to an element of the target kind.
struct Style {
    // The initial value is only a placeholder; read_style sets the real target from TargetType
    // before it stores the style.
    ElementKind target = ElementKind::Grid;
    // Property names and values stay as text, in written order, and apply_one parses them again
    // for each element that uses the style. Repeated properties are kept, so the later setter is
    // applied last.
    std::vector<std::pair<QString, QString>> setters;
};

// The key views a string literal, which lives as long as the program, so the table can be
// constexpr and owns nothing.
struct BuiltinStyle {
    QStringView key;
    ElementKind target;
};

// apply_style searches this table only after the resources of the enclosing elements, so a style
// in the markup with the same key hides the entry here. A new entry also needs its effect written
// in apply_builtin_style, since the table holds just the key and the kind it fits.
constexpr BuiltinStyle builtin_styles[] = {
    {u"AccentButtonStyle", ElementKind::Button},
    {u"DefaultContentDialogStyle", ElementKind::ContentDialog},
    {u"SubtitleTextBlockStyle", ElementKind::TextBlock},
};

using Problem = std::string;

// Messages are std::string while the readers give UTF-16 views; the result is UTF-8 and owns its
// characters, so it stays valid after the reader moves on.
std::string text_of(QStringView text) {
    return text.toString().toStdString();
}

// Deletes a node that never made it into the tree.
struct NodeDeleter {
    // Deletion goes through object(), the node's underlying object, rather than through the Node
    // pointer itself.
    void operator()(Node* node) const {
        if (node != nullptr) {
            delete node->object();
        }
    }
};
using OwnedNode = std::unique_ptr<Node, NodeDeleter>;

// Reads one text with `Reader`: QXmlStreamReader, or the quicker MarkupScanner for its subset.
template <class Reader>
class Loader {
  public:
    // Source is a QString for the quick reader and a QByteArray for QXmlStreamReader. It is moved
    // into the reader, and each Loader makes its own name scope, so two attempts at one text share
    // no names.
    template <class Source>
    explicit Loader(Source text) : xml_(std::move(text)), scope_(std::make_shared<NameScope>()) {}

    // Runs the whole read and then changes the owner of the root: release() ends the OwnedNode's
    // claim, own_by_handles() passes the lifetime to handles, and the returned object is built
    // from the node's life(). Without the release the OwnedNode would delete the root on return.
    // All failures of the read get the one parse error code, and the message tells them apart.
    Result<DependencyObject> load() {
        auto root = read_document();
        if (!root) {
            return std::unexpected(Error{markup_parse_error_code, root.error()});
        }
        Node* node = root->release();
        node->own_by_handles();
        return DependencyObject(node->life());
    }

  private:
    using NodeResult = std::expected<OwnedNode, std::string>;

    // The position is where the reader stands when the message is made, so at() has to be called
    // before reading on. Messages that come back from nested calls already contain it and are
    // passed up unchanged; sending them through at() or fail() again would add a second position.
    std::string at(const std::string& problem) const {
        return problem + " [Line: " + std::to_string(xml_.lineNumber()) +
               " Position: " + std::to_string(xml_.columnNumber()) + "]";
    }

    std::unexpected<std::string> fail(const std::string& problem) const {
        return std::unexpected(at(problem));
    }

    std::string xml_problem() const {
        return at("The markup is not well-formed XML: " + xml_.errorString().toStdString());
    }

    // Keeps reading after the root has been closed, so that a second root, stray text or broken
    // XML behind it still fails the load. The root element itself is consumed by read_element, and
    // this loop therefore sees only what lies outside it.
    NodeResult read_document() {
        OwnedNode root;
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
                case QXmlStreamReader::StartDocument:
                case QXmlStreamReader::EndDocument:
                case QXmlStreamReader::Comment:
                    break;
                case QXmlStreamReader::DTD:
                    return fail("A document type declaration is not allowed.");
                case QXmlStreamReader::ProcessingInstruction:
                    return fail("Processing instructions are not allowed.");
                case QXmlStreamReader::EntityReference:
                    return fail("Unknown entity '&" + text_of(xml_.name()) + ";'.");
                case QXmlStreamReader::Characters:
                    if (!xml_.isWhitespace()) {
                        return fail("Unexpected text outside the root element.");
                    }
                    break;
                case QXmlStreamReader::StartElement: {
                    if (root) {
                        return fail("The markup has more than one root element.");
                    }
                    if (auto problem = check_root_namespaces()) {
                        return std::unexpected(*problem);
                    }
                    auto element = read_element(std::nullopt);
                    if (!element) {
                        return element;
                    }
                    root = std::move(*element);
                    break;
                }
                case QXmlStreamReader::Invalid:
                    // A text that ends before any element, such as an empty one, is reported as
                    // having no root instead of as malformed XML.
                    if (!root && xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
                        return fail("The markup has no root element.");
                    }
                    return std::unexpected(xml_problem());
                default:
                    break;
            }
        }
        if (xml_.hasError()) {
            return std::unexpected(xml_problem());
        }
        if (!root) {
            return fail("The markup has no root element.");
        }
        return root;
    }

    // Needs the reader on the root's StartElement, because namespaceDeclarations() covers the
    // current element only. The presentation namespace must be the default one and the language
    // namespace must use the prefix x; the same addresses under other prefixes do not count.
    std::optional<std::string> check_root_namespaces() const {
        bool presentation = false;
        bool language = false;
        for (const auto& declaration : xml_.namespaceDeclarations()) {
            if (declaration.prefix().isEmpty() &&
                declaration.namespaceUri() ==
                    QLatin1String(presentation_namespace.data(), presentation_namespace.size())) {
                presentation = true;
            } else if (declaration.prefix() == u"x" &&
                       declaration.namespaceUri() ==
                           QLatin1String(xaml_language_namespace.data(),
                                         xaml_language_namespace.size())) {
                language = true;
            }
        }
        if (!presentation) {
            return at("The root element does not declare the presentation namespace (xmlns).");
        }
        if (!language) {
            return at("The root element does not declare the XAML namespace (xmlns:x).");
        }
        return std::nullopt;
    }

    // Permits just the two pairs of prefix and namespace that the root must declare. Repeating
    // them on a nested element is fine, while an extra prefix fails the load even if nothing uses
    // it.
    std::optional<std::string> check_declarations() const {
        for (const auto& declaration : xml_.namespaceDeclarations()) {
            const bool known =
                (declaration.prefix().isEmpty() &&
                 declaration.namespaceUri() ==
                     QLatin1String(presentation_namespace.data(), presentation_namespace.size())) ||
                (declaration.prefix() == u"x" &&
                 declaration.namespaceUri() ==
                     QLatin1String(xaml_language_namespace.data(), xaml_language_namespace.size()));
            if (!known) {
                return at("Unsupported namespace declaration for '" +
                          text_of(declaration.namespaceUri()) + "'.");
            }
        }
        return std::nullopt;
    }

    bool in_presentation() const {
        return xml_.namespaceUri() ==
               QLatin1String(presentation_namespace.data(), presentation_namespace.size());
    }

    bool in_language() const {
        return xml_.namespaceUri() ==
               QLatin1String(xaml_language_namespace.data(), xaml_language_namespace.size());
    }

    // Reads the element at the reader's StartElement, children included.
    NodeResult read_element(std::optional<ElementKind> parent, QWidget* container = nullptr) {
        // Tested before the guard counts this element. With a limit of 3, the third nested element
        // arrives with depth_ at 2 and is read, while the fourth finds 3 and is refused. This
        // bounds the recursion, and with it the stack that deeply nested markup can use.
        if (depth_ == markup_max_depth) {
            return fail("Elements are nested more than " + std::to_string(markup_max_depth) +
                        " levels deep.");
        }
        const DepthGuard level(depth_);
        if (auto problem = check_declarations()) {
            return std::unexpected(*problem);
        }
        const QStringView name = xml_.name();
        if (!in_presentation()) {
            return fail("Unknown element '" + text_of(xml_.qualifiedName()) + "'.");
        }
        auto type = element_type(name);
        // An accelerator is let through only when the caller passes MenuFlyoutItem as parent; a
        // root has no parent and so is refused too. A dotted name gets its own message here
        // because read_child takes property elements away first, which leaves a root such as
        // Grid.Resources as the case that arrives.
        if (!type || (type->kind == ElementKind::KeyboardAccelerator &&
                      parent != ElementKind::MenuFlyoutItem)) {
            if (name.contains(u'.')) {
                return fail("The property element '" + text_of(name) + "' is not allowed here.");
            }
            return fail("Unknown element '" + text_of(name) + "'.");
        }
        // Only a text box reads an attribute before it exists; others skip the search.
        const QStringView accepts_return =
            type->kind == ElementKind::TextBox
                ? xml_.attributes().value(QLatin1String("AcceptsReturn"))
                : QStringView();
        // From here the node has an owner, so the early returns below delete it. It may already
        // have `container` as its Qt parent; that causes no double deletion, since a QObject
        // leaves its parent's child list when it is destroyed.
        OwnedNode node(create_element(*type, accepts_return, container));
        node->scope = scope_;
        if (!parent && is_visual_child_kind(type->kind)) {
            // Every font set below asks the widget's screen; a parentless root would have it
            // searched by position for each one. The root is put into a window before it shows.
            node->view()->setScreen(QGuiApplication::primaryScreen());
        }
        // Attributes are applied before the element's own resource level is pushed, so its Style
        // can refer to resources of enclosing elements but not to those written inside itself.
        if (auto problem = apply_attributes(*node, *type)) {
            return std::unexpected(*problem);
        }
        // One level is pushed per open element, and read_style fills the topmost one. The pop
        // comes before the result is looked at, so the stack stays balanced on failure as well.
        // Styles are visible to the children that follow them and vanish once the element has been
        // read.
        resources_.emplace_back();
        auto children = read_children(*node, *type);
        resources_.pop_back();
        if (children) {
            return std::unexpected(*children);
        }
        // Called after the attributes and children, so the node can judge its complete content.
        // The reader is on the element's end by now, and an error from here carries that position
        // instead of the start tag's.
        if (auto finished = node->finish_markup(); !finished) {
            return fail(finished.error().message);
        }
        name_from_content(*node);
        return node;
    }

    // Style is applied first wherever it stands in the tag, and the plain attributes follow in
    // written order, so they override the style. With SubtitleTextBlockStyle and FontSize="14",
    // the size is set to 20 and then to 14. The loop skips Style afterwards because it has been
    // dealt with.
    std::optional<std::string> apply_attributes(Node& node, const ElementType& type) {
        const auto& attributes = xml_.attributes();
        const QStringView style = attributes.value(QLatin1String("Style"));
        if (!style.isNull()) {
            if (auto problem = apply_style(node, type, style)) {
                return problem;
            }
        }
        for (const auto& attribute : attributes) {
            const QStringView attribute_name = attribute.name();
            const QStringView value = attribute.value();
            if (!attribute.namespaceUri().isEmpty()) {
                const bool x_name =
                    attribute.namespaceUri() == QLatin1String(xaml_language_namespace.data(),
                                                              xaml_language_namespace.size()) &&
                    attribute_name == u"Name";
                // x:Name is the one attribute accepted with a namespace, and only on nodes that
                // have a view. Anything else with a prefix is reported as unknown under its
                // qualified name.
                if (!x_name || node.view() == nullptr) {
                    return unknown_attribute(attribute.qualifiedName(), type.name);
                }
                if (auto problem = register_name(node, value)) {
                    return problem;
                }
                continue;
            }
            if (attribute_name == u"Style") {
                continue;
            }
            if (auto problem = apply_one(node, type.name, attribute_name, value)) {
                return problem;
            }
        }
        return std::nullopt;
    }

    // Serves attributes and style setters alike. The shared properties are tried first and the
    // node's own second. A PropertyResult has three outcomes: an error means the value was bad,
    // true means the property was set, and false means nobody knows the name, which ends as an
    // unknown attribute.
    std::optional<std::string> apply_one(Node& node, QStringView element, QStringView name,
                                         QStringView value) {
        const AttributeTraits traits = attribute_traits(name);
        // A value that looks like an extension passes only for brush properties, which can take
        // {ThemeResource ...}, and for text properties. Elsewhere it is refused up front with a
        // message that names the extension.
        if (looks_like_extension(value) && !traits.takes_brush && !traits.takes_text) {
            return at("Unsupported markup extension '" + text_of(value) + "' for '" +
                      text_of(name) + "' on '" + text_of(element) + "'.");
        }
        PropertyResult applied = set_common_property(node, traits.common, name, value);
        if (applied && !*applied) {
            applied = node.set_property(name, value);
        }
        if (!applied) {
            return at(applied.error() + " (on '" + text_of(element) + "')");
        }
        if (!*applied) {
            return unknown_attribute(name, element);
        }
        // Recorded only after the value was set successfully. The note keeps the original text
        // with the property name, because the applied brush no longer shows which theme resource
        // it came from.
        if (traits.takes_brush && value.contains(u"{ThemeResource")) {
            remember_theme_bound(node, name, value);
        }
        return std::nullopt;
    }

    std::string unknown_attribute(QStringView name, QStringView element) const {
        return at("Unknown attribute '" + text_of(name) + "' on '" + text_of(element) + "'.");
    }

    // emplace leaves the first entry alone when the name exists, so a duplicate anywhere in the
    // text is an error and not a replacement. The scope stores a plain pointer and does not own
    // the node. x_name is set last, so a refused name is not left on the node.
    std::optional<std::string> register_name(Node& node, QStringView value) {
        const std::string name = text_of(value);
        if (name.empty()) {
            return at("x:Name is empty.");
        }
        if (!scope_->names.emplace(name, &node).second) {
            return at("The name '" + name + "' is used twice.");
        }
        node.x_name = name;
        return std::nullopt;
    }

    std::optional<std::string> apply_style(Node& node, const ElementType& type, QStringView value) {
        auto key = static_resource_key(value);
        if (!key) {
            return at("Style must be a {StaticResource ...} reference, not '" + text_of(value) +
                      "'.");
        }
        // Searches from the innermost level outwards, and the first match decides. If an inner
        // Grid defines a key for TextBlock and an outer one defines the same key for Button, a
        // Button inside the inner Grid gets the wrong-kind error; the search does not go on to the
        // outer style.
        for (auto level = resources_.rbegin(); level != resources_.rend(); ++level) {
            auto found = level->find(key->toString());
            if (found == level->end()) {
                continue;
            }
            if (found->second.target != type.kind) {
                return at("The style '" + text_of(*key) + "' is not for a '" + text_of(type.name) +
                          "'.");
            }
            for (const auto& [property, setting] : found->second.setters) {
                if (auto problem = apply_one(node, type.name, property, setting)) {
                    return problem;
                }
            }
            return std::nullopt;
        }
        for (const BuiltinStyle& builtin : builtin_styles) {
            if (builtin.key != *key) {
                continue;
            }
            if (builtin.target != type.kind) {
                return at("The style '" + text_of(*key) + "' is not for a '" + text_of(type.name) +
                          "'.");
            }
            apply_builtin_style(node);
            return std::nullopt;
        }
        return at("Unknown resource '" + text_of(*key) + "'.");
    }

    // Expects the caller to have matched the kind already. DefaultContentDialogStyle is accepted
    // as a key but changes nothing here, since only buttons and text blocks have a branch.
    static void apply_builtin_style(Node& node) {
        if (auto* button = dynamic_cast<ButtonWidget*>(&node)) {
            button->set_accent();
        } else if (node.kind() == ElementKind::TextBlock) {
            (void)node.set_property(u"FontSize", u"20");
            (void)node.set_property(u"FontWeight", u"SemiBold");
        }
    }

    // Reads up to the element's EndElement; an error message, or nothing.
    std::optional<std::string> read_children(Node& node, const ElementType& type) {
        // Lives in this call and is passed down by reference, so the children are counted per
        // parent. A nested element starts again at 0.
        int single_children = 0;
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
                case QXmlStreamReader::EndElement:
                    return std::nullopt;
                case QXmlStreamReader::Comment:
                    break;
                case QXmlStreamReader::Characters:
                    if (!xml_.isWhitespace()) {
                        return at("Unexpected text '" + text_of(xml_.text().trimmed()) + "' in '" +
                                  text_of(type.name) + "'.");
                    }
                    break;
                case QXmlStreamReader::StartElement:
                    if (auto problem = read_child(node, type, single_children)) {
                        return problem;
                    }
                    break;
                case QXmlStreamReader::ProcessingInstruction:
                    return at("Processing instructions are not allowed.");
                case QXmlStreamReader::EntityReference:
                    return at("Unknown entity '&" + text_of(xml_.name()) + ";'.");
                case QXmlStreamReader::Invalid:
                    return xml_problem();
                default:
                    break;
            }
        }
        return xml_.hasError() ? xml_problem() : at("The markup ends inside an element.");
    }

    // The order of the tests matters. Dotted names are property elements and must not reach
    // read_element, which would refuse them. x:String belongs to the language namespace, which
    // read_element refuses as well, so it is read here as plain text and makes no node.
    std::optional<std::string> read_child(Node& node, const ElementType& type, int& singles) {
        const QStringView name = xml_.name();
        if (in_presentation() && name.contains(u'.')) {
            return read_property_element(node, type);
        }
        if (in_language() && name == u"String") {
            if (type.content != ContentModel::ComboItems) {
                return at("x:String is not allowed in '" + text_of(type.name) + "'.");
            }
            auto text = read_string();
            if (!text) {
                return text.error();
            }
            // The cast relies on the ComboItems content model being given to combo boxes only; the
            // test above is what guards it.
            static_cast<ComboBoxWidget&>(node).add_item(*text);
            return std::nullopt;
        }
        auto child = read_element(type.kind, container_of(node, type));
        if (!child) {
            return child.error();
        }
        return add_child(node, type, std::move(*child), singles);
    }

    // The widget a child element is created in, so that adding it needs no reparenting.
    static QWidget* container_of(Node& node, const ElementType& type) {
        // Combo items and menu entries are created without a parent and attached in add_child. The
        // content of a ScrollViewer also starts without one and is handed over through set_content
        // in place_single.
        const bool inside =
            type.content == ContentModel::Children || type.content == ContentModel::SelectorItems ||
            (type.content == ContentModel::Single && node.kind() != ElementKind::ScrollViewer);
        return inside ? node.view() : nullptr;
    }

    // Takes ownership of the child for the length of the call. A refusal returns with `child`
    // still holding the node, which deletes it; only the path past the switch releases it, once
    // the parent has taken over. A new case must therefore attach the child before it breaks out.
    std::optional<std::string> add_child(Node& node, const ElementType& type, OwnedNode child,
                                         int& singles) {
        const ElementKind kind = child->kind();
        auto refuse = [&] {
            return at("A '" + std::string(kind_name(kind)) + "' cannot be inside a '" +
                      text_of(type.name) + "'.");
        };
        switch (type.content) {
            case ContentModel::None:
                return refuse();
            case ContentModel::Children:
                if (!is_visual_child_kind(kind)) {
                    return refuse();
                }
                // The current count is used as the index, so the child goes to the end and markup
                // order is kept: with two children present, the third goes in at index 2.
                adopt_child(*static_cast<PanelWidget&>(node).child_layout(),
                            static_cast<PanelWidget&>(node).child_layout()->count(), *child);
                break;
            case ContentModel::Single:
                if (!is_visual_child_kind(kind)) {
                    return refuse();
                }
                if (++singles > 1) {
                    return at("A '" + text_of(type.name) + "' holds only one element.");
                }
                place_single(node, *child);
                break;
            case ContentModel::ComboItems: {
                if (kind != ElementKind::ComboBoxItem) {
                    return refuse();
                }
                auto& combo = static_cast<ComboBoxWidget&>(node);
                auto* item = static_cast<ComboBoxItemObject*>(child.get());
                // The combo box gets the item's content for its list, and the item object becomes
                // its Qt child, so it lives on until the combo box goes.
                combo.add_item(item->content);
                item->setParent(&combo);
                break;
            }
            case ContentModel::SelectorItems:
            case ContentModel::MenuItems:
            case ContentModel::MenuBarItems: {
                // The three list-like models differ only in which collection of the node they
                // fill. The host is used without a null check, so an element given one of these
                // models must provide the matching collection. Inserting at size() appends.
                const VectorId id =
                    type.content == ContentModel::SelectorItems ? VectorId::SelectorBarItems
                    : type.content == ContentModel::MenuItems   ? VectorId::MenuItems
                                                                : VectorId::MenuBarItems;
                ItemHost* host = node.items(id);
                if (!host->accepts(*child)) {
                    return refuse();
                }
                if (auto inserted = host->insert(host->size(), *child); !inserted) {
                    return at(inserted.error().message);
                }
                break;
            }
        }
        (void)child.release();
        return std::nullopt;
    }

    static void place_single(Node& node, Node& child) {
        switch (node.kind()) {
            case ElementKind::Border:
                adopt_child(*static_cast<BorderWidget&>(node).child_layout(), 0, child);
                break;
            case ElementKind::ScrollViewer:
                static_cast<ScrollViewerWidget&>(node).set_content(child.view());
                break;
            case ElementKind::Button:
                static_cast<ButtonWidget&>(node).set_content(child);
                break;
            // The default branch casts to ContentDialogWidget. A further element with Single
            // content needs its own case, or it would be treated as a dialog.
            default:
                static_cast<ContentDialogWidget&>(node).set_content(child);
                break;
        }
    }

    // Collects the text in pieces, because a comment may split it: a, a comment and then b give
    // "ab". Whitespace is kept as written. Success leaves the reader on the EndElement of
    // x:String, as read_children expects.
    std::expected<QString, std::string> read_string() {
        if (!xml_.attributes().isEmpty()) {
            return std::unexpected(at("x:String takes no attributes."));
        }
        QString text;
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
                case QXmlStreamReader::Characters:
                    text += xml_.text();
                    break;
                case QXmlStreamReader::EndElement:
                    return text;
                case QXmlStreamReader::Comment:
                    break;
                case QXmlStreamReader::StartElement:
                    return std::unexpected(at("x:String holds only text."));
                case QXmlStreamReader::Invalid:
                    return std::unexpected(xml_problem());
                default:
                    return std::unexpected(at("x:String holds only text."));
            }
        }
        return std::unexpected(xml_.hasError() ? xml_problem()
                                               : at("The markup ends inside an element."));
    }

    // "Owner.Property" children: definitions, resources, menu item icon and accelerators.
    std::optional<std::string> read_property_element(Node& node, const ElementType& type) {
        // Attributes are refused before the name is looked at, for known and unknown property
        // elements alike. The owner part of the name must match the element itself, so
        // Grid.Resources inside a Border is an error.
        const QString name = xml_.name().toString();
        if (!xml_.attributes().isEmpty()) {
            return at("The property element '" + text_of(name) + "' takes no attributes.");
        }
        if (type.kind == ElementKind::Grid &&
            (name == u"Grid.RowDefinitions" || name == u"Grid.ColumnDefinitions")) {
            return read_definitions(static_cast<GridWidget&>(node), name == u"Grid.RowDefinitions");
        }
        if (type.kind == ElementKind::Grid && name == u"Grid.Resources") {
            return read_resources();
        }
        if (type.kind == ElementKind::MenuFlyoutItem &&
            (name == u"MenuFlyoutItem.Icon" || name == u"MenuFlyoutItem.KeyboardAccelerators")) {
            return read_menu_item_part(static_cast<MenuActionObject&>(node),
                                       name == u"MenuFlyoutItem.Icon");
        }
        return at("The property element '" + text_of(name) + "' is not allowed in '" +
                  text_of(type.name) + "'.");
    }

    // Calls `each` for every child element of the current element; `each` reads it fully.
    template <class Each>
    std::optional<std::string> for_each_child(QStringView owner, Each&& each) {
        // The first EndElement seen here is taken as the owner's. That holds only if `each`
        // consumes its child through the child's own end; one that returned early without an error
        // would make this loop stop at the child and leave the rest to the wrong reader.
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
                case QXmlStreamReader::EndElement:
                    return std::nullopt;
                case QXmlStreamReader::Comment:
                    break;
                case QXmlStreamReader::Characters:
                    if (!xml_.isWhitespace()) {
                        return at("Unexpected text in '" + text_of(owner) + "'.");
                    }
                    break;
                case QXmlStreamReader::StartElement:
                    if (auto problem = check_declarations()) {
                        return problem;
                    }
                    if (auto problem = each()) {
                        return problem;
                    }
                    break;
                case QXmlStreamReader::Invalid:
                    return xml_problem();
                default:
                    return at("Unexpected content in '" + text_of(owner) + "'.");
            }
        }
        return xml_.hasError() ? xml_problem() : at("The markup ends inside an element.");
    }

    // Requires the current element to have no children.
    std::optional<std::string> expect_empty(QStringView owner) {
        // Reads through the EndElement, so it also completes the current element for an enclosing
        // for_each_child. Whitespace and comments are still allowed; a child element or other text
        // fails.
        return for_each_child(owner, [&]() -> std::optional<std::string> {
            return at("'" + text_of(owner) + "' holds no elements.");
        });
    }

    std::optional<std::string> read_definitions(GridWidget& grid, bool rows) {
        const QString owner =
            rows ? QStringLiteral("Grid.RowDefinitions") : QStringLiteral("Grid.ColumnDefinitions");
        const QStringView wanted = rows ? u"RowDefinition" : u"ColumnDefinition";
        return for_each_child(owner, [&]() -> std::optional<std::string> {
            if (!in_presentation() || xml_.name() != wanted) {
                return at("Unknown element '" + text_of(xml_.qualifiedName()) + "' in '" +
                          text_of(owner) + "'.");
            }
            // Starts from the default track, so an attribute that is left out keeps its default.
            // Tracks are appended in written order. A minimum is read for rows only, and MinWidth
            // on a column is answered as an unknown attribute.
            TrackDefinition track;
            const QStringView size_name = rows ? u"Height" : u"Width";
            const QStringView min_name = rows ? u"MinHeight" : u"MinWidth";
            for (const auto& attribute : xml_.attributes()) {
                const QStringView name = attribute.qualifiedName();
                if (name == size_name) {
                    auto length = parse_grid_length(attribute.value());
                    if (!length) {
                        return at(invalid_value(name, attribute.value()));
                    }
                    track.length = *length;
                } else if (rows && name == min_name) {
                    auto minimum = parse_size(attribute.value());
                    if (!minimum) {
                        return at(invalid_value(name, attribute.value()));
                    }
                    track.minimum = *minimum;
                } else {
                    return unknown_attribute(name, wanted);
                }
            }
            (rows ? grid.grid()->rows : grid.grid()->columns).push_back(track);
            return expect_empty(wanted);
        });
    }

    std::optional<std::string> read_resources() {
        // The styles go into the level of the Grid whose children are being read. Two
        // Grid.Resources blocks in one Grid share that level, so a key repeated across them counts
        // as used twice.
        return for_each_child(u"Grid.Resources", [&]() -> std::optional<std::string> {
            if (!in_presentation() || xml_.name() != u"Style") {
                return at("Unknown element '" + text_of(xml_.qualifiedName()) +
                          "' in 'Grid.Resources'.");
            }
            return read_style();
        });
    }

    std::optional<std::string> read_style() {
        QString key;
        std::optional<ElementType> target;
        for (const auto& attribute : xml_.attributes()) {
            // Both the literal x:Key spelling and the namespace behind it are checked.
            if (attribute.qualifiedName() == u"x:Key" && in_language_uri(attribute)) {
                key = attribute.value().toString();
            } else if (attribute.qualifiedName() == u"TargetType") {
                target = element_type(attribute.value());
                // The probe only tells whether the type takes setters; it is not kept.
                const OwnedNode usable(target ? create_probe(*target) : nullptr);
                if (!usable) {
                    return at(invalid_value(u"TargetType", attribute.value()));
                }
            } else {
                return unknown_attribute(attribute.qualifiedName(), u"Style");
            }
        }
        if (key.isEmpty() || !target) {
            return at("A Style needs x:Key and TargetType.");
        }
        Style style{target->kind, {}};
        // One probe serves the whole style, so the setters build up on it in the order a real
        // element would receive them. It has no parent and is deleted when this function returns.
        OwnedNode probe(create_probe(*target));
        auto read = for_each_child(u"Style", [&]() -> std::optional<std::string> {
            if (!in_presentation() || xml_.name() != u"Setter") {
                return at("Unknown element '" + text_of(xml_.qualifiedName()) + "' in 'Style'.");
            }
            QString property;
            QString value;
            // Separates an empty value from a missing one: Value="" is a valid setter, while a
            // Setter without Value is refused.
            bool has_value = false;
            for (const auto& attribute : xml_.attributes()) {
                if (attribute.qualifiedName() == u"Property") {
                    property = attribute.value().toString();
                } else if (attribute.qualifiedName() == u"Value") {
                    value = attribute.value().toString();
                    has_value = true;
                } else {
                    return unknown_attribute(attribute.qualifiedName(), u"Setter");
                }
            }
            if (property.isEmpty() || !has_value) {
                return at("A Setter needs Property and Value.");
            }
            // Checked on a throwaway element so a bad setter fails where it is written.
            if (auto problem = apply_one(*probe, target->name, property, value)) {
                return problem;
            }
            style.setters.emplace_back(property, value);
            return expect_empty(u"Setter");
        });
        if (read) {
            return read;
        }
        // emplace does not overwrite, so the first style with a key stays and the second fails the
        // load. The same key in another element's level is allowed and simply hides the outer one.
        if (resources_.empty() || !resources_.back().emplace(key, std::move(style)).second) {
            return at("The resource key '" + key.toStdString() + "' is used twice.");
        }
        return std::nullopt;
    }

    template <class Attribute>
    static bool in_language_uri(const Attribute& attribute) {
        return attribute.namespaceUri() ==
               QLatin1String(xaml_language_namespace.data(), xaml_language_namespace.size());
    }

    // An accelerator gives no probe, which read_style reports as an invalid TargetType, just like
    // an unknown element name.
    static Node* create_probe(const ElementType& type) {
        if (type.kind == ElementKind::KeyboardAccelerator) {
            return nullptr;
        }
        return create_element(type, QStringView());
    }

    std::optional<std::string> read_menu_item_part(MenuActionObject& item, bool icon) {
        int icons = 0;
        const QStringView owner =
            icon ? u"MenuFlyoutItem.Icon" : u"MenuFlyoutItem.KeyboardAccelerators";
        return for_each_child(owner, [&]() -> std::optional<std::string> {
            const QStringView wanted = icon ? u"FontIcon" : u"KeyboardAccelerator";
            if (!in_presentation() || xml_.name() != wanted) {
                return at("Unknown element '" + text_of(xml_.qualifiedName()) + "' in '" +
                          text_of(owner) + "'.");
            }
            if (icon && ++icons > 1) {
                return at("A menu item has only one icon.");
            }
            // Passing MenuFlyoutItem as the parent kind is what lets read_element accept a
            // KeyboardAccelerator. No container is given, so the part starts without a Qt parent.
            auto part = read_element(ElementKind::MenuFlyoutItem);
            if (!part) {
                return part.error();
            }
            // The two parts end differently. Of an icon only the glyph is kept, and its widget is
            // deleted when the lambda returns. An accelerator hands its keys to the item and
            // becomes the item's Qt child, so it has to be released here to keep a single owner.
            if (icon) {
                item.set_icon_glyph(static_cast<FontIconWidget&>(**part).glyph());
            } else {
                auto& accelerator = static_cast<KeyboardAcceleratorObject&>(**part);
                item.add_accelerator(accelerator.keys());
                accelerator.setParent(&item);
                (void)part->release();
            }
            return std::nullopt;
        });
    }

    // Counts the elements being read, one per level of recursion.
    struct DepthGuard {
        // The destructor lowers the count on whichever path read_element leaves, including its
        // many early returns. Copying is disabled because a copy would lower it a second time.
        explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
        ~DepthGuard() { --depth_; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
        int& depth_;
    };

    Reader xml_;
    int depth_ = 0;
    // Shared with the nodes, which receive it in read_element, so the names remain available after
    // the Loader is gone.
    std::shared_ptr<NameScope> scope_;
    // The last entry belongs to the innermost open element. Keys are unique within a level but may
    // repeat between levels.
    std::vector<std::map<QString, Style>> resources_;
};

}  // namespace

// The function-local static is built on first use and starts as an empty std::function, which
// tests false in Load, so loading goes ahead normally. It is returned by reference so that it can
// be replaced.
MarkupLoadFault& markup_load_fault() {
    static MarkupLoadFault fault;
    return fault;
}

}  // namespace detail

// Creates the tree on the calling thread, so the thread is checked before anything else, even
// before the fault function is looked at.
Result<DependencyObject> XamlReader::Load(std::string_view text) {
    if (!detail::on_ui_thread()) {
        return std::unexpected(Error{wrong_thread_code, "Markup is loaded on the UI thread."});
    }
    if (const detail::MarkupLoadFault& fault = detail::markup_load_fault()) {
        if (std::optional<Error> failure = fault(text)) {
            return std::unexpected(std::move(*failure));
        }
    }
    const QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
    // Most texts are plain enough for the quick reader; whatever it cannot take, including
    // every faulty text, is read again in full so that errors carry their exact position.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8(bytes);
    // Text that is not valid UTF-8 or starts with a byte order mark skips the quick reader.
    // QXmlStreamReader gets the raw bytes instead of the decoded string and deals with the
    // encoding itself.
    if (!utf8.hasError() && !bytes.startsWith("\xEF\xBB\xBF")) {
        // An error from the quick attempt is dropped. Its nodes are deleted and its Loader goes
        // out of scope before the second attempt, which begins with a new name scope, so names
        // registered the first time do not count as duplicates. Faulty markup may thus create
        // elements and set properties twice, and those steps must tolerate being repeated.
        detail::Loader<detail::MarkupScanner> quick(std::move(decoded));
        if (auto loaded = quick.load()) {
            return loaded;
        }
    }
    detail::Loader<QXmlStreamReader> loader(bytes.toByteArray());
    return loader.load();
}

}  // namespace quorvel::platform
