// MDL and ANIM files read through the typed loaders, and the poses,
// events and palettes sampled from them.

#include "SkeletalFiles.h"

#include "engine/resources/MdlFormatLoader.h"
#include "engine/resources/ResourceGroupEx.h"
#include "engine/resources/SkeletalAnimationFrame.h"
#include "engine/resources/SkeletalAnimationReader.h"
#include "engine/resources/Skeleton.h"
#include "engine/resources/SkeletonAnimatorListener.h"
#include "engine/text/NameHash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::SkeletalResourceTest;

namespace {

// Four vertices, two triangles, two bones, two weights per vertex.
const char* const kFox = R"({ "Fox.mdl": { "kind": "mdl", "V": 4, "T": 2, "B": 2, "W": 2, "chunks": [
    { "id": 4, "positions": [[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0]] },
    { "id": 5, "set": 0, "uv": [[0, 0], [1, 0], [1, 1], [0, 1]] },
    { "id": 5, "set": 1, "uv": [[9, 9], [9, 9], [9, 9], [9, 9]] },
    { "id": 6, "indices": [0, 1, 1, 0, 0, 255, 1, 1] },
    { "id": 7, "weights": [0.75, 0.25, 1, 0, 0.5, 0.5, 0.125, 0.875] },
    { "id": 8, "triangles": [0, 1, 2, 2, 3, 0] },
    { "id": 9, "bones": [
        { "name": "Root", "parent": -1, "translation": [0, 1, 0] },
        { "name": "L_Hand", "parent": 0, "scale": [2, 2, 2], "rotation": [0, 0, 0.70710678, 0.70710678],
          "translation": [3, 0, 0] } ] } ] } })";

const char* const kWalk = R"({ "Walk.anim": { "kind": "anim", "fps": 30, "N": 2, "chunks": [
    { "id": 1, "tracks": [
        { "name": "Root", "keys": [ { "translation": [0, 0, 0] }, { "translation": [10, 0, 0] },
                                    { "translation": [20, 0, 0] } ] },
        { "name": "Nobody", "keys": [ {}, {}, {} ] } ] },
    { "id": 2, "events": [ { "name": "Step", "frame": 1 } ] } ] } })";

std::shared_ptr<Model> LoadModel(const char* name)
{
    return Model::Get(name);
}

}

TEST_F(SkeletalResourceTest, ModelReadsVerticesBonesAndTriangles)
{
    m_files.Write(kFox);
    m_files.Mount();
    auto model = LoadModel("Fox");
    ASSERT_TRUE(model);
    ASSERT_TRUE(model->IsLoaded()) << model->GetErrorString().c_str();
    EXPECT_STREQ(model->GetModelFileName().c_str(), "Fox.mdl");
    EXPECT_TRUE(model->GetAnimationFileName().empty());
    ASSERT_EQ(model->GetBones().size(), 2u);
    EXPECT_STREQ(model->GetBones()[1].name.c_str(), "L_Hand");
    EXPECT_EQ(model->GetBones()[1].parent, 0);
    EXPECT_EQ(model->GetIndexCount(), 6);
    EXPECT_EQ(model->GetFirstIndex(), 0);
    // Memory: the base, 48 per inverse and 68 per bone; no device, so no buffers.
    EXPECT_EQ(model->GetMemorySize(), 196 + 48 * 2 + 68 * 2);

    // The vertex layout itself, read again with the format loader.
    MdlFormatLoader loader(std::make_shared<Model>());
    ASSERT_TRUE(loader.Load("Fox.mdl", ""));
    const std::vector<float>& v = loader.GetVertices();
    ASSERT_EQ(v.size(), 4u * 21u);
    struct Case { int vertex; float x, y, u, v, i0, i1, w0, w1; };
    const Case cases[] = {
        { 0, 0, 0, 0, 0, 0, 1, 0.75f, 0.25f },
        { 1, 1, 0, 1, 0, 1, 0, 1, 0 },
        { 2, 1, 1, 1, 1, 0, 255, 0.5f, 0.5f },   // byte 255 becomes 255.0
        { 3, 0, 1, 0, 1, 1, 1, 0.125f, 0.875f },
    };
    for (const Case& c : cases) {
        const float* p = &v[static_cast<size_t>(c.vertex) * 21];
        EXPECT_EQ(p[0], c.x) << c.vertex;
        EXPECT_EQ(p[1], c.y) << c.vertex;
        EXPECT_EQ(p[3], c.u) << c.vertex;   // set 0, never set 1
        EXPECT_EQ(p[4], c.v) << c.vertex;
        EXPECT_EQ(p[5], c.i0) << c.vertex;
        EXPECT_EQ(p[6], c.i1) << c.vertex;
        EXPECT_EQ(p[13], c.w0) << c.vertex;
        EXPECT_EQ(p[14], c.w1) << c.vertex;
        for (int j = 2; j < 8; ++j) {
            EXPECT_EQ(p[5 + j], 0.0f) << c.vertex << " index " << j;
            EXPECT_EQ(p[13 + j], 0.0f) << c.vertex << " weight " << j;
        }
    }
}

