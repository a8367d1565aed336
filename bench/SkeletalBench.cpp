// Skeletal animation per frame. Spine: 100 skeletons of 40 bones and 40
// region slots, each animator updated and each skeleton drawn through the
// drawing context into a device that draws nothing (target: 2 ms or less per
// frame). Skinned: 200 creatures over one 40-bone model sampled from a 40-track
// animation with their palettes refreshed (target: 1 ms or less per frame).
// Counter: heap allocations per frame after warm-up (target: 0).
#include "engine/core/MainThread.h"
#include "engine/render/Canvas.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderGlobals.h"
#include "engine/render/RenderTechnique.h"
#include "engine/render/RenderTechniqueFactory.h"
#include "engine/render/SpineAnimator.h"
#include "engine/render/SpineSkeleton.h"
#include "engine/render/VertexBuffer.h"
#include "engine/resources/Model.h"
#include "engine/resources/SkeletalAnimation.h"
#include "engine/resources/SkeletalAnimationFrame.h"
#include "engine/resources/Skeleton.h"
#include "engine/resources/SpineAsset.h"
#include "engine/resources/SpineRuntime.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/Texture.h"
#include "engine/text/NameHash.h"
#include "engine/time/Timer.h"

#include "bench/AllocationCounter.h"
#include "bench/NullRenderDevice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Kest;
using Bench::NullDevice;
using Bench::NullFactory;

constexpr int SpineSkeletons = 100;
constexpr int SkinnedCreatures = 200;
constexpr int Bones = 40;

// A tree of 40 bones (each hangs on the one two before it), a region slot on
// every bone, and one looping animation turning and moving every bone.
std::string SkeletonDocument()
{
    std::string bones = "{ \"name\": \"b0\" }";
    std::string slots;
    std::string skin;
    std::string timelines;
    for (int i = 0; i < Bones; ++i) {
        std::string name = "b";
        name += std::to_string(i);
        if (i > 0) {
            bones += ", { \"name\": \"" + name + "\", \"parent\": \"b" + std::to_string(i < 2 ? 0 : i - 2)
                + "\", \"x\": 12, \"rotation\": " + std::to_string(i * 7) + " }";
        }
        slots += std::string(i ? ", " : "") + "{ \"name\": \"s" + std::to_string(i) + "\", \"bone\": \"" + name
            + "\", \"attachment\": \"r\"" + (i % 5 == 0 ? ", \"blend\": \"additive\"" : "") + " }";
        skin += std::string(i ? ", " : "") + "\"s" + std::to_string(i)
            + "\": { \"r\": { \"path\": \"parts/p\", \"width\": 16, \"height\": 16 } }";
        timelines += std::string(i ? ", " : "") + "\"" + name + "\": { \"rotate\": [ { \"time\": 0, \"angle\": 0 }, "
            "{ \"time\": 0.5, \"angle\": 30, \"curve\": [ 0.25, 0, 0.75, 1 ] }, { \"time\": 1, \"angle\": 0 } ], "
            "\"translate\": [ { \"time\": 0 }, { \"time\": 0.5, \"x\": 4, \"y\": 2 }, { \"time\": 1 } ] }";
    }
    return "{ \"skeleton\": { \"spine\": \"3.6.53\" }, \"bones\": [ " + bones + " ], \"slots\": [ " + slots
        + " ], \"skins\": { \"default\": { " + skin + " } }, \"animations\": { \"idle\": { \"bones\": { " + timelines
        + " } } } }";
}

class PlainLoader : public Spine::AttachmentLoader {
public:
    explicit PlainLoader(SpineAsset& asset) : m_asset(asset) {}
    std::unique_ptr<Spine::Attachment> CreateAttachment(Spine::Skin&, Spine::AttachmentType type,
                                                        const std::string& name, const std::string& path,
                                                        std::string&) override
    {
        auto region = std::make_unique<Spine::RegionAttachment>(name, type);
        region->rendererObject = m_asset.AddTextureReference(name.c_str(), path.c_str());
        region->SetUVs(0, 0, 1, 1, false);
        region->regionWidth = region->regionHeight = region->regionOriginalWidth = region->regionOriginalHeight = 100;
        return region;
    }

private:
    SpineAsset& m_asset;
};

