/*
 * Holds the active theme and answers with its colours, palettes and fonts. install_theme switches
 * the theme and gives the application its palette; theme_colors, the palettes and theme_resource
 * read the active theme on each call, so values taken earlier must be fetched again after a
 * switch. Font lookup is independent of the theme: it turns a comma-separated family list into a
 * font, falls back to a monospace family when the list looks monospace, and remembers the answer
 * for each list.
 */
#include "theme/theme_resources.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

#include <array>
#include <map>

namespace quorvel::platform::detail {

namespace {

// The theme in force until install_theme is called.
Theme active_theme = Theme::Light;

// A fourth number is alpha, so those colours blend with what lies beneath. The card background's
// 0xB3 is about 70 % white, which over the window's 0xF3 gives about 0xFB. The initializers must
// keep the order in which ThemeColors declares its fields.
ThemeColors light_colors() {
    return ThemeColors{
        .window = QColor(0xF3, 0xF3, 0xF3),
        .text_primary = QColor(0x1A, 0x1A, 0x1A),
        .text_secondary = QColor(0x5D, 0x5D, 0x5D),
        .text_disabled = QColor(0xA0, 0xA0, 0xA0),
        .accent = QColor(0x00, 0x5F, 0xB8),
        .on_accent = QColor(0xFF, 0xFF, 0xFF),
        .accent_text = QColor(0x00, 0x3E, 0x92),
        .control_fill = QColor(0xFF, 0xFF, 0xFF),
        .control_fill_hover = QColor(0xF9, 0xF9, 0xF9),
        .control_stroke = QColor(0xD0, 0xD0, 0xD0),
        .card_background = QColor(0xFF, 0xFF, 0xFF, 0xB3),
        .card_stroke = QColor(0x00, 0x00, 0x00, 0x0F),
        .subtle_fill = QColor(0x00, 0x00, 0x00, 0x0A),
        .control_fill_disabled = QColor(0xF5, 0xF5, 0xF5),
        .accent_disabled = QColor(0xBF, 0xBF, 0xBF),
        .on_accent_disabled = QColor(0xFF, 0xFF, 0xFF),
    };
}

// Translucent white lightens a dark surface: the card background's 0x0D is about 5 %, turning the
// window's 0x20 into about 0x2B.
ThemeColors dark_colors() {
    return ThemeColors{
        .window = QColor(0x20, 0x20, 0x20),
        .text_primary = QColor(0xFF, 0xFF, 0xFF),
        .text_secondary = QColor(0xC5, 0xC5, 0xC5),
        .text_disabled = QColor(0x78, 0x78, 0x78),
        .accent = QColor(0x60, 0xCD, 0xFF),
        .on_accent = QColor(0x00, 0x00, 0x00),
        .accent_text = QColor(0x99, 0xEB, 0xFF),
        .control_fill = QColor(0x2D, 0x2D, 0x2D),
        .control_fill_hover = QColor(0x32, 0x32, 0x32),
        .control_stroke = QColor(0x44, 0x44, 0x44),
        .card_background = QColor(0xFF, 0xFF, 0xFF, 0x0D),
        .card_stroke = QColor(0x00, 0x00, 0x00, 0x19),
        .subtle_fill = QColor(0xFF, 0xFF, 0xFF, 0x0F),
        .control_fill_disabled = QColor(0x2A, 0x2A, 0x2A),
        .accent_disabled = QColor(0x43, 0x43, 0x43),
        .on_accent_disabled = QColor(0xA7, 0xA7, 0xA7),
    };
}

// One resource key with its colour in either theme. The key is only a view, so it must point at
// text that lives as long as the table, as the literals below do.
struct StatusColors {
    std::u16string_view key;
    QColor light;
    QColor dark;
};

// Foreground and background of the four status classes (green, blue, amber, red) and of a
// neutral grey for what is no status (a cancelled send).
const std::array<StatusColors, 10>& status_colors() {
    static const std::array<StatusColors, 10> colors = {{
        {u"SystemFillColorSuccessBrush", QColor(0x0F, 0x7B, 0x0F), QColor(0x6C, 0xCB, 0x5F)},
        {u"SystemFillColorSuccessBackgroundBrush", QColor(0xDF, 0xF6, 0xDD),
         QColor(0x39, 0x3D, 0x1B)},
        {u"SystemFillColorAttentionBrush", QColor(0x00, 0x5F, 0xB7), QColor(0x60, 0xCD, 0xFF)},
        {u"SystemFillColorAttentionBackgroundBrush", QColor(0xDD, 0xEB, 0xF9),
         QColor(0x1F, 0x33, 0x4A)},
        {u"SystemFillColorCautionBrush", QColor(0x9D, 0x5D, 0x00), QColor(0xFC, 0xE1, 0x00)},
        {u"SystemFillColorCautionBackgroundBrush", QColor(0xFF, 0xF4, 0xCE),
         QColor(0x43, 0x35, 0x19)},
        {u"SystemFillColorCriticalBrush", QColor(0xC4, 0x2B, 0x1C), QColor(0xFF, 0x99, 0xA4)},
        {u"SystemFillColorCriticalBackgroundBrush", QColor(0xFD, 0xE7, 0xE9),
         QColor(0x44, 0x27, 0x26)},
        {u"SystemFillColorNeutralBrush", QColor(0x5A, 0x5A, 0x5A), QColor(0xD0, 0xD0, 0xD0)},
        {u"SystemFillColorNeutralBackgroundBrush", QColor(0xEB, 0xEB, 0xEB),
         QColor(0x3A, 0x3A, 0x3A)},
    }};
    return colors;
}

}  // namespace

// Both sets live until the program ends, so the reference stays valid, but it stays with its
// theme: one held across install_theme still shows the old colours.
const ThemeColors& theme_colors() {
    static const ThemeColors light = light_colors();
    static const ThemeColors dark = dark_colors();
    return active_theme == Theme::Dark ? dark : light;
}

// setColor without a group sets the active, inactive and disabled groups together. The disabled
// colours must therefore come last, or the general ones would overwrite them.
QPalette theme_palette() {
    const ThemeColors& c = theme_colors();
    QPalette palette;
    palette.setColor(QPalette::Window, c.window);
    palette.setColor(QPalette::WindowText, c.text_primary);
    palette.setColor(QPalette::Base, c.control_fill);
    palette.setColor(QPalette::AlternateBase, c.control_fill_hover);
    palette.setColor(QPalette::Text, c.text_primary);
    palette.setColor(QPalette::Button, c.control_fill);
    palette.setColor(QPalette::ButtonText, c.text_primary);
    palette.setColor(QPalette::Highlight, c.accent);
    palette.setColor(QPalette::HighlightedText, c.on_accent);
    palette.setColor(QPalette::PlaceholderText, c.text_secondary);
    palette.setColor(QPalette::ToolTipBase, c.control_fill);
    palette.setColor(QPalette::ToolTipText, c.text_primary);
    palette.setColor(QPalette::Link, c.accent_text);
    palette.setColor(QPalette::Mid, c.control_stroke);
    // darker(120) divides the brightness by 1.2, so the light theme's stroke of 208 becomes about
    // 173. lighter(110) multiplies it by 1.1; white stays white.
    palette.setColor(QPalette::Dark, c.control_stroke.darker(120));
    palette.setColor(QPalette::Light, c.control_fill.lighter(110));
    for (auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText}) {
        palette.setColor(QPalette::Disabled, role, c.text_disabled);
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, c.control_fill_disabled);
    palette.setColor(QPalette::Disabled, QPalette::Button, c.control_fill_disabled);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, c.accent_disabled);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, c.on_accent_disabled);
    return palette;
}

