#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quorvel {

class JsonValue;
struct JsonMember;

using JsonArray = std::vector<JsonValue>;
// Members in text order; duplicates are kept so that callers can detect them.
using JsonObject = std::vector<JsonMember>;

enum class JsonKind : std::uint8_t { Null, Bool, Int, UInt, Double, String, Array, Object };

// One JSON value. Integers that fit std::int64_t are always held as Int; UInt holds only
// values above INT64_MAX, so equal integers compare equal whatever type built them.
class JsonValue {
  public:
    // Constructors are defined below JsonMember: the variant needs it complete.
    JsonValue();
    JsonValue(std::nullptr_t);
    JsonValue(bool b);
    template <std::signed_integral T>
    requires(!std::same_as<T, bool>) JsonValue(T i);
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) JsonValue(T u);
    JsonValue(double d);
    JsonValue(std::string s);
    JsonValue(std::string_view s);
    JsonValue(const char* s);
    JsonValue(JsonArray a);
    JsonValue(JsonObject o);

    [[nodiscard]] JsonKind kind() const { return static_cast<JsonKind>(data_.index()); }
    [[nodiscard]] bool is_null() const { return kind() == JsonKind::Null; }
    [[nodiscard]] bool is_integer() const {
        return kind() == JsonKind::Int || kind() == JsonKind::UInt;
    }

    // Typed access: nullptr (or an empty optional) when the value has another kind.
    [[nodiscard]] const bool* as_bool() const { return std::get_if<bool>(&data_); }
    [[nodiscard]] const std::int64_t* as_int() const { return std::get_if<std::int64_t>(&data_); }
    [[nodiscard]] const std::uint64_t* as_uint() const {
        return std::get_if<std::uint64_t>(&data_);
    }
    [[nodiscard]] const double* as_double() const { return std::get_if<double>(&data_); }
    [[nodiscard]] const std::string* as_string() const { return std::get_if<std::string>(&data_); }
    [[nodiscard]] const JsonArray* as_array() const { return std::get_if<JsonArray>(&data_); }
    [[nodiscard]] const JsonObject* as_object() const { return std::get_if<JsonObject>(&data_); }
    [[nodiscard]] JsonArray* as_array() { return std::get_if<JsonArray>(&data_); }
    [[nodiscard]] JsonObject* as_object() { return std::get_if<JsonObject>(&data_); }

    // The first member with this name of an object; nullptr for a missing name or a non-object.
    [[nodiscard]] const JsonValue* find(std::string_view name) const;

    bool operator==(const JsonValue& other) const;

  private:
    std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, JsonArray,
                 JsonObject>
        data_;
};

struct JsonMember {
    std::string name;
    JsonValue value;

    bool operator==(const JsonMember&) const = default;
};

inline JsonValue::JsonValue() = default;
inline JsonValue::JsonValue(std::nullptr_t) {}
inline JsonValue::JsonValue(bool b) : data_(b) {}
template <std::signed_integral T>
requires(!std::same_as<T, bool>) inline JsonValue::JsonValue(T i)
    : data_(static_cast<std::int64_t>(i)) {}
template <std::unsigned_integral T>
requires(!std::same_as<T, bool>) inline JsonValue::JsonValue(T u) {
    if (static_cast<std::uint64_t>(u) <= static_cast<std::uint64_t>(INT64_MAX)) {
        data_ = static_cast<std::int64_t>(u);
    } else {
        data_ = static_cast<std::uint64_t>(u);
    }
}
inline JsonValue::JsonValue(double d) : data_(d) {}
inline JsonValue::JsonValue(std::string s) : data_(std::move(s)) {}
inline JsonValue::JsonValue(std::string_view s) : data_(std::string(s)) {}
inline JsonValue::JsonValue(const char* s) : data_(std::string(s)) {}
inline JsonValue::JsonValue(JsonArray a) : data_(std::move(a)) {}
inline JsonValue::JsonValue(JsonObject o) : data_(std::move(o)) {}

}  // namespace quorvel
