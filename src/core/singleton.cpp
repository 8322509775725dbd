/*
 * Holds the process-wide list of singleton reset functions and makes type names readable.
 */
#include "core/singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace Qarvel::Patterns {
namespace {
// Built on first call, so static initializers in other files can add to it.
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

std::string SingletonRegistry::TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, so the deleter must be free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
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
