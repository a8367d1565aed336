#pragma once

// Our own runtime for skeletons exported by the Spine animation tool in its
// JSON form, of the generation with skeleton flip flags and clipping
// attachments: setup data, posable skeletons, attachments, timelines, an
// animation state on track 0 and a polygon clipper. Constraints in a file are
// reported once and ignored.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Kest::Spine {

struct Color {
    float r { 1.0f }, g { 1.0f }, b { 1.0f }, a { 1.0f };
};

enum class BlendMode : int32_t { Normal = 0, Additive = 1, Multiply = 2, Screen = 3 };
enum class TransformMode : int32_t { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };
enum class AttachmentType : int32_t { Region, BoundingBox, Mesh, LinkedMesh, Path, Point, Clipping };
// Whether a timeline blends from the setup pose or from the current pose.
enum class MixPose : int32_t { Setup, Current };

class Bone;
class Skeleton;
class Slot;

struct BoneData {
    std::string name;
    int32_t index { 0 };
    BoneData* parent { nullptr };
    float length { 0.0f };
    float x { 0.0f }, y { 0.0f }, rotation { 0.0f };
    float scaleX { 1.0f }, scaleY { 1.0f }, shearX { 0.0f }, shearY { 0.0f };
    TransformMode transformMode { TransformMode::Normal };
};

struct SlotData {
    std::string name;
    int32_t index { 0 };
    BoneData* bone { nullptr };
    Color color;
    std::string attachmentName;
    BlendMode blendMode { BlendMode::Normal };
};

struct EventData {
    std::string name;
    int32_t intValue { 0 };
    float floatValue { 0.0f };
    std::string stringValue;
};

// A keyed event as an animation fires it.
struct Event {
    const EventData* data { nullptr };
    float time { 0.0f };
    int32_t intValue { 0 };
    float floatValue { 0.0f };
    std::string stringValue;
};

class Attachment {
public:
    Attachment(std::string name, AttachmentType type) : m_name(std::move(name)), m_type(type) {}
    virtual ~Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    const std::string& GetName() const { return m_name; }
    AttachmentType GetType() const { return m_type; }

    // What the user of the runtime draws the attachment with; not owned.
    void* rendererObject { nullptr };

private:
    std::string m_name;
    AttachmentType m_type;
};

// An attachment made of vertices bound to the slot's bone, or weighted over
// several bones (then bones lists, per vertex, the count and the bone indices).
class VertexAttachment : public Attachment {
public:
    using Attachment::Attachment;

    // World positions of vertices start .. start + count (in floats) into out
    // at offset, stride floats apart, with the slot's deform applied.
    void ComputeWorldVertices(const Slot& slot, int32_t start, int32_t count, float* out, int32_t offset,
                              int32_t stride) const;

    std::vector<int32_t> bones;
    std::vector<float> vertices;
    int32_t worldVerticesLength { 0 };
};

class RegionAttachment : public Attachment {
public:
    using Attachment::Attachment;

    // Recomputes the corner offsets from size, scale, rotation and region.
    void UpdateOffset();
    void SetUVs(float u, float v, float u2, float v2, bool rotate);
    // Four corners (bottom left, top left, top right, bottom right).
    void ComputeWorldVertices(const Bone& bone, float* out, int32_t offset, int32_t stride) const;

    std::string path;
    float x { 0.0f }, y { 0.0f }, scaleX { 1.0f }, scaleY { 1.0f }, rotation { 0.0f };
    float width { 0.0f }, height { 0.0f };
    Color color;
    float regionOffsetX { 0.0f }, regionOffsetY { 0.0f };
    float regionWidth { 0.0f }, regionHeight { 0.0f };
    float regionOriginalWidth { 0.0f }, regionOriginalHeight { 0.0f };
    float offset[8] {};
    float uvs[8] {};
};

class MeshAttachment : public VertexAttachment {
public:
    using VertexAttachment::VertexAttachment;

