#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tallyhawk {

/// An array is held as the texts of its elements; a type that no setting has, as monostate.
using TomlValue =
    std::variant<std::monostate, std::string, std::int64_t, bool, std::vector<std::string>>;

struct TomlTable {
    std::string name;
    std::map<std::string, TomlValue> values;
};

using TomlTables = std::vector<TomlTable>;

/// The top-level tables of a TOML document in file order, without its other top-level entries.
/// Nothing if the text has a syntax error; an array of mixed types counts as one, and so does
/// absurdly deep nesting.
std::optional<TomlTables> parseTomlTables(std::string_view text);

} // namespace tallyhawk
