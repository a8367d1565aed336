// The resource manager's two hot paths: learning an image's size from inside
// a large zip archive (the images index answers without inflating the entry;
// the plain probe is measured beside it for comparison), and one collection
// pass over 5,000 cached resources.

#include "engine/core/Log.h"
#include "engine/io/PlatformUtils.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/resources/ResourceBase.h"
#include "engine/resources/ResourceManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace Kest;

namespace {

class SilentLog : public LogCapture {
public:
    void OnLogLine(const char*, size_t) override {}
};

void AppendLittleEndian32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// One folder "Images" holding one image record.
std::string IndexFor(const char* fileName, int32_t width, int32_t height)
{
    std::string out = "imgx";
    AppendLittleEndian32(out, 0);
    AppendLittleEndian32(out, 1);
    out.push_back(static_cast<char>(0x80 | 6));
    out += "Images";
    out.push_back(static_cast<char>(std::strlen(fileName)));
    out += fileName;
    AppendLittleEndian32(out, static_cast<uint32_t>(width));
    AppendLittleEndian32(out, static_cast<uint32_t>(height));
    const float scale = 1.0f;
    uint32_t bits = 0;
    std::memcpy(&bits, &scale, 4);
    AppendLittleEndian32(out, bits);
    AppendLittleEndian32(out, static_cast<uint32_t>(PixelFormat::ABGR8888));
    out.push_back('\0');
    out.push_back('\0');
    return out;
}

// Two archives with the same 2048 x 2048 noise picture (about 16 MB of
// incompressible PNG), one with an images index and one without, made once.
struct BenchArchives {
    BenchArchives()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kest-resbench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "cannot create a temporary folder\n");
            std::exit(1);
        }
        folder = pattern;
        const std::string src = (folder / "src").string();
        std::filesystem::create_directories(folder / "src/Images");
        const std::string command = "cd '" + src + "' && convert -size 2048x2048 xc: +noise Random PNG32:Images/big.png"
            + " && zip -q -X -r ../plain.zip Images";
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "cannot make the archive (needs convert and zip)\n");
            std::exit(1);
        }
        std::ofstream(folder / "src/imageindex", std::ios::binary) << IndexFor("big.png", 2048, 2048);
        const std::string indexed = "cd '" + src + "' && zip -q -X -r ../indexed.zip Images imageindex";
        if (std::system(indexed.c_str()) != 0)
            std::exit(1);
    }
    ~BenchArchives() { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

BenchArchives& Archives()
{
    static BenchArchives archives;
    return archives;
}

void ProbeInArchive(benchmark::State& state, const char* archive)
{
    SilentLog silent;
    LogCapture* previous = SetLogCapture(&silent);
    {
        ResourceManager manager(nullptr);
        manager.MountZip((Archives().folder / archive).c_str(), "", 1.0f);
        ImageInfo info;
        for (auto _ : state) {
            const bool found = manager.ProbeImage("Images/big", info);
            benchmark::DoNotOptimize(found);
            if (!found || info.width != 2048) {
                state.SkipWithError("probe failed");
                break;
            }
        }
    }
    SetLogCapture(previous);
}

void BM_HeaderFromIndexedArchive(benchmark::State& state)
{
    ProbeInArchive(state, "indexed.zip");
}
BENCHMARK(BM_HeaderFromIndexedArchive)->Unit(benchmark::kMicrosecond);

void BM_HeaderFromPlainArchive(benchmark::State& state)
{
    ProbeInArchive(state, "plain.zip");
}
BENCHMARK(BM_HeaderFromPlainArchive)->Unit(benchmark::kMicrosecond);

class Idle : public ResourceBase {
public:
    explicit Idle(const StringT<char>& name) : ResourceBase(name) {}
    void Unload() override { benchmark::ClobberMemory(); }
};

void BM_CollectionPassOver5000(benchmark::State& state)
{
    // Every call is a second later, so every call is a full pass.
    int64_t now = 1000;
    SetMonotonicClockOverride([&now] { return now += 1001; });
    {
        ResourceManager manager(nullptr);
        for (int i = 0; i < 5000; ++i) {
            auto* resource = new Idle(StringT<char>(("Images/item" + std::to_string(i)).c_str()));
            manager.AddResource(resource, "bench");
        }
        for (auto _ : state)
            manager.CollectUnused();
        state.SetItemsProcessed(state.iterations() * 5000);
    }
    SetMonotonicClockOverride(nullptr);
}
BENCHMARK(BM_CollectionPassOver5000)->Unit(benchmark::kMicrosecond);

}