struct SpineScene {
    SpineScene()
    {
        SetMainThread();
        Timer::SetClockSource(&now);
        asset = std::make_shared<SpineAsset>();
        auto loader = std::make_unique<PlainLoader>(*asset);
        const std::string document = SkeletonDocument();
        Spine::SkeletonJson reader(*loader);
        asset->SetData(reader.ReadSkeletonData(document.data(), document.size()), std::move(loader));
        asset->SetState(ResourceState::Loaded);
        texture = std::make_shared<Texture>(StringT<char>("parts/p"));
        texture->SetState(ResourceState::Loaded);
        auto subTexture = SubTexture::Create();
        subTexture->SetTexture(texture, { 0, 0, 16, 16 }, false);
        subTexture->SetState(ResourceState::Loaded);
        for (const auto& reference : asset->GetTextureReferences())
            asset->BindTextureReference(*reference, subTexture);
        canvas = std::make_unique<Canvas>(&device, &factory);
        for (int i = 0; i < SpineSkeletons; ++i) {
            skeletons.push_back(std::make_unique<SpineSkeleton>(asset));
            animators.push_back(std::make_unique<SpineAnimator>());
            animators.back()->SetSkeleton(skeletons.back().get());
            animators.back()->PlayAnimation("idle", true);
            animators.back()->SetTime(0.01f * static_cast<float>(i));
        }
        for (int i = 0; i < 120; ++i)
            Frame();
    }

    ~SpineScene()
    {
        animators.clear();
        skeletons.clear();
        canvas.reset();
        Timer::SetClockSource(nullptr);
    }

    void Frame()
    {
        now += 16;
        for (int i = 0; i < SpineSkeletons; ++i) {
            animators[static_cast<size_t>(i)]->Update();
            skeletons[static_cast<size_t>(i)]->Draw(*canvas, static_cast<float>(100 + (i % 10) * 80),
                                                     static_cast<float>(100 + (i / 10) * 60));
        }
        canvas->Flush();
    }

    uint32_t now { 1000 };
    std::shared_ptr<SpineAsset> asset;
    std::shared_ptr<Texture> texture;
    NullDevice device;
    NullFactory factory;
    std::unique_ptr<Canvas> canvas;
    std::vector<std::unique_ptr<SpineSkeleton>> skeletons;
    std::vector<std::unique_ptr<SpineAnimator>> animators;
};

struct SkinnedScene {
    SkinnedScene()
    {
        std::vector<Bone> bones(Bones);
        SkeletalAnimation::TrackMap tracks;
        for (int i = 0; i < Bones; ++i) {
            bones[static_cast<size_t>(i)].name = ("joint" + std::to_string(i)).c_str();
            bones[static_cast<size_t>(i)].parent = i - 1;
            bones[static_cast<size_t>(i)].translation[0] = static_cast<float>(i);
            std::vector<SkeletalKey> keys(30);
            for (int k = 0; k < 30; ++k) {
                const float angle = 0.05f * static_cast<float>(k + i);
                keys[static_cast<size_t>(k)].rotation[2] = std::sin(angle);
                keys[static_cast<size_t>(k)].rotation[3] = std::cos(angle);
                keys[static_cast<size_t>(k)].translation[1] = static_cast<float>(k);
            }
            const std::string name = "joint" + std::to_string(i);
            tracks[HashName(name.c_str())] = std::move(keys);
        }
        model = std::make_shared<Model>();
        model->SetBones(std::move(bones));
        model->SetState(ResourceState::Loaded);
        animation = std::make_shared<SkeletalAnimation>();
        animation->SetTracks(std::move(tracks));
        animation->SetFramesPerSecond(30);
        for (int i = 0; i < SkinnedCreatures; ++i) {
            skeletons.push_back(std::make_unique<Skeleton>(model));
            frames.emplace_back();
        }
        for (int i = 0; i < 10; ++i)
            Frame();
    }

    void Frame()
    {
        const float previous = time;
        time += 1.0f / 60.0f;
        for (int i = 0; i < SkinnedCreatures; ++i) {
            DefaultSkeletalAnimationFrame& frame = frames[static_cast<size_t>(i)];
            const float offset = 0.013f * static_cast<float>(i);
            frame.Update(*animation, previous + offset, time + offset, true, 1.0f);
            Skeleton& skeleton = *skeletons[static_cast<size_t>(i)];
            skeleton.ApplyAnimation(*animation, frame);
            benchmark::DoNotOptimize(skeleton.GetBoneRows0());
        }
    }

    float time { 0.0f };
    std::shared_ptr<Model> model;
    std::shared_ptr<SkeletalAnimation> animation;
    std::vector<std::unique_ptr<Skeleton>> skeletons;
    std::vector<DefaultSkeletalAnimationFrame> frames;
};

// Frames of one scene, with the heap allocations each frame made on average.
template <class Scene>
void RunFrames(benchmark::State& state)
{
    Scene scene;
    const long long before = Kest::Bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        scene.Frame();
        ++frames;
    }
    const long long allocations = Kest::Bench::AllocationCount() - before;
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

void BM_SpineSkeletonsFrame(benchmark::State& state) { RunFrames<SpineScene>(state); }
void BM_SkinnedCreaturesFrame(benchmark::State& state) { RunFrames<SkinnedScene>(state); }

BENCHMARK(BM_SpineSkeletonsFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SkinnedCreaturesFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}