TEST_F(SkeletalResourceTest, ModelFailuresCarryTheirTexts)
{
    m_files.Write(R"({
      "Bare.mdl": { "kind": "mdl", "V": 0, "T": 0, "B": 0, "W": 0, "chunks": [] },
      "Nine.mdl": { "kind": "mdl", "V": 1, "T": 0, "B": 0, "W": 9, "chunks": [
          { "id": 4, "positions": [[0, 0, 0]] }, { "id": 6, "indices": [0, 0, 0, 0, 0, 0, 0, 0, 0] } ] },
      "NineNoJoints.mdl": { "kind": "mdl", "V": 1, "T": 0, "B": 0, "W": 9, "chunks": [
          { "id": 4, "positions": [[0, 0, 0]] } ] },
      "Ten.mdl": { "kind": "mdl", "V": 0, "T": 0, "B": 0, "W": 0, "chunks": [ { "id": 10 } ] },
      "Anim.mdl": { "kind": "anim", "fps": 30, "N": 0, "chunks": [] },
      "Huge.mdl": { "kind": "mdl", "V": 4294967295, "T": 0, "B": 0, "W": 8, "chunks": [
          { "id": 4, "positions": [[0, 0, 0]] } ] },
      "HugeBones.mdl": { "kind": "mdl", "V": 0, "T": 0, "B": 65535, "W": 0, "chunks": [
          { "id": 9, "bones": [ { "name": "Only" } ] } ] },
      "HugeTriangles.mdl": { "kind": "mdl", "V": 0, "T": 4000000000, "B": 0, "W": 0, "chunks": [
          { "id": 8, "triangles": [0, 1, 2] } ] }
    })");
    m_files.Mount();
    struct Case { const char* name; bool loaded; const char* error; };
    const Case cases[] = {
        { "Bare", true, "" },
        { "Nine", false, "Maximum 8 weights per vertex allowed." },
        { "NineNoJoints", true, "" },
        { "Ten", false, "Unknown .mdl file chunk." },
        { "Anim", false, "Wrong file format. 'MDL' expected." },
        { "Huge", false, "Model file ends before its counts." },
        { "HugeBones", false, "Model file ends before its counts." },
        { "HugeTriangles", false, "Model file ends before its counts." },
    };
    for (const Case& c : cases) {
        auto model = LoadModel(c.name);
        ASSERT_TRUE(model) << c.name;
        EXPECT_EQ(model->IsLoaded(), c.loaded) << c.name;
        EXPECT_STREQ(model->GetErrorString().c_str(), c.error) << c.name;
    }
    auto bare = LoadModel("Bare");
    EXPECT_TRUE(bare->GetBones().empty());
    EXPECT_EQ(bare->GetVertexBuffer(), nullptr);
    EXPECT_EQ(bare->GetIndexBuffer(), nullptr);

    StringT<char> error;
    ModelLoader loader;
    EXPECT_FALSE(loader.CreateResource(Model::StaticMetainfo(), "Missing", error));
    EXPECT_STREQ(error.c_str(), "Unable to resolve model file name.");
    SkeletalAnimationLoader animations;
    EXPECT_FALSE(animations.CreateResource(SkeletalAnimation::StaticMetainfo(), "Missing", error));
    EXPECT_STREQ(error.c_str(), "Unable to resolve animation file name.");
    error = StringT<char>();
    EXPECT_FALSE(loader.CreateResource(SkeletalAnimation::StaticMetainfo(), "Bare", error));
    EXPECT_TRUE(error.empty());
}

