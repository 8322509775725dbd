// Fuzz target: the stored-value reader. Each input is the text under a ValueWraper key, read as
// every stored type; a read never throws and never crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/value_wraper.h"
#include "platform/app/pref_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool opened = (PrefStore::OpenInMemory(), true);
    (void)opened;
    static ValueWraper<int> coins("COIN_KEY", 0);
    static ValueWraper<bool> sound("SOUND_KEY", true);
    static ValueWraper<std::vector<std::string>> list("abc", {});
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* key : {"COIN_KEY", "SOUND_KEY", "abc"}) PrefStore::SetString(key, text);
    (void)coins.Value();
    (void)sound.Value();
    (void)list.Value();
    return 0;
}
