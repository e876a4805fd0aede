#pragma once

#include <gtest/gtest.h>
#include <QtGui/QAccessible>

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/testing.h"

namespace quorvel::platform {

// Every test runs with the offscreen application and leaves no deferred deletions behind.
class PlatformTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testing::ensure_test_application(); }
    void TearDown() override { testing::process_events(); }
};

// The value of a Result, failing the test (and returning T{}) when it holds an error.
template <class T>
T value_of(Result<T> result) {
    if (!result) {
        ADD_FAILURE() << "unexpected error: " << result.error().message;
        return T{};
    }
    return std::move(*result);
}

inline void expect_ok(const Status& status) {
    EXPECT_TRUE(status.has_value()) << (status ? "" : status.error().message);
}

// Loads markup that must load, as a T.
template <class T>
T load_as(std::string_view text) {
    auto root = XamlReader::Load(text);
    if (!root) {
        ADD_FAILURE() << root.error().message;
        return T{};
    }
    return value_of(root->As<T>());
}

// Runs `action` ("Press", "Toggle", ...) on the object's accessible interface, as a screen
// reader or automation tool does; false when the object does not offer that action.
inline bool do_accessible_action(QAccessibleInterface* accessible, const QString& action) {
    QAccessibleActionInterface* actions =
        accessible != nullptr ? accessible->actionInterface() : nullptr;
    if (actions == nullptr || !actions->actionNames().contains(action)) {
        return false;
    }
    actions->doAction(action);
    return true;
}

inline bool do_accessible_action(QObject* object, const QString& action) {
    return do_accessible_action(QAccessible::queryAccessibleInterface(object), action);
}

// The text as a double-quoted attribute value: & < > " as entity references, tab and line breaks
// as character references, a leading "{}" doubled (the reader drops one). The tests' own escaping,
// so that the platform's reading is checked against XML rather than against the screens' code.
inline std::string escape_xml(std::string_view text) {
    std::string out = text.starts_with("{}") ? "{}" : "";
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

inline constexpr std::string_view ns =
    R"(xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml")";

// Markup with the two namespace declarations put into the root ("<Grid {ns}>...").
inline std::string with_ns(std::string_view text) {
    std::string out(text);
    const auto slot = out.find("{ns}");
    if (slot != std::string::npos) {
        out.replace(slot, 4, ns);
    }
    return out;
}

}  // namespace quorvel::platform