TEST_F(SkeletalResourceTest, CompanionAnimationFileMustResolveWhenPresent)
{
    m_files.Write(kFox);
    m_files.WriteBytes("Fox.anim.json", "{}");
    m_files.Mount();
    auto model = LoadModel("Fox");
    ASSERT_TRUE(model);
    EXPECT_STREQ(model->GetAnimationFileName().c_str(), "Fox.anim.json");
    EXPECT_TRUE(model->IsLoaded());
}

TEST_F(SkeletalResourceTest, AnimationChunksAndEvents)
{
    m_files.Write(R"({
      "NoEvents.anim": { "kind": "anim", "fps": 24, "N": 1, "chunks": [
          { "id": 1, "tracks": [ { "name": "A", "keys": [ {}, {} ] } ] } ] },
      "ZeroEvents.anim": { "kind": "anim", "fps": 30, "N": 0, "chunks": [ { "id": 2, "events": [] } ] },
      "TwoTracks.anim": { "kind": "anim", "fps": 30, "N": 1, "chunks": [
          { "id": 1, "tracks": [ { "name": "A", "keys": [ {} ] } ] },
          { "id": 1, "tracks": [ { "name": "B", "keys": [ {}, {}, {} ] } ] },
          { "id": 2, "events": [ { "name": "Hit", "frame": 2 } ] } ] },
      "Model.anim": { "kind": "mdl", "id": 3, "V": 0, "T": 0, "B": 0, "W": 0, "chunks": [] },
      "Odd.anim": { "kind": "anim", "fps": 30, "N": 0, "chunks": [ { "id": 3 } ] },
      "Empty.anim": { "kind": "anim", "fps": 30, "N": 1, "chunks": [
          { "id": 1, "tracks": [ { "name": "A", "count": -5, "keys": [] } ] } ] },
      "HugeKeys.anim": { "kind": "anim", "fps": 30, "N": 1, "chunks": [
          { "id": 1, "tracks": [ { "name": "A", "count": 2000000000, "keys": [ {} ] } ] } ] },
      "HugeEvents.anim": { "kind": "anim", "fps": 30, "N": 0, "chunks": [
          { "id": 2, "count": 65535, "events": [ { "name": "x", "frame": 1 } ] } ] }
    })");
    m_files.Mount();
    auto get = [](const char* name) { return SkeletalAnimation::Get(name); };

    auto noEvents = get("NoEvents");
    ASSERT_TRUE(noEvents && noEvents->IsLoaded());
    EXPECT_TRUE(noEvents->GetEvents().empty());
    EXPECT_EQ(noEvents->GetFramesPerSecond(), 24);
    EXPECT_EQ(noEvents->GetFrameCount(), 2);
    EXPECT_FLOAT_EQ(noEvents->GetDuration(), 1.0f / 24.0f);

    auto zero = get("ZeroEvents");
    ASSERT_TRUE(zero && zero->IsLoaded());
    ASSERT_EQ(zero->GetEvents().size(), 1u);
    EXPECT_STREQ(zero->GetEvents()[0].name.c_str(), "Start");
    EXPECT_EQ(zero->GetFrameCount(), 0);
    EXPECT_FLOAT_EQ(zero->GetDuration(), -1.0f / 30.0f);

    auto two = get("TwoTracks");
    ASSERT_TRUE(two && two->IsLoaded());
    ASSERT_EQ(two->GetTracks().size(), 1u);
    EXPECT_EQ(two->GetTracks().count(HashName("B")), 1u);
    ASSERT_EQ(two->GetEvents().size(), 2u);
    EXPECT_STREQ(two->GetEvents()[0].name.c_str(), "Hit");
    EXPECT_EQ(two->GetEvents()[0].frame, 2);
    EXPECT_STREQ(two->GetEvents()[1].name.c_str(), "Start");

    auto empty = get("Empty");
    ASSERT_TRUE(empty && empty->IsLoaded());
    EXPECT_TRUE(empty->GetTracks().at(HashName("A")).empty());

    struct Case { const char* name; const char* error; };
    const Case failures[] = {
        { "Model", "Wrong file format. 'ANM' expected." },
        { "Odd", "Unknown .mdl file chunk." },
        { "HugeKeys", "Animation file ends before its counts." },
        { "HugeEvents", "Animation file ends before its counts." },
    };
    for (const Case& c : failures) {
        auto animation = get(c.name);
        ASSERT_TRUE(animation) << c.name;
        EXPECT_TRUE(animation->IsFailed()) << c.name;
        EXPECT_STREQ(animation->GetErrorString().c_str(), c.error) << c.name;
    }
}

