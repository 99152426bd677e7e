/*
 * Checks the TOML reader through its one public function: the order of the tables, the texts that
 * are refused, those that only look faulty, and the text given to array elements. Several inputs
 * are aimed at the scan for overlong keys, which runs before the library parses anything and has
 * to tell dots in keys from dots elsewhere.
 */
#include "runner/toml_tables.hpp"

#include <gtest/gtest.h>

namespace tallyhawk {
namespace {

using Texts = std::vector<std::string>;

std::string repeat(const std::string& text, int times) {
    std::string repeated;
    while (times-- > 0) {
        repeated += text;
    }
    return repeated;
}

// "m" takes its place from [m.sub], not from the later [m]. Plain values and arrays, even arrays
// of tables, are left out.
TEST(TomlTables, ComeInTheOrderOfTheirFirstMention) {
    const std::string document = R"(
        plain = 1
        z = {}
        y.key = 1
        list = [{}]
        [m.sub]
        [[rows]]
        [""]
        [a]
        [m]
    )";
    const TomlTables tables = parseTomlTables(document).value();
    Texts names;
    for (const TomlTable& table : tables) {
        names.push_back(table.name);
    }
    EXPECT_EQ(names, (Texts{"z", "y", "m", "", "a"}));
}

// The integer is one above the largest of 64 bits. The string ending in a backslash makes the key
// scan step past the end of the text, where it must stop. The long quoted keys hold commas, "#"
// and "=", which must not reset the count of parts, and the last document's string ends in four
// quotes, the first of them its own.
TEST(TomlTables, FaultsOfAnyKindAreSyntaxErrors) {
    const Texts documents{
        "[=]",
        "[[[a]]]",
        "a = [}",
        "[]",
        "[a..b]",
        "a = 1 é",
        "a = \"\xff\"",
        "a = \"\\",
        "a = []\n[a.b]",
        "a = 9223372036854775808",
        "a = [1, 1.0]",
        "a = [[1], [1, 'x']]",
        "[[a]]\nb = {c = [{d = [true, 0]}]}",
        "a = " + repeat("[", 100'000),
        repeat("a.", 100'000) + "a = 1",
        '[' + repeat(R"(",\"#".'=\'.)", 100'000) + "a]",
        R"(a = {b = """x"""", )" + repeat("c.", 100'000) + "c = 1}",
    };
    for (const std::string& document : documents) {
        // Shortened, since some of these documents run to hundreds of thousands of characters.
        EXPECT_FALSE(parseTomlTables(document)) << document.substr(0, 40);
    }
}

TEST(TomlTables, SoundDocumentsAreNotMistakenForFaults) {
    // Far more than the 32 parts a key may have, but below the dots stand in comments and strings,
    // where they do not count. The array of 1.5 passes because each comma starts the count anew.
    const std::string dots = repeat("a.", 100);
    const Texts documents{
        "",
        "# " + dots,
        "a = [[1], ['x'], []]",
        "a = [" + repeat("1.5, ", 100) + "]",
        R"(a = "\")" + dots + '"',
        "a = '''\n'" + dots + "'''",
        "a = \"\"\"\\\n é\"\"\"",
    };
    for (const std::string& document : documents) {
        EXPECT_TRUE(parseTomlTables(document)) << document;
    }
}

// Floats keep 16 significant digits and gain ".0" if they look whole, so 1.0 does not turn into
// "1". The elements of a nested array carry their type, and an empty one gives an empty text.
TEST(TomlTables, EveryElementOfAnArrayHasAText) {
    const std::vector<std::pair<std::string, Texts>> cases{
        {R"("a\"\tb", '', 'é', '')", {"a\"\tb", "", "é", ""}},
        {"0x10, -7", {"16", "-7"}},
        {"1.0, -0.0, 0.1, 1e20, 0.12345678901234568, -inf, -nan",
         {"1.0", "-0.0", "0.1", "1e+20", "0.1234567890123457", "-inf", "nan"}},
        {"true, false", {"true", "false"}},
        {"0099-01-02", {"0099-01-02"}},
        {"01:02:03.000, 01:02:03.5", {"01:02:03", "01:02:03.5"}},
        {"2024-03-07 04:05:06, 2024-03-07T04:05:06+00:00, 2024-03-07T04:05:06-00:30",
         {"2024-03-07T04:05:06", "2024-03-07T04:05:06Z", "2024-03-07T04:05:06-00:30"}},
        {"[1, 2], []", {"integer(1)integer(2)", ""}},
        {"{a = 1}", {"{ a = 1 }"}},
    };
    for (const auto& [elements, texts] : cases) {
        // The dotted key puts the array inside a table "t", as a top-level array would be dropped.
        const TomlTables tables = parseTomlTables("t.key = [" + elements + "]").value();
        EXPECT_EQ(std::get<Texts>(tables.at(0).values.at("key")), texts);
    }
}

} // namespace
} // namespace tallyhawk
