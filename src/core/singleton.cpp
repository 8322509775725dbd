#include "core/singleton.h"

#include <cctype>
#include <vector>

namespace Qarvel::Patterns {
namespace {
// Built on first call, so static initializers in other files can add to it.
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

// A class's name as the compiler's type information spells it (the Itanium ABI's, which GCC and
// clang share): "11SkinManager", or "N4Shop9CatalogueE" inside namespaces, read as the language
// writes it. Only names made of plain identifiers are read; the rest stay as spelt (the page has no
// room for the library's full reader, and the game's singletons are plain classes).
std::string SingletonRegistry::TypeName(const std::type_info& type) {
    std::string spelt = type.name();
    const bool nested = !spelt.empty() && spelt[0] == 'N';
    size_t at = nested ? 1 : 0;
    std::string name;
    while (at < spelt.size() && std::isdigit(static_cast<unsigned char>(spelt[at]))) {
        size_t length = 0;
        while (at < spelt.size() && std::isdigit(static_cast<unsigned char>(spelt[at])))
            length = length * 10 + static_cast<size_t>(spelt[at++] - '0');
        if (length == 0 || length > spelt.size() - at) return spelt;
        const std::string part = spelt.substr(at, length);
        at += length;
        if (!name.empty()) name += "::";
        name += part.rfind("_GLOBAL__N", 0) == 0 ? "(anonymous namespace)" : part;
        if (!nested) break;
    }
    const size_t end = nested ? spelt.size() - 1 : spelt.size();
    if (name.empty() || at != end || (nested && spelt[end] != 'E')) return spelt;
    return name;
}

void SingletonRegistry::Add(void (*reset)()) {
    for (auto r : Resets())
        if (r == reset) return;
    Resets().push_back(reset);
}

void SingletonRegistry::ResetAll() {
    for (auto r : Resets()) r();
}

}  // namespace Qarvel::Patterns
