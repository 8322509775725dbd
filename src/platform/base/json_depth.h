#pragma once
#include <string_view>

// How deeply a JSON text nests its arrays and objects, found by one pass over the characters with
// no recursion and no document built, so a hostile text nested a hundred thousand deep is turned
// away before anything walks it (copying or printing a document recurses once per level).
namespace JsonDepth {
// True when no array or object of `text` lies more than `maxDepth` levels deep (the outermost
// container is level 1). Brackets inside strings do not count. A text that does not parse may
// still pass: the parser turns that away.
bool Within(std::string_view text, int maxDepth);
}  // namespace JsonDepth