    // Maps the exported coordinates into the region's.
    void UpdateUVs();
    // Takes the parent's geometry (linked meshes).
    void SetParentMesh(MeshAttachment* parent);
    // Whether deform keys of that attachment apply to this one.
    bool AppliesDeform(const Attachment* source) const
    {
        return source == this || (inheritDeform && parentMesh == source);
    }

    std::string path;
    std::vector<float> regionUVs;
    std::vector<float> uvs;
    std::vector<uint16_t> triangles;
    Color color;
    int32_t hullLength { 0 };
    float width { 0.0f }, height { 0.0f };
    float regionU { 0.0f }, regionV { 0.0f }, regionU2 { 1.0f }, regionV2 { 1.0f };
    bool regionRotate { false };
    float regionOffsetX { 0.0f }, regionOffsetY { 0.0f };
    float regionWidth { 0.0f }, regionHeight { 0.0f };
    float regionOriginalWidth { 0.0f }, regionOriginalHeight { 0.0f };
    MeshAttachment* parentMesh { nullptr };
    bool inheritDeform { false };
};

class ClippingAttachment : public VertexAttachment {
public:
    using VertexAttachment::VertexAttachment;
    // Clipping ends after this slot; none: at the end of the draw order.
    SlotData* endSlot { nullptr };
};

class BoundingBoxAttachment : public VertexAttachment {
public:
    using VertexAttachment::VertexAttachment;
};

class PathAttachment : public VertexAttachment {
public:
    using VertexAttachment::VertexAttachment;
    bool closed { false };
    bool constantSpeed { true };
    std::vector<float> lengths;
};

class PointAttachment : public Attachment {
public:
    using Attachment::Attachment;
    float x { 0.0f }, y { 0.0f }, rotation { 0.0f };
};

// Attachments by slot and name; owns them.
class Skin {
public:
    explicit Skin(std::string name) : m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }
    void AddAttachment(int32_t slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment);
    Attachment* GetAttachment(int32_t slotIndex, const std::string& name) const;
    // Every attachment in the order added, with its slot and name.
    template <class F>
    void ForEach(F&& call) const
    {
        for (const Entry& entry : m_entries)
            call(entry.slotIndex, entry.name, *entry.attachment);
    }

private:
    struct Entry {
        int32_t slotIndex { 0 };
        std::string name;
        std::unique_ptr<Attachment> attachment;
    };

    std::string m_name;
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t> m_index;   // slot index and name -> entry
};

class Timeline {
public:
    virtual ~Timeline() = default;
    virtual void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events, float alpha,
                       MixPose pose) const = 0;
    // Identifies what the timeline animates (kind and target).
    virtual int32_t GetPropertyId() const = 0;
    // Colour, attachment, draw order and events change at once, never blended.
    virtual bool IsDiscrete() const { return false; }
};

class Animation {
public:
    Animation(std::string name, float duration) : m_name(std::move(name)), m_duration(duration) {}

    void Apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<Event>* events, float alpha,
               MixPose pose, bool discreteToo = true) const;
    // The outgoing side of a cross-fade: continuous timelines only; what the
    // incoming animation also keys at full weight, the rest fading towards the
    // setup pose as mix goes from 0 to 1. Attachments, draw order and events
    // of the outgoing animation stop at once.
    void ApplyMixingOut(Skeleton& skeleton, float lastTime, float time, bool loop, const Animation& to,
                        float mix) const;
    bool HasProperty(int32_t id) const;

    const std::string& GetName() const { return m_name; }
    float GetDuration() const { return m_duration; }
    void SetDuration(float duration) { m_duration = duration; }
    void AddTimeline(std::unique_ptr<Timeline> timeline);

private:
    std::string m_name;
    float m_duration { 0.0f };
    std::vector<std::unique_ptr<Timeline>> m_timelines;
    std::vector<int32_t> m_properties;   // sorted
};

class SkeletonData {
public:
    BoneData* FindBone(const std::string& name) const;
    SlotData* FindSlot(const std::string& name) const;
    Skin* FindSkin(const std::string& name) const;
    EventData* FindEvent(const std::string& name) const;
    Animation* FindAnimation(const std::string& name) const;

