// JPEG decoding through libjpeg's 6b interface, reading straight from memory.
// libjpeg reports fatal errors through error_exit, which must not return: ours
// jumps back to the decode call, which then gives "no image".
#include "media/Texture.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;     // first member: libjpeg hands us a pointer to it
    std::jmp_buf escape;
};

struct MemorySource {
    jpeg_source_mgr base;    // first member, as above
    const uint8_t* bytes;
    size_t size;
    bool ranOut;             // the decoder asked for more bytes than the file has
};

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

// A few header bytes can claim 65500 x 65500 pixels; refuse pictures larger
// than any texture the game could upload before allocating their buffer.
constexpr unsigned kMaxSide = 16384;
constexpr size_t kMaxPixels = size_t{8192} * 8192;

bool fitsLimits(JDIMENSION width, JDIMENSION height)
{
    return width <= kMaxSide && height <= kMaxSide && size_t{width} * height <= kMaxPixels;
}

[[noreturn]] void errorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->escape, 1);
}

// Warnings and traces stay silent: a bad picture is simply not shown.
void outputMessage(j_common_ptr) {}

void initSource(j_decompress_ptr) {}

// The whole file was served at start; asked again, the file is truncated. An
// end marker lets libjpeg wind down, and the flag makes the decode fail.
boolean fillInputBuffer(j_decompress_ptr cinfo)
{
    auto* src = reinterpret_cast<MemorySource*>(cinfo->src);
    src->ranOut = true;
    src->base.next_input_byte = kEndOfImage;
    src->base.bytes_in_buffer = sizeof kEndOfImage;
    return TRUE;
}

void skipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0) return;
    jpeg_source_mgr& src = *cinfo->src;
    const size_t skip = static_cast<size_t>(count);
    if (skip <= src.bytes_in_buffer) {
        src.next_input_byte += skip;
        src.bytes_in_buffer -= skip;
    } else {
        fillInputBuffer(cinfo);
    }
}

void termSource(j_decompress_ptr) {}

// Runs the decoder; only trivially destructible locals live here, so the jump
// back from errorExit skips no destructor. Rows go bottom-to-top into image.
bool runDecoder(jpeg_decompress_struct& cinfo, ErrorManager& err, MemorySource& src, Image& image)
{
    if (setjmp(err.escape)) return false;
    jpeg_create_decompress(&cinfo);
    cinfo.src = &src.base;
    jpeg_read_header(&cinfo, TRUE);
    // Sized from the header, before the decoder allocates anything for the
    // picture: a picture of many scans keeps all of it in memory at once.
    if (!fitsLimits(cinfo.image_width, cinfo.image_height)) return false;
    jpeg_start_decompress(&cinfo);
    const int components = cinfo.output_components;
    if (components != 1 && components != 3) return false; // CMYK pictures are not supported
    if (!fitsLimits(cinfo.output_width, cinfo.output_height)) return false;
    const size_t rowSize = static_cast<size_t>(cinfo.output_width) * static_cast<size_t>(components);
    image.pixels.resize(rowSize * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.pixels.data() + rowSize * (cinfo.output_height - 1 - cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    if (src.ranOut) return false;
    jpeg_finish_decompress(&cinfo);
    image.width = static_cast<int>(cinfo.output_width);
    image.height = static_cast<int>(cinfo.output_height);
    image.components = components;
    return true;
}

} // namespace

Image decodeJpeg(const uint8_t* bytes, size_t size)
{
    Image image;
    if (!bytes || size == 0) return image;

    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = errorExit;
    err.base.output_message = outputMessage;

    MemorySource src{};
    src.base.init_source = initSource;
    src.base.fill_input_buffer = fillInputBuffer;
    src.base.skip_input_data = skipInputData;
    src.base.resync_to_restart = jpeg_resync_to_restart;
    src.base.term_source = termSource;
    src.base.next_input_byte = bytes;
    src.base.bytes_in_buffer = size;
    src.bytes = bytes;
    src.size = size;

    const bool ok = runDecoder(cinfo, err, src, image);
    jpeg_destroy_decompress(&cinfo);
    if (!ok) return {};
    return image;
}
