// Decoding PNG, JPEG and WebP files through the engine's decoders against
// calling libpng, libjpeg and libwebp directly on the same bytes. The engine
// reads through its stream layer and writes rows straight into the image;
// the target is at most 1.2 times the direct call ("ratio" counters: engine
// time / direct time, interleaved runs, best of each).
//
// The inputs are made once by ImageMagick and cwebp in a temporary folder.

#include "engine/graphics/ImageData.h"
#include "engine/io/MemoryStream.h"

#include <benchmark/benchmark.h>

#include <png.h>
#include <webp/decode.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <jpeglib.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Inputs {
    std::string png;
    std::string jpeg;
    std::string webp;
};

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

const Inputs& GetInputs()
{
    static const Inputs inputs = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kest-decode-bench";
        std::filesystem::create_directories(dir);
        const std::string folder = dir.string() + "/";
        // Built by appending: GCC 12 warns falsely on "literal" + string here.
        const auto run = [](std::initializer_list<std::string> parts) {
            std::string command;
            for (const std::string& part : parts)
                command += part;
            return std::system(command.c_str());
        };
        const std::string picture = "-size 512x512 plasma:fractal -seed 7";
        run({ "convert ", picture, " -alpha set -channel A -evaluate set 80% +channel PNG32:'", folder, "p.png'" });
        run({ "convert ", picture, " -quality 90 '", folder, "p.jpg'" });
        run({ "cwebp -quiet -q 85 '", folder, "p.png' -o '", folder, "p.webp'" });
        Inputs made { ReadAll(dir / "p.png"), ReadAll(dir / "p.jpg"), ReadAll(dir / "p.webp") };
        std::filesystem::remove_all(dir);
        return made;
    }();
    return inputs;
}

// ---- the engine ----

using Decoder = bool (Kest::ImageData::*)(Kest::Stream&, Kest::StringT<char>*);

bool DecodeEngine(const std::string& file, Decoder decoder)
{
    Kest::MemoryStream stream(file.data(), static_cast<int32_t>(file.size()));
    Kest::ImageData image;
    const bool ok = (image.*decoder)(stream, nullptr);
    benchmark::DoNotOptimize(image.GetPixels());
    return ok;
}

// ---- the libraries, called directly from memory ----

struct PngSource {
    const std::string* file;
    size_t position;
};

void ReadPngMemory(png_structp png, png_bytep data, size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->position + length > source->file->size())
        png_error(png, "Read error");
    std::memcpy(data, source->file->data() + source->position, length);
    source->position += length;
}

bool DecodePngDirect(const std::string& file, std::vector<uint8_t>& pixels)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngSource source { &file, 0 };
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, ReadPngMemory);
    png_read_info(png, info);
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    pixels.resize(rowBytes * height);
    for (png_uint_32 row = 0; row < height; ++row)
        png_read_row(png, pixels.data() + row * rowBytes, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

struct JpegErrors {
    jpeg_error_mgr base;
    jmp_buf jump;
};

bool DecodeJpegDirect(const std::string& file, std::vector<uint8_t>& pixels)
{
    jpeg_decompress_struct info {};
    JpegErrors errors {};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = [](j_common_ptr common) { longjmp(reinterpret_cast<JpegErrors*>(common->err)->jump, 1); };
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.data()), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    const size_t rowBytes = static_cast<size_t>(info.output_width) * info.output_components;
    pixels.resize(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + info.output_scanline * rowBytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool DecodeWebpDirect(const std::string& file, std::vector<uint8_t>& pixels)
{
    const auto* data = reinterpret_cast<const uint8_t*>(file.data());
    WebPBitstreamFeatures features {};
    if (WebPGetFeatures(data, file.size(), &features) != VP8_STATUS_OK)
        return false;
    const int stride = features.width * (features.has_alpha ? 4 : 3);
    pixels.resize(static_cast<size_t>(stride) * features.height);
    return features.has_alpha ? WebPDecodeRGBAInto(data, file.size(), pixels.data(), pixels.size(), stride) != nullptr
                              : WebPDecodeRGBInto(data, file.size(), pixels.data(), pixels.size(), stride) != nullptr;
}

enum class Kind { Png, Jpeg, Webp };

const std::string& FileOf(Kind kind)
{
    const Inputs& inputs = GetInputs();
    return kind == Kind::Png ? inputs.png : kind == Kind::Jpeg ? inputs.jpeg : inputs.webp;
}

bool RunEngine(Kind kind)
{
    static const Decoder decoders[] = { &Kest::ImageData::ReadPng, &Kest::ImageData::ReadJpeg,
                                        &Kest::ImageData::ReadWebp };
    return DecodeEngine(FileOf(kind), decoders[static_cast<int>(kind)]);
}

bool RunDirect(Kind kind)
{
    std::vector<uint8_t> pixels;
    bool ok = false;
    switch (kind) {
    case Kind::Png: ok = DecodePngDirect(FileOf(kind), pixels); break;
    case Kind::Jpeg: ok = DecodeJpegDirect(FileOf(kind), pixels); break;
    case Kind::Webp: ok = DecodeWebpDirect(FileOf(kind), pixels); break;
    }
    benchmark::DoNotOptimize(pixels.data());
    return ok;
}

void Engine(benchmark::State& state, Kind kind)
{
    if (FileOf(kind).empty())
        state.SkipWithError("no input (ImageMagick or cwebp missing)");
    for (auto _ : state)
        if (!RunEngine(kind))
            state.SkipWithError("decode failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(FileOf(kind).size()));
}

void Direct(benchmark::State& state, Kind kind)
{
    if (FileOf(kind).empty())
        state.SkipWithError("no input (ImageMagick or cwebp missing)");
    for (auto _ : state)
        if (!RunDirect(kind))
            state.SkipWithError("decode failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(FileOf(kind).size()));
}

// Both sides in turn within one benchmark, so that whatever else the machine
// does hits both alike; the best time of each gives the ratio.
void Ratio(benchmark::State& state, Kind kind)
{
    double bestEngine = 1e9;
    double bestDirect = 1e9;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        RunEngine(kind);
        bestEngine = std::min(bestEngine, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        start = std::chrono::steady_clock::now();
        RunDirect(kind);
        bestDirect = std::min(bestDirect, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["ratio"] = bestEngine / bestDirect;
}

}

BENCHMARK_CAPTURE(Engine, png, Kind::Png)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Direct, png, Kind::Png)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ratio, png, Kind::Png)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(Engine, jpeg, Kind::Jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Direct, jpeg, Kind::Jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ratio, jpeg, Kind::Jpeg)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(Engine, webp, Kind::Webp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Direct, webp, Kind::Webp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ratio, webp, Kind::Webp)->Unit(benchmark::kMillisecond)->Iterations(30);
