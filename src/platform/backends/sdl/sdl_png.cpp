#include "platform/backends/sdl/sdl_png.h"

#include <SDL.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Rows converted and deflated at a time: a full-screen picture is never held a second time, in
// any layout, only this strip of it and the packed output.
constexpr int StripRows = 32;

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

// The zlib stream of the picture's rows, each led by its filter type 0 (none), fed in strips.
// Deflate's output does not depend on how its input is split, so this is the very stream one
// call over the whole picture would give.
class RowPacker {
public:
    RowPacker() { ok_ = deflateInit(&z_, Z_BEST_SPEED) == Z_OK; }
    ~RowPacker() {
        if (ok_) deflateEnd(&z_);
    }
    RowPacker(const RowPacker&) = delete;
    RowPacker& operator=(const RowPacker&) = delete;

    bool Add(const unsigned char* data, size_t size, bool last) {
        if (!ok_) return false;
        z_.next_in = const_cast<unsigned char*>(data);
        z_.avail_in = static_cast<uInt>(size);
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        while (true) {
            if (out_.size() - used_ < 1 << 16) out_.resize(std::max<size_t>(out_.size() * 2, used_ + (1 << 16)));
            z_.next_out = out_.data() + used_;
            z_.avail_out = static_cast<uInt>(out_.size() - used_);
            const int r = deflate(&z_, flush);
            used_ = out_.size() - z_.avail_out;
            if (r == Z_STREAM_END) return true;
            if (r != Z_OK && r != Z_BUF_ERROR) return ok_ = false;
            if (!last && z_.avail_in == 0 && z_.avail_out > 0) return true;
        }
    }
    const unsigned char* data() const { return out_.data(); }
    size_t size() const { return used_; }

private:
    z_stream z_{};
    bool ok_ = false;
    std::vector<unsigned char> out_;
    size_t used_ = 0;
};

}  // namespace

std::string SdlPng::WriteRgb(SDL_Surface* surface, const std::string& file) {
    const int w = surface->w, h = surface->h;
    const size_t row = static_cast<size_t>(w) * 3;
    RowPacker packer;
    std::vector<unsigned char> raw(static_cast<size_t>(std::min(h, StripRows)) * (row + 1));
    for (int y0 = 0; y0 < h; y0 += StripRows) {
        const int rows = std::min(StripRows, h - y0);
        // A view of these rows in the surface's own layout, converted as the whole would be.
        SurfacePtr strip(SDL_CreateRGBSurfaceWithFormatFrom(
                             static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(y0) * surface->pitch, w,
                             rows, surface->format->BitsPerPixel, surface->pitch, surface->format->format),
                         &SDL_FreeSurface);
        if (!strip) return SDL_GetError();
        SurfacePtr rgb(SDL_ConvertSurfaceFormat(strip.get(), SDL_PIXELFORMAT_RGB24, 0), &SDL_FreeSurface);
        if (!rgb) return SDL_GetError();
        const auto* pixels = static_cast<const unsigned char*>(rgb->pixels);
        for (int y = 0; y < rows; ++y) {
            unsigned char* dst = raw.data() + static_cast<size_t>(y) * (row + 1);
            dst[0] = 0;
            std::memcpy(dst + 1, pixels + static_cast<size_t>(y) * static_cast<size_t>(rgb->pitch), row);
        }
        if (!packer.Add(raw.data(), static_cast<size_t>(rows) * (row + 1), y0 + StripRows >= h))
            return "cannot compress the picture";
    }
    if (h <= 0 && !packer.Add(raw.data(), 0, true)) return "cannot compress the picture";

    std::vector<unsigned char> head = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    Put32(header, static_cast<std::uint32_t>(w));
    Put32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
    Chunk(head, "IHDR", header.data(), header.size());
    // The picture's chunk is written straight from the packed stream, not copied behind the head.
    std::vector<unsigned char> idat, tail;
    Put32(idat, static_cast<std::uint32_t>(packer.size()));
    idat.insert(idat.end(), {'I', 'D', 'A', 'T'});
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, idat.data() + 4, 4);
    crc = crc32(crc, packer.data(), static_cast<uInt>(packer.size()));
    Put32(tail, static_cast<std::uint32_t>(crc));
    Chunk(tail, "IEND", nullptr, 0);

    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return std::strerror(errno);
    bool written = std::fwrite(head.data(), 1, head.size(), f) == head.size();
    written = written && std::fwrite(idat.data(), 1, idat.size(), f) == idat.size();
    written = written && std::fwrite(packer.data(), 1, packer.size(), f) == packer.size();
    written = written && std::fwrite(tail.data(), 1, tail.size(), f) == tail.size();
    const bool closed = std::fclose(f) == 0;
    return written && closed ? "" : "cannot write the file";
}
