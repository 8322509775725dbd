#pragma once
#include <cstddef>
#include <string_view>

// How deep the arrays and objects of a JSON text nest, counted without parsing it (brackets inside
// strings do not count). The library's copy and comparison of a document recurse once per level,
// so a record nested a hundred thousand deep would overflow the stack: readers measure first.
namespace JsonNesting {
// The deepest nesting of the text; it stops counting once past `most` (and answers most + 1).
size_t Depth(std::string_view text, size_t most);
// Records are a few levels deep (a skeleton's key lists, the deepest, nest seven).
constexpr size_t MostForRecords = 64;
}  // namespace JsonNesting
