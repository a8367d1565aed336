#pragma once

#include "engine/resources/SpineRuntime.h"

namespace Kest::Spine {

// Per-frame interpolation between a frame and the next: linear, stepped or a
// Bezier curve sampled in ten segments.
class CurveTimeline : public Timeline {
public:
    explicit CurveTimeline(int32_t frameCount);

    void SetLinear(int32_t frame) { m_curves[static_cast<size_t>(frame) * CurveSize] = Linear; }
    void SetStepped(int32_t frame) { m_curves[static_cast<size_t>(frame) * CurveSize] = Stepped; }
    void SetCurve(int32_t frame, float cx1, float cy1, float cx2, float cy2);
    float GetCurvePercent(int32_t frame, float percent) const;

private:
    static constexpr float Linear = 0.0f;
    static constexpr float Stepped = 1.0f;
    static constexpr float Bezier = 2.0f;
    static constexpr size_t CurveSize = 19;

    std::vector<float> m_curves;
};

enum class BoneProperty : int32_t { Rotate = 0, Translate = 1, Scale = 2, Shear = 3 };

// Keys of one bone: rotation (time, angle) or two values (time, x, y).
class BoneTimeline : public CurveTimeline {
public:
    BoneTimeline(BoneProperty property, int32_t boneIndex, int32_t frameCount);

    void SetFrame(int32_t frame, float time, float x, float y = 0.0f);
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events, float alpha,
               MixPose pose) const override;
    int32_t GetPropertyId() const override { return (static_cast<int32_t>(m_property) << 24) + m_boneIndex; }

private:
    BoneProperty m_property;
    int32_t m_boneIndex;
    int32_t m_entries;
    std::vector<float> m_frames;
};

class ColorTimeline : public CurveTimeline {
public:
    ColorTimeline(int32_t slotIndex, int32_t frameCount);
    void SetFrame(int32_t frame, float time, const Color& color);
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events, float alpha,
               MixPose pose) const override;
    int32_t GetPropertyId() const override { return (5 << 24) + m_slotIndex; }

private:
    int32_t m_slotIndex;
    std::vector<float> m_frames;   // time, r, g, b, a
};

class AttachmentTimeline : public Timeline {
public:
    AttachmentTimeline(int32_t slotIndex, int32_t frameCount);
    void SetFrame(int32_t frame, float time, std::string name);
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events, float alpha,
               MixPose pose) const override;
    int32_t GetPropertyId() const override { return (4 << 24) + m_slotIndex; }
    bool IsDiscrete() const override { return true; }

private:
    int32_t m_slotIndex;
    std::vector<float> m_times;
    std::vector<std::string> m_names;
};

class DeformTimeline : public CurveTimeline {
public:
    DeformTimeline(int32_t slotIndex, const VertexAttachment* attachment, int32_t frameCount);
    void SetFrame(int32_t frame, float time, std::vector<float> vertices);
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events, float alpha,
               MixPose pose) const override;
    int32_t GetPropertyId() const override { return (6 << 27) + m_slotIndex; }

private:
    int32_t m_slotIndex;
    const VertexAttachment* m_attachment;
    std::vector<float> m_times;
    std::vector<std::vector<float>> m_vertices;
};

class DrawOrderTimeline : public Timeline {
public:
    explicit DrawOrderTimeline(int32_t frameCount);
    // An empty order means the setup order.
    void SetFrame(int32_t frame, float time, std::vector<int32_t> order);
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events, float alpha,
               MixPose pose) const override;
    int32_t GetPropertyId() const override { return 8 << 24; }
    bool IsDiscrete() const override { return true; }

private:
    std::vector<float> m_times;
    std::vector<std::vector<int32_t>> m_orders;
};

class EventTimeline : public Timeline {
public:
    explicit EventTimeline(int32_t frameCount);
    void SetFrame(int32_t frame, Event event);
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events, float alpha,
               MixPose pose) const override;
    int32_t GetPropertyId() const override { return 7 << 24; }
    bool IsDiscrete() const override { return true; }

private:
    std::vector<Event> m_events;
};

}
