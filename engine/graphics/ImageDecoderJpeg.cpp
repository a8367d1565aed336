#include "engine/graphics/ImageData.h"
#include "engine/io/Stream.h"
#include "engine/graphics/ImageDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

// libjpeg reports errors through an exit handler that must not return; ours
// jumps back to the call that set the jump point. Those calls hold no objects
// with destructors between setting the point and the jump.

namespace Kest {

namespace {

constexpr size_t kInputBufferSize = 4096;

// libjpeg's own working memory for one picture. Multi-scan (progressive)
// files keep every coefficient of the picture, two bytes per sample; this
// covers such pictures of about 9000 x 9000 at full colour resolution, far
// beyond any texture, and stops a small file that declares a huge picture
// before the library allocates for it.
constexpr long kMaxLibraryMemory = 512L * 1024 * 1024;

struct ErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void ExitToCaller(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    longjmp(manager->jump, 1);
}

// Warnings (a file cut short, for one) are not failures; they are not printed.
void IgnoreMessage(j_common_ptr) {}

struct StreamSource {
    jpeg_source_mgr base;
    Stream* stream;
    JOCTET* buffer;
    boolean startOfFile;
};

void InitSource(j_decompress_ptr info)
{
    reinterpret_cast<StreamSource*>(info->src)->startOfFile = TRUE;
}

boolean FillInputBuffer(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<StreamSource*>(info->src);
    int32_t count = source->stream->Read(source->buffer, static_cast<int32_t>(kInputBufferSize));
    if (count <= 0) {
        if (source->startOfFile)
            ERREXIT(info, JERR_INPUT_EMPTY);
        // A file cut short still decodes: an end-of-image marker ends it.
        WARNMS(info, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        count = 2;
    }
    source->base.next_input_byte = source->buffer;
    source->base.bytes_in_buffer = static_cast<size_t>(count);
    source->startOfFile = FALSE;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    auto* source = reinterpret_cast<StreamSource*>(info->src);
    while (count > static_cast<long>(source->base.bytes_in_buffer)) {
        count -= static_cast<long>(source->base.bytes_in_buffer);
        FillInputBuffer(info);
    }
    source->base.next_input_byte += count;
    source->base.bytes_in_buffer -= static_cast<size_t>(count);
}

void TermSource(j_decompress_ptr) {}

// The source and its buffer live in the decompressor's permanent pool and go
// with it.
void AttachStream(j_decompress_ptr info, Stream& stream)
{
    auto* source = static_cast<StreamSource*>(
        (*info->mem->alloc_small)(reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(StreamSource)));
    source->buffer = static_cast<JOCTET*>(
        (*info->mem->alloc_small)(reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, kInputBufferSize));
    source->stream = &stream;
    source->startOfFile = TRUE;
    source->base.init_source = InitSource;
    source->base.fill_input_buffer = FillInputBuffer;
    source->base.skip_input_data = SkipInputData;
    source->base.resync_to_restart = jpeg_resync_to_restart;
    source->base.term_source = TermSource;
    source->base.bytes_in_buffer = 0;
    source->base.next_input_byte = nullptr;
    info->src = &source->base;
}

void SetUpErrors(jpeg_decompress_struct& info, ErrorManager& errors)
{
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = ExitToCaller;
    errors.base.output_message = IgnoreMessage;
    errors.message[0] = 0;
}

bool ReadHeader(jpeg_decompress_struct& info, ErrorManager& errors, Stream& stream, ImageInfo* out)
{
    SetUpErrors(info, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    AttachStream(&info, stream);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_calc_output_dimensions(&info);
    if (out) {
        out->width = static_cast<int32_t>(info.output_width);
        out->height = static_cast<int32_t>(info.output_height);
        out->format = info.output_components == 1 ? PixelFormat::A8 : PixelFormat::BGR888;
    }
    jpeg_destroy_decompress(&info);
    return true;
}

// Returns the failure text (empty for a failure without one), or null on success.
const char* Decode(jpeg_decompress_struct& info, ErrorManager& errors, Stream& stream, ImageData& image)
{
    SetUpErrors(info, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return errors.message;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxLibraryMemory;
    AttachStream(&info, stream);
    const char* failure = nullptr;
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        failure = "jpeg_read_header() failed.";
    } else {
        // Everything about the output is known before decompression starts,
        // and starting allocates the library's buffers for that size.
        jpeg_calc_output_dimensions(&info);
        const PixelFormat format = info.output_components == 1 ? PixelFormat::A8 : PixelFormat::BGR888;
        if (info.output_components != 1 && info.output_components != 3) {
            failure = "Unsupported number of components.";
        } else if (!ImageData::IsSizeAllowed(info.output_width, info.output_height, format)) {
            failure = "Image too large.";
        } else {
            jpeg_start_decompress(&info);
            if (!image.Create(static_cast<int32_t>(info.output_width), static_cast<int32_t>(info.output_height), format)) {
                failure = "";
            } else {
                while (info.output_scanline < info.output_height) {
                    JSAMPROW row = image.GetRow(static_cast<int32_t>(info.output_scanline));
                    jpeg_read_scanlines(&info, &row, 1);
                }
                jpeg_finish_decompress(&info);
            }
        }
    }
    jpeg_destroy_decompress(&info);
    return failure;
}

}

bool ReadJpegInfo(Stream& stream, ImageInfo* info)
{
    if (!stream.CanRead())
        return false;
    jpeg_decompress_struct decompressor {};
    ErrorManager errors {};
    return ReadHeader(decompressor, errors, stream, info);
}

bool ImageData::ReadJpeg(Stream& stream, StringT<char>* error)
{
    if (!stream.CanRead()) {
        if (error)
            *error = "Stream is not readable.";
        return false;
    }
    jpeg_decompress_struct decompressor {};
    ErrorManager errors {};
    const char* failure = Decode(decompressor, errors, stream, *this);
    if (!failure)
        return true;
    if (error && *failure)
        *error = failure;
    return false;
}

}
