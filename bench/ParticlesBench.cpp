// 50,000 live particles over 20 emitters of one effect: a frame is the
// drawable's update and its draw submission through the drawing context into
// a device that draws nothing (target: 3 ms or less per frame). Counter:
// heap allocations per frame once the particle count has settled (target: 0).
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/render/Canvas.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ParticleEffectDrawable.h"
#include "engine/render/IParticleEmitterInstance.h"
#include "engine/render/ParticleEmitterInstance.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderGlobals.h"
#include "engine/render/RenderTechnique.h"
#include "engine/render/RenderTechniqueFactory.h"
#include "engine/render/VertexBuffer.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceState.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/Texture.h"

#include "bench/AllocationCounter.h"
#include "bench/NullRenderDevice.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Kest;
using Bench::NullDevice;
using Bench::NullFactory;

constexpr int Emitters = 20;
constexpr int ParticlesPerEmitter = 2500;
constexpr float Lifetime = 2.0f;
constexpr float FrameTime = 1.0f / 60.0f;

// A 1 x 1 PNG: the resource manager only reads its header.
const unsigned char OnePixelPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
    0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xFF, 0xFF, 0x3F, 0x00, 0x05, 0xFE, 0x02, 0xFE, 0xA7,
    0x35, 0x81, 0x84, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82,
};

// Twenty emitters of 2,500 live particles each (1,250 a second for two
// seconds): a mix of rotating, fading, coloured, additive and animated ones.
std::string EffectDocument()
{
    std::string text = "<particleEffects><effect name=\"Bench\"><emitters>\n";
    for (int i = 0; i < Emitters; ++i) {
        text += "<emitter_v2 name=\"e" + std::to_string(i) + "\" emission=\"1250\" lifetime=\"2\" size=\"12\""
            " sizeScatter=\"4\" speed=\"60\" speedScatter=\"20\" direction=\"" + std::to_string(i * 18)
            + "\" directionScatter=\"30\" emitterWidth=\"40\" emitterHeight=\"20\" gravityForce=\"3\" damping=\"5\""
            + (i % 2 ? " randomizeRotation=\"true\" angularVelocity=\"90\"" : "")
            + (i % 3 == 0 ? " blendingMode=\"Additive\"" : "")
            + (i % 4 == 0 ? " randomizeZOrder=\"true\"" : "")
            + " emitterPosition=\"" + std::to_string(50 * (i % 5) + 100) + " " + std::to_string(120 * (i / 5) + 100)
            + "\"><view-setting><view-setting-texture imageMode=\"MultiFrames\" FPS=\"12\">"
              "<imagePaths count=\"2\">fx/a.png fx/b.png</imagePaths></view-setting-texture></view-setting>"
              "<colors><color t=\"0\" color=\"255 200 40\"/><color t=\"0.5\" color=\"255 80 0\"/>"
              "<color t=\"1\" color=\"80 0 0\"/></colors>"
              "<opacities><opacity t=\"0\" opacity=\"0\"/><opacity t=\"0.2\" opacity=\"1\"/><opacity t=\"1\" opacity=\"0\"/></opacities>"
              "</emitter_v2>\n";
    }
    return text + "</emitters></effect></particleEffects>\n";
}

struct Scene {
    Scene()
    {
        SetMainThread();
        char pattern[] = "/tmp/particles-bench-XXXXXX";
        folder = mkdtemp(pattern);
        std::filesystem::create_directories(folder + "/fx");
        for (const char* name : { "/fx/a.png", "/fx/b.png" })
            std::ofstream(folder + name, std::ios::binary).write(reinterpret_cast<const char*>(OnePixelPng), sizeof OnePixelPng);
        std::ofstream(folder + "/fx/bench.xml") << EffectDocument();
        manager = std::make_unique<ResourceManager>(nullptr);
        manager->MountDirectory(folder.c_str(), 1.0f, 1);
        ResourceManager::SetCurrent(manager.get());
        ParticleEffect::LoadFile("fx/bench.xml");
        drawable = ParticleEffectDrawable::Create(ParticleEffect::Find("Bench"));
        for (const char* name : { "fx/a.png", "fx/b.png" }) {
            Bitmap* bitmap = manager->GetTexture(name, "PARTICLES", true, 0);
            auto texture = std::make_shared<Texture>(StringT<char>(name));
            texture->SetState(ResourceState::Loaded);
            std::shared_ptr<SubTexture> subTexture = SubTexture::Create();
            subTexture->SetTexture(texture, { 0, 0, 1, 1 }, false);
            bitmap->SetSubTexture(std::move(subTexture));
            textures.push_back(std::move(texture));
        }
        canvas = std::make_unique<Canvas>(&device, &factory);
        SRand(1);
        // Two lifetimes: the particle count has settled at its steady level.
        for (float t = 0.0f; t < 2.5f * Lifetime; t += FrameTime)
            Frame();
    }

    ~Scene()
    {
        canvas.reset();
        drawable.reset();
        ParticleEffect::UnloadAll();
        ResourceManager::SetCurrent(nullptr);
        manager.reset();
        std::filesystem::remove_all(folder);
    }

    void Frame()
    {
        drawable->Update(FrameTime);
        drawable->Draw(*canvas, nullptr, 0.0f, 0.0f);
        canvas->Flush();
    }

    int64_t LiveParticles() const
    {
        int64_t count = 0;
        for (const auto& instance : drawable->GetInstances())
            count += static_cast<const ParticleEmitterInstance&>(*instance).GetParticles().Count();
        return count;
    }

    std::string folder;
    std::unique_ptr<ResourceManager> manager;
    std::unique_ptr<ParticleEffectDrawable> drawable;
    std::vector<std::shared_ptr<Texture>> textures;
    NullDevice device;
    NullFactory factory;
    std::unique_ptr<Canvas> canvas;
};

void BM_ParticlesFrame(benchmark::State& state)
{
    Scene scene;
    const long long allocationsBefore = Kest::Bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        scene.Frame();
        ++frames;
    }
    const long long allocations = Kest::Bench::AllocationCount() - allocationsBefore;
    state.counters["live_particles"] = static_cast<double>(scene.LiveParticles());
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ParticlesFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}
