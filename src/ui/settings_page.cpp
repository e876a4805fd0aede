#include "ui/settings_page.h"

#include <charconv>
#include <utility>

#include "common/unicode_text.h"
#include "ui/tab_operation.h"

namespace quorvel {
namespace {

template <class T>
Status find(const platform::Grid& page, std::string_view name, T& out) {
    auto found = page.FindNameAs<T>(name);
    if (!found) {
        return std::unexpected(found.error());
    }
    out = *found;
    return {};
}

// The index of a combo box, as a position of a table of `count` labels (0 when out of it).
Result<std::size_t> position(const platform::ComboBox& box, std::size_t count) {
    auto index = box.SelectedIndex();
    if (!index) {
        return std::unexpected(index.error());
    }
    return *index >= 0 && static_cast<std::size_t>(*index) < count
               ? static_cast<std::size_t>(*index)
               : std::size_t{0};
}

std::expected<std::uint32_t, std::string> parse_timeout(std::string_view typed) {
    const std::string_view text = trim_white_space(typed);
    std::uint64_t seconds = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (text.empty() || failure != std::errc() || end != text.data() + text.size()) {
        return std::unexpected("Timeout: \"" + std::string(typed) +
                               "\" is not a whole number of seconds");
    }
    if (seconds > longest_timeout_seconds) {
        return std::unexpected("Timeout: " + std::string(text) +
                               " s is longer than a day (86400 s)");
    }
    return static_cast<std::uint32_t>(seconds);
}

struct TextField {
    const platform::TextBox* box;
    std::string* out;
};

std::expected<RequestSettings, std::string> read_settings(const RequestTab& tab) {
    using Failure = std::unexpected<std::string>;
    RequestSettings settings;
    auto timeout = tab.timeout_box.Text();
    if (!timeout) {
        return Failure(timeout.error().message);
    }
    auto seconds = parse_timeout(*timeout);
    if (!seconds) {
        return Failure(std::move(seconds.error()));
    }
    settings.timeout_seconds = *seconds;
    auto redirects = position(tab.redirects_box, 2);
    auto verify = position(tab.verify_tls_box, 2);
    auto proxy = position(tab.proxy_mode_box, proxy_mode_names.size());
    auto version = position(tab.http_version_box, http_version_names.size());
    for (const Result<std::size_t>* read : {&redirects, &verify, &proxy, &version}) {
        if (!*read) {
            return Failure(read->error().message);
        }
    }
    settings.follow_redirects = *redirects == 0;
    settings.verify_tls = *verify == 0;
    settings.proxy = static_cast<ProxyMode>(*proxy);
    settings.http_version = static_cast<HttpVersion>(*version);
    for (const TextField field : {TextField{&tab.ca_file_box, &settings.ca_file},
                                  TextField{&tab.client_cert_box, &settings.client_cert},
                                  TextField{&tab.client_key_box, &settings.client_key},
                                  TextField{&tab.proxy_url_box, &settings.proxy_url},
                                  TextField{&tab.proxy_bypass_box, &settings.proxy_bypass}}) {
        auto text = field.box->Text();
        if (!text) {
            return Failure(text.error().message);
        }
        // File names and URLs do not begin or end in white space that anyone meant.
        *field.out = std::string(trim_white_space(*text));
    }
    auto passphrase = tab.passphrase_box.Password();
    if (!passphrase) {
        return Failure(passphrase.error().message);
    }
    settings.passphrase = std::move(*passphrase);
    return settings;
}

}  // namespace

Status find_settings_controls(RequestTab& tab, const platform::Grid& page) {
    Status found = find(page, "SettingsPage", tab.settings_page);
    const auto next = [&found](auto&& step) {
        if (found) {
            found = step();
        }
    };
    next([&] { return find(page, "SettingsTab", tab.settings_tab); });
    next([&] { return find(page, "SettingsMark", tab.settings_mark); });
    next([&] { return find(page, "TimeoutBox", tab.timeout_box); });
    next([&] { return find(page, "RedirectsBox", tab.redirects_box); });
    next([&] { return find(page, "VerifyTlsBox", tab.verify_tls_box); });
    next([&] { return find(page, "CaFileBox", tab.ca_file_box); });
    next([&] { return find(page, "ClientCertBox", tab.client_cert_box); });
    next([&] { return find(page, "ClientKeyBox", tab.client_key_box); });
    next([&] { return find(page, "PassphraseBox", tab.passphrase_box); });
    next([&] { return find(page, "ProxyModeBox", tab.proxy_mode_box); });
    next([&] { return find(page, "ProxyUrlBox", tab.proxy_url_box); });
    next([&] { return find(page, "ProxyBypassBox", tab.proxy_bypass_box); });
    next([&] { return find(page, "HttpVersionBox", tab.http_version_box); });
    next([&] { return find(page, "ResponseTiming", tab.response_timing); });
    next([&] { return find(page, "TimingHost", tab.timing_host); });
    return found;
}

Status wire_settings_page(const RequestTab& tab) {
    const std::uint64_t id = tab.tab_id;
    const auto refresh = [id] {
        for_tab(id, [](RequestTab& t) { return refresh_settings_mark(t); });
    };
    Status wired = {};
    for (const platform::TextBox* box :
         {&tab.timeout_box, &tab.ca_file_box, &tab.client_cert_box, &tab.client_key_box,
          &tab.proxy_url_box, &tab.proxy_bypass_box}) {
        if (wired) {
            wired = box->TextChanged([refresh](const platform::TextBox&) { refresh(); });
        }
    }
    for (const platform::ComboBox* box :
         {&tab.redirects_box, &tab.verify_tls_box, &tab.proxy_mode_box, &tab.http_version_box}) {
        if (wired) {
            wired = box->SelectionChanged([refresh](const platform::ComboBox&) { refresh(); });
        }
    }
    if (wired) {
        wired = refresh_settings_mark(tab);
    }
    return wired;
}

std::expected<RequestSettings, std::string> read_tab_settings(const RequestTab& tab) {
    return read_settings(tab);
}

Status show_tab_settings(const RequestTab& tab, const RequestSettings& settings) {
    Status shown = tab.timeout_box.Text(std::to_string(settings.timeout_seconds));
    const auto next = [&shown](auto&& step) {
        if (shown) {
            shown = step();
        }
    };
    next([&] { return tab.redirects_box.SelectedIndex(settings.follow_redirects ? 0 : 1); });
    next([&] { return tab.verify_tls_box.SelectedIndex(settings.verify_tls ? 0 : 1); });
    next([&] { return tab.ca_file_box.Text(settings.ca_file); });
    next([&] { return tab.client_cert_box.Text(settings.client_cert); });
    next([&] { return tab.client_key_box.Text(settings.client_key); });
    next([&] { return tab.passphrase_box.Password(settings.passphrase); });
    next([&] { return tab.proxy_mode_box.SelectedIndex(static_cast<int>(settings.proxy)); });
    next([&] { return tab.proxy_url_box.Text(settings.proxy_url); });
    next([&] { return tab.proxy_bypass_box.Text(settings.proxy_bypass); });
    next([&] {
        return tab.http_version_box.SelectedIndex(static_cast<int>(settings.http_version));
    });
    next([&] { return refresh_settings_mark(tab); });
    return shown;
}

Status refresh_settings_mark(const RequestTab& tab) {
    const auto settings = read_settings(tab);
    // A timeout being typed that is not a number yet is a change all the same.
    const bool changed = !settings || !settings->is_default();
    Status step = tab.settings_mark.Visibility(changed ? platform::Visibility::Visible
                                                       : platform::Visibility::Collapsed);
    if (step) {
        step = tab.settings_tab.AutomationName(changed ? "Settings (changed)" : "Settings");
    }
    auto proxy = position(tab.proxy_mode_box, proxy_mode_names.size());
    if (!proxy) {
        return std::unexpected(proxy.error());
    }
    const bool explicit_proxy = static_cast<ProxyMode>(*proxy) == ProxyMode::Explicit;
    if (step) {
        step = tab.proxy_url_box.IsEnabled(explicit_proxy);
    }
    if (step) {
        step = tab.proxy_bypass_box.IsEnabled(explicit_proxy);
    }
    return step;
}

}  // namespace quorvel