TEST_F(SkeletalResourceTest, FilesCutAtEveryLengthLoadOrFailWithAText)
{
    m_files.Write(kFox);
    m_files.Write(kWalk);
    const std::string model = m_files.Read("Fox.mdl");
    const std::string animation = m_files.Read("Walk.anim");
    const std::set<std::string> modelTexts { "", "Wrong file format. 'MDL' expected.",
                                             "Model file ends before its counts." };
    const std::set<std::string> animationTexts { "", "Wrong file format. 'ANM' expected.",
                                                 "Animation file ends before its counts." };
    for (size_t length = 0; length < model.size(); ++length)
        m_files.WriteBytes("cut/M" + std::to_string(length) + ".mdl", model.substr(0, length));
    for (size_t length = 0; length < animation.size(); ++length)
        m_files.WriteBytes("cut/A" + std::to_string(length) + ".anim", animation.substr(0, length));
    m_files.Mount();
    for (size_t length = 0; length < model.size(); ++length) {
        auto cut = Model::Get(("cut/M" + std::to_string(length)).c_str());
        ASSERT_TRUE(cut) << length;
        EXPECT_TRUE(cut->IsLoaded() || cut->IsFailed()) << length;
        EXPECT_EQ(modelTexts.count(cut->GetErrorString().c_str()), 1u) << length << cut->GetErrorString().c_str();
    }
    for (size_t length = 0; length < animation.size(); ++length) {
        auto cut = SkeletalAnimation::Get(("cut/A" + std::to_string(length)).c_str());
        ASSERT_TRUE(cut) << length;
        EXPECT_TRUE(cut->IsLoaded() || cut->IsFailed()) << length;
        EXPECT_EQ(animationTexts.count(cut->GetErrorString().c_str()), 1u) << length;
    }
}

TEST_F(SkeletalResourceTest, GroupKeepsWhatItLoadedWhateverTheState)
{
    m_files.Write(kFox);
    m_files.Write(kWalk);
    m_files.WriteBytes("Broken.mdl", "xxxx");
    m_files.Mount();
    ResourceGroupEx group;
    EXPECT_TRUE(group.GetModel("Fox"));
    EXPECT_TRUE(group.GetSkeletalAnimation("Walk"));
    auto broken = group.GetModel("Broken");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->IsFailed());
    EXPECT_FALSE(group.GetModel("Nothing"));
    EXPECT_EQ(group.GetRequestedCount(), 3);
    EXPECT_EQ(group.GetCompletedCount(), 3);
    EXPECT_EQ(group.GetResourceCount(), 3);
}

