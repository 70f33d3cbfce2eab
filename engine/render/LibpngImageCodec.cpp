// The desktop's pictures through libpng: its simplified reader (every PNG colour type to 8-bit
// RGBA, no state shared between calls) and its classic writer at its default settings.
#include "engine/render/ImageCodec.h"

#include <SDL.h>
#include <png.h>

#include <system_error>
#include <vector>

namespace engine {

namespace {

// The simplified reader over bytes in memory; the image is freed with the reader.
class PngReader final {
public:
    // Reads only the header. libpng keeps a pointer to the bytes instead of copying them, so
    // `encoded` must outlive the reader.
    explicit PngReader(const std::string& encoded) {
        // libpng refuses an image whose version field is not set before the first call.
        mImage.version = PNG_IMAGE_VERSION;
        mOpen = png_image_begin_read_from_memory(&mImage, encoded.data(), encoded.size()) != 0;
    }
    ~PngReader() { png_image_free(&mImage); }
    // A copy would share libpng's internal state and free it twice.
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool isOpen() const { return mOpen; }
    int wide() const { return static_cast<int>(mImage.width); }
    int high() const { return static_cast<int>(mImage.height); }

    // To be called once, on an open reader: finishing the read releases libpng's state. The caller
    // owns the surface.
    SDL_Surface* readRgba() {
        // Chosen between the two steps of the read: the header has been parsed, and the pixels are
        // converted to this layout as they are decoded.
        mImage.format = PNG_FORMAT_RGBA;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, wide(), high(), 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return nullptr;
        // The stride is counted in components, which equals SDL's pitch in bytes only because each
        // component is 8 bits wide.
        if (png_image_finish_read(&mImage, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
            SDL_FreeSurface(surface);
            return nullptr;
        }
        return surface;
    }

private:
    png_image mImage{};
    bool mOpen = false;
};

void appendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Has to exist although a string needs no flushing: given a null flush function, libpng falls back
// to its own, which takes the io pointer for a C `FILE`.
void flushNothing(png_structp) {}

// No object with a destructor lives in this frame: libpng leaves it by longjmp on an error.
bool writeRows(SDL_Surface* source, int colourType, png_bytep* rows, std::string& png) {
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!writer) return false;
    png_infop info = png_create_info_struct(writer);
    if (!info) {
        png_destroy_write_struct(&writer, nullptr);
        return false;
    }
    // An error in any call below comes back here. `writer` and `info` were set before this point
    // and do not change after it, so their values are still defined after the jump.
    if (setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        return false;
    }
    png_set_write_fn(writer, &png, appendToString, flushNothing);
    png_set_IHDR(writer, info, static_cast<png_uint_32>(source->w), static_cast<png_uint_32>(source->h), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(writer, info, rows);
    // Writes header, rows and end in one go. No transform is asked for, as the rows already have
    // the file's byte order.
    png_write_png(writer, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&writer, &info);
    return true;
}

} // namespace

SDL_Surface* ImageCodec::decode(const std::string& encoded) {
    PngReader reader(encoded);
    return reader.isOpen() ? reader.readRgba() : nullptr;
}

// `encoded` must not be null. A picture with a good header but damaged pixels still gives a
// `Pending`, whose future then yields null.
std::optional<ImageCodec::Pending> ImageCodec::decodeSoon(std::shared_ptr<const std::string> encoded) {
    Pending pending;
    {
        PngReader header(*encoded);
        if (!header.isOpen()) return std::nullopt;
        pending.wide = header.wide();
        pending.high = header.high();
    }
    try {
        // The lambda holds its own share of the bytes, so the caller may let go of them at once. A
        // future from `std::async` waits in its destructor, so dropping it early blocks until the
        // decoding ends.
        pending.pixels = std::async(std::launch::async, [encoded] { return decode(*encoded); });
    } catch (const std::system_error&) {
        // No thread to be had: the picture is decoded here instead.
        std::promise<SDL_Surface*> now;
        now.set_value(decode(*encoded));
        pending.pixels = now.get_future();
    }
    return pending;
}

bool ImageCodec::encodePng(SDL_Surface* surface, std::string& png) {
    if (!surface) return false;
    const bool alpha = SDL_ISPIXELFORMAT_ALPHA(surface->format->format);
    const Uint32 format = alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    // A surface already in the right format is used as it is; otherwise the converted copy belongs
    // to this function and is freed below.
    SDL_Surface* source = surface->format->format == format ? surface : SDL_ConvertSurfaceFormat(surface, format, 0);
    if (!source) return false;
    // The row table is kept here and not in `writeRows`, where a jump would skip its destructor.
    std::vector<png_bytep> rows(static_cast<size_t>(source->h));
    for (int row = 0; row < source->h; ++row) {
        // Steps by pitch because rows may be padded: three RGB pixels take 9 bytes, but with a
        // pitch of 12 row 2 starts at byte 24.
        rows[static_cast<size_t>(row)] = static_cast<png_bytep>(source->pixels) + static_cast<size_t>(row) * source->pitch;
    }
    const bool written = writeRows(source, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, rows.data(), png);
    if (source != surface) SDL_FreeSurface(source);
    return written;
}

} // namespace engine