    std::vector<std::unique_ptr<BoneData>> bones;
    std::vector<std::unique_ptr<SlotData>> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    Skin* defaultSkin { nullptr };
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;
    float width { 0.0f }, height { 0.0f };
    std::string version;
};

class Bone {
public:
    Bone(const BoneData& data, Skeleton& skeleton, Bone* parent);

    void SetToSetupPose();
    void UpdateWorldTransform();

    const BoneData& data;
    Skeleton& skeleton;
    Bone* parent { nullptr };
    float x { 0.0f }, y { 0.0f }, rotation { 0.0f }, scaleX { 1.0f }, scaleY { 1.0f }, shearX { 0.0f }, shearY { 0.0f };
    float a { 1.0f }, b { 0.0f }, c { 0.0f }, d { 1.0f }, worldX { 0.0f }, worldY { 0.0f };
};

class Slot {
public:
    Slot(const SlotData& data, Bone& bone);

    void SetToSetupPose();
    // A change of attachment drops the deform.
    void SetAttachment(Attachment* attachment);
    Attachment* GetAttachment() const { return m_attachment; }

    const SlotData& data;
    Bone& bone;
    Color color;
    // Deformed vertices (a weighted mesh's offsets); empty: none.
    std::vector<float> deform;

private:
    Attachment* m_attachment { nullptr };
};

class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    void UpdateWorldTransform();
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // Attaches the new skin's attachments where the old skin had some attached,
    // or the setup attachments when there was no skin.
    void SetSkin(Skin* skin);
    Attachment* GetAttachment(int32_t slotIndex, const std::string& name) const;

    const SkeletonData& GetData() const { return m_data; }
    std::vector<std::unique_ptr<Bone>>& GetBones() { return m_bones; }
    std::vector<std::unique_ptr<Slot>>& GetSlots() { return m_slots; }
    std::vector<Slot*>& GetDrawOrder() { return m_drawOrder; }
    const std::vector<Slot*>& GetDrawOrder() const { return m_drawOrder; }
    Skin* GetSkin() const { return m_skin; }

    Color color;
    bool flipX { false };
    bool flipY { false };
    float x { 0.0f }, y { 0.0f };

private:
    const SkeletonData& m_data;
    std::vector<std::unique_ptr<Bone>> m_bones;
    std::vector<std::unique_ptr<Slot>> m_slots;
    std::vector<Slot*> m_drawOrder;
    Skin* m_skin { nullptr };
};

// Cross-fade durations between pairs of animations.
class AnimationStateData {
public:
    explicit AnimationStateData(const SkeletonData& data) : m_data(data) {}

    void SetMix(const Animation* from, const Animation* to, float duration);
    float GetMix(const Animation* from, const Animation* to) const;
    const SkeletonData& GetSkeletonData() const { return m_data; }

    float defaultMix { 0.0f };

private:
    const SkeletonData& m_data;
    std::vector<std::pair<std::pair<const Animation*, const Animation*>, float>> m_mixes;
};

enum class EventType : int32_t { Start, Interrupt, End, Complete, Dispose, Event };

struct TrackEntry {
    const Animation* animation { nullptr };
    bool loop { false };
    float delay { 0.0f };
    float trackTime { 0.0f }, trackLast { -1.0f }, nextTrackLast { -1.0f }, trackEnd { 0.0f };
    float animationStart { 0.0f }, animationEnd { 0.0f };
    float animationLast { -1.0f }, nextAnimationLast { -1.0f };
    float timeScale { 1.0f };
    float mixTime { 0.0f }, mixDuration { 0.0f };
    TrackEntry* mixingFrom { nullptr };
    TrackEntry* next { nullptr };
    void* rendererObject { nullptr };

    float GetAnimationTime() const;
};

// Plays animations on track 0: set, queue with a delay, loop, cross-fade and
// time scale, reporting start, interrupt, end, complete, dispose and keyed
// events to its listener. Listeners may change the state while being told.
class AnimationState {
public:
    using Listener = std::function<void(AnimationState&, EventType, TrackEntry&, const Event*)>;

