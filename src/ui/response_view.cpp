/*
 * Turns the outcome of a send into the contents of a tab's response area. apply_send_outcome
 * resets the area and then calls show_texts, which fills the status row, timing, body, request,
 * cookies and headers from either the response or the error. The row's pieces are built as markup
 * strings, parsed one by one and appended to the status host, so the order of the calls is the
 * order on screen. A failed step is returned at once, and the steps after it do not run.
 */
#include "ui/response_view.h"

#include "screen_parts/markup_loader.h"
#include "screen_parts/markup_text.h"
#include "ui/request_tab_page.h"
#include "ui/response_templates.h"
#include "ui/response_viewer.h"
#include "ui/send_button.h"
#include "ui/timing_view.h"

namespace quorvel {

namespace {

// Parsing comes first, so markup that fails to load leaves the row as it was.
Status append_element(const platform::StackPanel& host, const std::string& markup) {
    auto element = load_markup<platform::UIElement>(markup);
    if (!element) {
        return std::unexpected(element.error());
    }
    return host.Children().Append(*element);
}

Status show_texts(const RequestTab& tab, const ShownOutcome& outcome) {
    const platform::StackPanel& host = tab.status_host;
    // Without a response, the timing, request, cookies and headers are emptied, so nothing of an
    // earlier response stays beside the error.
    if (!outcome) {
        const bool cancelled = outcome.error() == cancelled_error;
        const std::string badge_markup = cancelled ? status_badge("Cancelled", neutral_brushes())
                                                   : status_badge("Error", error_brushes());
        if (Status badge = append_element(host, badge_markup); !badge) {
            return badge;
        }
        if (Status body = show_response_body(tab, outcome); !body) {
            return body;
        }
        if (Status timing = show_timing(tab, nullptr, false); !timing) {
            return timing;
        }
        if (Status sent = tab.response_request.Text(""); !sent) {
            return sent;
        }
        if (Status cookies = tab.response_cookies.Text(""); !cookies) {
            return cookies;
        }
        return tab.response_headers.Text("");
    }
    const ShownResponse& shown = *outcome;
    // Badge, time and size come first, then up to two warning marks, so a row holds three to five
    // elements before the URL.
    std::vector<std::string> markups = {
        status_badge(shown.badge, shown.brushes),
        fill_template(timed_text_template, {namespace_attributes, escape_xml(shown.elapsed),
                                            escape_xml(shown.elapsed_tooltip)}),
        secondary_text(shown.size)};
    if (shown.tls_unverified) {
        markups.push_back(warning_mark("TLS not verified"));
    }
    if (shown.credentials_unencrypted) {
        markups.push_back(warning_mark("credentials sent unencrypted"));
    }
    for (const std::string& markup : markups) {
        if (Status appended = append_element(host, markup); !appended) {
            return appended;
        }
    }
    if (Status timing = show_timing(tab, &shown.timing, shown.tls_unverified); !timing) {
        return timing;
    }
    if (!shown.sent_url.empty()) {
        const std::string url =
            fill_template(sent_url_template, {namespace_attributes, escape_xml(shown.sent_url)});
        if (Status appended = append_element(host, url); !appended) {
            return appended;
        }
    }
    if (Status body = show_response_body(tab, outcome); !body) {
        return body;
    }
    if (Status sent = tab.response_request.Text(shown.sent); !sent) {
        return sent;
    }
    if (Status cookies = tab.response_cookies.Text(shown.cookies); !cookies) {
        return cookies;
    }
    return tab.response_headers.Text(shown.head);
}

}  // namespace

std::string status_badge(std::string_view text, const StatusBrushes& brushes) {
    // The text is escaped, while the brush names go into the markup as they are and so must be
    // plain theme keys.
    return fill_template(status_badge_template, {namespace_attributes, brushes.background,
                                                 escape_xml(text), brushes.foreground});
}

std::string warning_mark(std::string_view text) {
    return fill_template(warning_mark_template, {namespace_attributes, escape_xml(text)});
}

std::string secondary_text(std::string_view text) {
    return fill_template(secondary_text_template, {namespace_attributes, escape_xml(text)});
}

// The placeholder is collapsed before the view is applied, because the find bar and form switch
// read its visibility to tell whether a body is shown. The status host is cleared before
// show_texts, which only appends; otherwise the badges of two sends would stand side by side.
Status apply_send_outcome(const RequestTab& tab, const ShownOutcome& outcome) {
    Status step = show_send_look(tab);
    if (step) {
        step = tab.busy.IsActive(false);
    }
    if (step) {
        step = tab.busy.Visibility(platform::Visibility::Collapsed);
    }
    if (step) {
        step = tab.response_placeholder.Visibility(platform::Visibility::Collapsed);
    }
    if (step) {
        step = tab.status_host.Children().Clear();
    }
    if (step) {
        step = show_texts(tab, outcome);
    }
    if (step) {
        step = apply_response_view(tab);
    }
    return step;
}

}  // namespace quorvel