// Recolours only the button, its text and the window text; the other roles stay as in `base`,
// which is a copy, so the caller's palette is unchanged.
QPalette accent_palette(QPalette base) {
    const ThemeColors& c = theme_colors();
    // The inactive group gets the same colours, so the accent remains when the window loses focus.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        base.setColor(group, QPalette::Button, c.accent);
        base.setColor(group, QPalette::ButtonText, c.on_accent);
        base.setColor(group, QPalette::WindowText, c.on_accent);
    }
    base.setColor(QPalette::Disabled, QPalette::Button, c.accent_disabled);
    base.setColor(QPalette::Disabled, QPalette::ButtonText, c.on_accent_disabled);
    base.setColor(QPalette::Disabled, QPalette::WindowText, c.on_accent_disabled);
    return base;
}

// Keys are compared whole and case-sensitively. One that is neither a text or card colour nor a
// status colour is passed on to text_view_resource, whose answer is final.
std::optional<QColor> theme_resource(QStringView key) {
    const ThemeColors& c = theme_colors();
    if (key == u"TextFillColorPrimaryBrush") {
        return c.text_primary;
    }
    if (key == u"TextFillColorSecondaryBrush") {
        return c.text_secondary;
    }
    if (key == u"AccentTextFillColorPrimaryBrush") {
        return c.accent_text;
    }
    if (key == u"CardBackgroundFillColorDefaultBrush") {
        return c.card_background;
    }
    if (key == u"CardStrokeColorDefaultBrush") {
        return c.card_stroke;
    }
    for (const StatusColors& status : status_colors()) {
        if (key == QStringView(status.key.data(), static_cast<qsizetype>(status.key.size()))) {
            return active_theme == Theme::Dark ? status.dark : status.light;
        }
    }
    return text_view_resource(key, active_theme);
}

