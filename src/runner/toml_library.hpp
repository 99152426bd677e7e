#pragma once

// toml++, set up to be safe on any input. Include it through this header only.
#pragma GCC system_header // what follows concerns the library's code, not ours

// Malformed input such as "[=]" breaks assertions on its way to a proper parse error. Without
// NDEBUG they would abort and with it they would become hints to the optimiser, so they go.
#pragma push_macro("NDEBUG")
#undef NDEBUG
#define TOML_ASSERT(condition) static_assert(true)

// This function of the library passes a point marked unreachable for letters such as "é", and
// still gives the right answer. Declaring it first exempts it, and it alone, from UBSan; the
// exemption would be lost if it were inlined. This can go once we require a toml++ newer than
// 3.4.0: the mend came after that release.
namespace toml {
inline namespace v3 {
namespace impl {
__attribute__((noinline, no_sanitize("unreachable"))) constexpr bool
is_non_ascii_horizontal_whitespace(char32_t c) noexcept;
} // namespace impl
} // namespace v3
} // namespace toml

#include <toml++/toml.h>
#pragma pop_macro("NDEBUG")