namespace {

struct EventLog : SkeletonAnimatorListener {
    void OnAnimationEvent(const SkeletalAnimation&, const SkeletalEvent& event) override
    {
        names.push_back(event.name.c_str());
    }
    std::vector<std::string> names;
};

std::shared_ptr<Model> MakeModel(std::vector<Bone> bones)
{
    auto model = std::make_shared<Model>();
    model->SetBones(std::move(bones));
    model->SetState(ResourceState::Loaded);
    return model;
}

// A track of frameCount keys for joint "J" whose x translation is the frame number.
std::shared_ptr<SkeletalAnimation> MakeAnimation(int frameCount, std::vector<SkeletalEvent> events, int fps = 30)
{
    auto animation = std::make_shared<SkeletalAnimation>();
    std::vector<SkeletalKey> keys(static_cast<size_t>(frameCount));
    for (int i = 0; i < frameCount; ++i)
        keys[static_cast<size_t>(i)].translation[0] = static_cast<float>(i);
    SkeletalAnimation::TrackMap tracks;
    tracks[HashName("J")] = keys;
    animation->SetTracks(std::move(tracks));
    animation->SetEvents(std::move(events));
    animation->SetFramesPerSecond(fps);
    return animation;
}

}

TEST(SkeletalSampling, LoopingPeriodPositionsAndEventsAcrossTheWrap)
{
    auto animation = MakeAnimation(31, { { "Ten", 10 }, { "TwentyNine", 29 }, { "Thirty", 30 }, { "Start", 0 } });
    DefaultSkeletalAnimationFrame frame;
    frame.Update(*animation, 0.95f, 1.25f, true, 1.0f);
    EXPECT_NEAR(frame.GetPreviousPosition(), 28.5f, 1e-4);
    EXPECT_NEAR(frame.GetPosition(), 7.5f, 1e-4);
    auto model = MakeModel({ Bone { "J" } });
    Skeleton skeleton(model);
    EventLog log;
    skeleton.FireEvents(*animation, frame, log);
    EXPECT_EQ(log.names, (std::vector<std::string> { "TwentyNine", "Thirty", "Start" }));

    // The first update after a start reports "Start".
    log.names.clear();
    frame.Update(*animation, 0.0f, 0.1f, true, 1.0f);
    skeleton.FireEvents(*animation, frame, log);
    EXPECT_EQ(log.names, (std::vector<std::string> { "Start" }));

    // More than a period between updates: only the wrapped window counts.
    log.names.clear();
    frame.Update(*animation, 0.2f, 2.5f, true, 1.0f);   // 6 -> 15 frames
    skeleton.FireEvents(*animation, frame, log);
    EXPECT_EQ(log.names, (std::vector<std::string> { "Ten" }));
}

TEST(SkeletalSampling, SingleKeyAnimationNeverFiresAndShowsItsKey)
{
    auto animation = MakeAnimation(1, { { "Start", 0 } });
    DefaultSkeletalAnimationFrame frame;
    frame.Update(*animation, 0.0f, 0.5f, true, 1.0f);
    auto model = MakeModel({ Bone { "J" } });
    Skeleton skeleton(model);
    EventLog log;
    skeleton.FireEvents(*animation, frame, log);
    EXPECT_TRUE(log.names.empty());
    skeleton.ApplyAnimation(*animation, frame);
    EXPECT_EQ(skeleton.GetJoints()[0].translation[0], 0.0f);
}

TEST(SkeletalSampling, BlendsKeysAndClampsWithoutLoop)
{
    auto animation = MakeAnimation(5, {});
    auto model = MakeModel({ Bone { "Other" }, Bone { "J" } });
    Skeleton skeleton(model);
    DefaultSkeletalAnimationFrame frame;
    struct Case { float time; bool loop; float x; int index; int next; };
    const Case cases[] = {
        { 1.0f / 30, false, 1.0f, 1, 2 },         // exact frame: key 1
        { 2.5f / 30, false, 2.5f, 2, 3 },         // half way
        { 10.0f, false, 4.0f, 4, 4 },             // clamped on the last frame
        { -1.0f, false, 0.0f, 0, 1 },
        { 5.5f / 30, true, 1.5f, 1, 2 },          // period 4 frames
    };
    for (const Case& c : cases) {
        frame.Update(*animation, 0.0f, c.time, c.loop, 1.0f);
        skeleton.ApplyAnimation(*animation, frame);
        EXPECT_NEAR(skeleton.GetJoints()[1].translation[0], c.x, 1e-3) << c.time;
        EXPECT_EQ(frame.GetFrameIndex(), c.index) << c.time;
        EXPECT_EQ(frame.GetNextFrameIndex(), c.next) << c.time;
        EXPECT_EQ(skeleton.GetJoints()[0].translation[0], 0.0f);   // no track: unchanged
    }
}