Theme desktop_theme() {
    // A GTK desktop names a dark variant in GTK_THEME ("Adwaita:dark"); otherwise the platform
    // theme's palette tells.
    const QByteArray gtk_theme = qgetenv("GTK_THEME").toLower();
    // Lower-casing lets "Adwaita-Dark" match too. An unset variable, or a name without either
    // ending, does not mean light; the palette decides then.
    if (gtk_theme.endsWith(":dark") || gtk_theme.endsWith("-dark")) {
        return Theme::Dark;
    }
    // Lightness runs from 0 to 255, so 128 splits it in the middle. Once install_theme has set the
    // application's palette, this reads that one back, so the desktop has to be asked first.
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() < 128 ? Theme::Dark : Theme::Light;
}

void install_theme(Theme theme) {
    // Set before the palette is made, because theme_palette reads it.
    active_theme = theme;
    // Without a QApplication only the colours switch. A theme installed that early has to be
    // installed again once the application exists, or its palette is not applied.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::setPalette(theme_palette());
    }
}

// Compares a narrow letter, a wide one and a digit. The test for a positive width comes first
// because qFuzzyCompare compares relatively and is of no use against zero.
bool advances_evenly(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal narrow = metrics.horizontalAdvance(u'i');
    return narrow > 0 && qFuzzyCompare(metrics.horizontalAdvance(u'W'), narrow) &&
           qFuzzyCompare(metrics.horizontalAdvance(u'0'), narrow);
}

namespace {

// The desktop's monospace family: what it names as its fixed font, else what the "monospace"
// alias resolves to, else the first installed family whose glyphs advance alike. Fontconfig
// and Qt disagree on the fixed-pitch flag of some monospace families (Noto Sans Mono), so
// each candidate is judged by its glyphs.
QString monospace_family(const QFont& sized) {
    QStringList candidates = {QFontDatabase::systemFont(QFontDatabase::FixedFont).family()};
    QFont alias = sized;
    alias.setFamilies({QStringLiteral("monospace")});
    alias.setStyleHint(QFont::Monospace);
    // QFontInfo gives the family actually resolved, where the font itself would just repeat the
    // alias.
    candidates.append(QFontInfo(alias).family());
    candidates.append(QFontDatabase::families());
    for (const QString& family : candidates) {
        QFont candidate = sized;
        candidate.setFamilies({family});
        if (advances_evenly(candidate)) {
            return family;
        }
    }
    // No candidate passed. The list holds at least the system's fixed font, so front() is valid.
    return candidates.front();
}

}  // namespace

QFont font_for_families(QStringView families) {
    // Keyed by the text exactly as given, so lists differing only in spaces get separate entries.
    // An entry keeps the application font and installed families of its first lookup; both should
    // be in place before then.
    static std::map<QString, QFont> cache;
    const QString key = families.toString();
    auto found = cache.find(key);
    if (found != cache.end()) {
        return found->second;
    }
    QStringList wanted;
    for (QStringView part : families.split(u',')) {
        part = part.trimmed();
        // Stray commas are dropped: "Consolas, , Courier New" gives two families.
        if (!part.isEmpty()) {
            wanted.append(part.toString());
        }
    }
    const QStringList installed = QFontDatabase::families();
    QFont font = QApplication::font();
    font.setPixelSize(default_font_pixels);
    bool matched = false;
    for (const QString& family : wanted) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            // One installed family is enough to hand over the whole list in its order; Qt passes
            // over the names it cannot find.
            font.setFamilies(wanted);
            matched = true;
            break;
        }
    }
    // None of the families is installed, so their names have to tell whether even columns were
    // wanted. An empty list does not count as monospace and keeps the application's font.
    if (!matched) {
        const bool monospace_list =
            std::any_of(wanted.begin(), wanted.end(), [](const QString& family) {
                return QFontDatabase::isFixedPitch(family) || family.contains(u"Mono") ||
                       family == u"Consolas" || family == u"Courier New";
            });
        if (monospace_list) {
            // `font` already has its pixel size, so the candidates are measured at that size.
            font.setFamilies({monospace_family(font)});
            font.setStyleHint(QFont::Monospace);
        }
    }
    cache.emplace(key, font);
    return font;
}

}  // namespace quorvel::platform::detail
