#include "runner/toml_tables.hpp"

#include "runner/toml_library.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace tallyhawk {
namespace {

constexpr int maxKeyParts = 32;

/// The position just after the string whose opening quote is at `start`.
std::size_t endOfString(std::string_view text, std::size_t start) {
    const char quote = text[start];
    const std::string tripleQuote(3, quote);
    const bool multiLine = text.substr(start).starts_with(tripleQuote);
    const std::string delimiter(multiLine ? 3 : 1, quote);

    std::size_t at = start + delimiter.size();
    while (at < text.size() && !text.substr(at).starts_with(delimiter)) {
        at += quote == '"' && text[at] == '\\' ? 2U : 1U;
    }
    // A multi-line string may end in quotes of its own, just before the closing three.
    return multiLine ? text.find_first_not_of(quote, at) : at + 1;
}

/// toml++ limits how deep values nest, but not keys: it recurses once for each part of
/// "a.a.a. ...", until the stack overflows. This check can go once we require a toml++ newer than
/// 3.4.0, which will have its own limit in TOML_MAX_DOTTED_KEYS_DEPTH.
bool hasOverlongKey(std::string_view text) {
    int parts = 1;
    for (std::size_t at = 0; at < text.size() && parts <= maxKeyParts;) {
        const char character = text[at];
        if (character == '"' || character == '\'') {
            at = endOfString(text, at);
        } else if (character == '#') {
            at = text.find('\n', at);
        } else {
            const bool endsKey = character == '\n' || character == '=' || character == ',';
            parts = endsKey ? 1 : parts + (character == '.' ? 1 : 0);
            ++at;
        }
    }
    return parts > maxKeyParts;
}

bool holdsMixedArray(const toml::node& node) {
    if (const toml::array* array = node.as_array()) {
        return std::ranges::any_of(*array, [&](const toml::node& element) {
            return element.type() != array->front().type() || holdsMixedArray(element);
        });
    }
    if (const toml::table* table = node.as_table()) {
        for (const auto& [key, val] : *table) {
            if (holdsMixedArray(val)) {
                return true;
            }
        }
    }
    return false;
}

std::string floatText(double number) {
    if (std::isnan(number)) {
        return "nan";
    }
    std::ostringstream text;
    text << std::setprecision(16) << number;
    const bool looksWhole = text.str().find_first_not_of("-0123456789") == std::string::npos;
    return looksWhole ? text.str() + ".0" : text.str();
}

std::string elementText(const toml::node& node) {
    std::ostringstream text;
    if (const auto* string = node.as_string()) {
        text << string->get();
    } else if (const auto* integer = node.as_integer()) {
        text << integer->get();
    } else if (const auto* number = node.as_floating_point()) {
        text << floatText(number->get());
    } else if (const auto* array = node.as_array()) {
        for (const toml::node& element : *array) {
            text << element.type() << '(' << elementText(element) << ')';
        }
    } else { // booleans, dates, times and tables, as TOML spells them
        text << toml::toml_formatter(node);
    }
    return text.str();
}

TomlValue toValue(const toml::node& node) {
    if (const auto* string = node.as_string()) {
        return string->get();
    }
    if (const auto* integer = node.as_integer()) {
        return integer->get();
    }
    if (const auto* boolean = node.as_boolean()) {
        return boolean->get();
    }
    if (const auto* array = node.as_array()) {
        std::vector<std::string> texts;
        std::ranges::transform(*array, std::back_inserter(texts), elementText);
        return texts;
    }
    return {};
}

TomlTables tablesInFileOrder(const toml::table& document) {
    // toml++ sorts by name. A key's position is where it was first mentioned; its table's is not.
    std::map<toml::source_position, TomlTable> byPosition;
    for (const auto& [tableName, entry] : document) {
        if (const toml::table* source = entry.as_table()) {
            TomlTable& table = byPosition[tableName.source().begin];
            table.name = tableName.str();
            for (const auto& [key, val] : *source) {
                table.values.emplace(key.str(), toValue(val));
            }
        }
    }
    TomlTables tables;
    for (auto& [position, table] : byPosition) {
        tables.push_back(std::move(table));
    }
    return tables;
}

} // namespace

std::optional<TomlTables> parseTomlTables(std::string_view text) {
    if (hasOverlongKey(text)) {
        return std::nullopt;
    }
    try {
        const toml::table document = toml::parse(text);
        if (holdsMixedArray(document)) {
            return std::nullopt;
        }
        return tablesInFileOrder(document);
    } catch (const toml::parse_error&) {
        return std::nullopt;
    }
}

} // namespace tallyhawk