    explicit AnimationState(const AnimationStateData& data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void Update(float delta);
    void Apply(Skeleton& skeleton);
    TrackEntry* SetAnimation(const Animation* animation, bool loop);
    TrackEntry* AddAnimation(const Animation* animation, bool loop, float delay);
    void ClearTracks();
    TrackEntry* GetCurrent() const { return m_current; }

    float timeScale { 1.0f };
    Listener listener;
    void* rendererObject { nullptr };

private:
    struct Queued {
        EventType type;
        TrackEntry* entry;
        Event event;
    };

    TrackEntry* NewEntry(const Animation* animation, bool loop, TrackEntry* last);
    void SetCurrent(TrackEntry* entry, bool interrupt);
    void DisposeNext(TrackEntry* entry);
    bool UpdateMixingFrom(TrackEntry* to, float delta);
    float ApplyMixingFrom(TrackEntry* to, Skeleton& skeleton);
    void QueueEvents(TrackEntry* entry, float animationTime);
    void Queue(EventType type, TrackEntry* entry, const Event* event = nullptr);
    void Drain();

    const AnimationStateData& m_data;
    TrackEntry* m_current { nullptr };
    std::vector<Queued> m_queue;
    std::vector<Event> m_events;
    std::vector<std::unique_ptr<TrackEntry>> m_entries;   // alive until disposed
    std::vector<TrackEntry*> m_disposed;
    bool m_draining { false };
};

// Clips triangles against the polygon of a clipping attachment, convex or
// concave (split into triangles first).
class SkeletonClipping {
public:
    void ClipStart(Slot& slot, ClippingAttachment& clip);
    void ClipEnd(const Slot& slot);
    void ClipEnd();
    bool IsClipping() const { return m_clip != nullptr; }
    // Clipped vertices (x, y pairs), coordinates (u, v pairs) and triangles.
    void ClipTriangles(const float* vertices, const uint16_t* triangles, int32_t triangleCount, const float* uvs);

    const std::vector<float>& GetClippedVertices() const { return m_clippedVertices; }
    const std::vector<float>& GetClippedUVs() const { return m_clippedUVs; }
    const std::vector<uint16_t>& GetClippedTriangles() const { return m_clippedTriangles; }

private:
    bool ClipTriangle(const float* p0, const float* p1, const float* p2, const float* polygon, int32_t count);

    ClippingAttachment* m_clip { nullptr };
    std::vector<float> m_polygon;
    // Convex pieces, counter-clockwise, each x, y pairs.
    std::vector<std::vector<float>> m_pieces;
    std::vector<float> m_clippedVertices;
    std::vector<float> m_clippedUVs;
    std::vector<uint16_t> m_clippedTriangles;
    std::vector<float> m_scratch[2];
};

// Creates the attachments of a skeleton as the JSON reader meets them; the
// reader fills in what the file says afterwards.
class AttachmentLoader {
public:
    virtual ~AttachmentLoader() = default;
    // Null refuses the attachment; error then says why.
    virtual std::unique_ptr<Attachment> CreateAttachment(Skin& skin, AttachmentType type, const std::string& name,
                                                         const std::string& path, std::string& error) = 0;
};

// Reads a skeleton export in the tool's JSON form.
class SkeletonJson {
public:
    explicit SkeletonJson(AttachmentLoader& loader) : m_loader(loader) {}

    std::unique_ptr<SkeletonData> ReadSkeletonData(const char* text, size_t length);
    const std::string& GetError() const { return m_error; }

    float scale { 1.0f };
    // Called once per file that holds constraints, with their kinds.
    std::function<void(const std::string& kinds)> onIgnoredConstraints;

private:
    AttachmentLoader& m_loader;
    std::string m_error;
};

// The bounds of the current world vertices of every region and mesh
// attachment, always containing the origin.
void ComputeBounds(Skeleton& skeleton, float& x, float& y, float& width, float& height,
                   std::vector<float>& scratch);

}
