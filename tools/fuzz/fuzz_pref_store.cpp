// Fuzz target: the store reader. Each input is written as the save file and opened; whatever it
// holds, opening must not crash and the store must dump back to its file form.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/pref_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir = "/dev/shm/sidestrike-fuzz-prefs-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "prefs.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    PrefStore::Open(file.string());
    (void)PrefStore::ToJson().dump();
    PrefStore::OpenInMemory();
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(e.path(), ec);
    return 0;
}
