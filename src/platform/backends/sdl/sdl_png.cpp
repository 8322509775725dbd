/*
 * Builds the whole PNG in memory and writes it in one go. The surface is converted to packed RGB,
 * its rows are deflated into one zlib stream, and that stream is framed by chunks. The file is
 * opened last, so a failed conversion or compression leaves an existing file untouched.
 */
#include "platform/backends/sdl/sdl_png.h"

#include <SDL.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Most significant byte first, as PNG stores integers: 640 becomes 00 00 02 80.
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v >> 24));
    out.push_back(static_cast<unsigned char>(v >> 16));
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

// One chunk: length, type, data, and the CRC of type and data.
void Chunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, size_t size) {
    Put32(out, static_cast<std::uint32_t>(size));
    // Marks where the type begins, past the length, so the checksum can run over size + 4 bytes in
    // place.
    const size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + at, static_cast<uInt>(size + 4));
    Put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string SdlPng::WriteRgb(SDL_Surface* surface, const std::string& file) {
    // The converted copy is freed on every return; the caller keeps its own surface.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgb(
        SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0), &SDL_FreeSurface);
    if (!rgb) return SDL_GetError();
    const int w = rgb->w, h = rgb->h;
    const size_t row = static_cast<size_t>(w) * 3;
    // Each row starts with its filter type, 0: none.
    std::vector<unsigned char> raw(static_cast<size_t>(h) * (row + 1));
    const auto* pixels = static_cast<const unsigned char*>(rgb->pixels);
    for (int y = 0; y < h; ++y) {
        unsigned char* dst = raw.data() + static_cast<size_t>(y) * (row + 1);
        dst[0] = 0;
        // Rows are copied singly because the pitch may include padding: 3 pixels take 9 bytes, but
        // the next row may start at 12.
        std::memcpy(dst + 1, pixels + static_cast<size_t>(y) * static_cast<size_t>(rgb->pitch), row);
    }
    // The worst-case size, so the output always fits. compress2 then lowers packedSize to the real
    // length, which the IDAT chunk uses instead of packed.size().
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
        return "cannot compress the picture";

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    Put32(header, static_cast<std::uint32_t>(w));
    Put32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
    Chunk(png, "IHDR", header.data(), header.size());
    Chunk(png, "IDAT", packed.data(), packedSize);
    Chunk(png, "IEND", nullptr, 0);

    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return std::strerror(errno);
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Closing flushes buffered bytes, so a full disk may show only here.
    const bool closed = std::fclose(f) == 0;
    return written && closed ? "" : "cannot write the file";
}