TEST(SkeletalSampling, OppositeQuaternionsBlendToTheFirst)
{
    auto animation = std::make_shared<SkeletalAnimation>();
    SkeletalKey a;
    a.rotation[0] = 0.6f;
    a.rotation[3] = 0.8f;
    SkeletalKey b = a;
    for (float& q : b.rotation)
        q = -q;
    SkeletalAnimation::TrackMap tracks;
    tracks[HashName("J")] = { a, b };
    animation->SetTracks(std::move(tracks));
    auto model = MakeModel({ Bone { "J" } });
    Skeleton skeleton(model);
    DefaultSkeletalAnimationFrame frame;
    for (float position : { 0.25f, 0.5f, 0.75f }) {
        frame.Update(*animation, 0.0f, position / 30, false, 1.0f);
        skeleton.ApplyAnimation(*animation, frame);
        EXPECT_NEAR(skeleton.GetJoints()[0].rotation[0], 0.6f, 1e-5) << position;
        EXPECT_NEAR(skeleton.GetJoints()[0].rotation[3], 0.8f, 1e-5) << position;
    }
}

TEST(SkeletalSampling, PaletteIsIdentityAtBindPoseAndLazy)
{
    Bone turned { "L_Hand", 0 };
    turned.scale[0] = 2.0f;
    turned.rotation[2] = 0.70710678f;
    turned.rotation[3] = 0.70710678f;
    turned.translation[0] = 3.0f;
    auto model = MakeModel({ Bone { "Hand" }, turned });
    Skeleton skeleton(model);
    ASSERT_EQ(skeleton.GetBoneCount(), 2);
    const float* rows[3] = { skeleton.GetBoneRows0(), skeleton.GetBoneRows1(), skeleton.GetBoneRows2() };
    for (int bone = 0; bone < 2; ++bone) {
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(rows[r][bone * 4 + c], r == c ? 1.0f : 0.0f, 1e-5) << bone << r << c;
        }
    }
    EXPECT_FALSE(skeleton.IsPaletteDirty());
    EXPECT_EQ(skeleton.GetBoneRows0(), rows[0]);
    // Suffix lookup: the first joint ending in the name.
    EXPECT_EQ(skeleton.FindJoint("Hand"), &skeleton.GetJoints()[0]);
    EXPECT_EQ(skeleton.FindJoint("_Hand"), &skeleton.GetJoints()[1]);
    EXPECT_EQ(skeleton.FindJoint(""), &skeleton.GetJoints()[0]);
    EXPECT_EQ(skeleton.FindJoint("Foot"), nullptr);
    EXPECT_EQ(skeleton.GetJoints()[1].parent, &skeleton.GetJoints()[0]);

    // Moving a joint by (1, 0, 0) moves a skinned point by the same.
    skeleton.GetJoints()[0].translation[0] = 1.0f;
    auto none = MakeAnimation(0, {});
    DefaultSkeletalAnimationFrame frame;
    skeleton.ApplyAnimation(*none, frame);
    EXPECT_TRUE(skeleton.IsPaletteDirty());
    EXPECT_NEAR(skeleton.GetBoneRows0()[3], 1.0f, 1e-5);
}

TEST(SkeletalSampling, UnloadedModelGivesAnEmptySkeleton)
{
    auto model = std::make_shared<Model>();
    Skeleton skeleton(model);
    EXPECT_EQ(skeleton.GetBoneCount(), 0);
    auto animation = MakeAnimation(3, {});
    DefaultSkeletalAnimationFrame frame;
    skeleton.ApplyAnimation(*animation, frame);
    EXPECT_TRUE(skeleton.IsPaletteDirty());
}
