/*
 * Gets PNG bytes from a back end's SavePng by way of a temporary file, deleted on both exits.
 */
#include "platform/app/presenter.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

std::vector<unsigned char> Presenter::PngBytes() {
    std::error_code ec;
    auto file = std::filesystem::temp_directory_path(ec) / ("sidestrike-capture-" + std::to_string(getpid()) + ".png");
    // A failed save may still have left a file behind, so this path removes it too.
    if (!SavePng(file.string()).empty()) {
        std::filesystem::remove(file, ec);
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(file, ec);
    return bytes;
}
