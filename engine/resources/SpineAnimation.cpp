#include "engine/resources/SpineRuntime.h"
#include "engine/resources/SpineTimelines.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Kest::Spine {

namespace {

// The first frame whose time is above the target, stepping over whole records.
int32_t Search(const std::vector<float>& frames, float target, int32_t step)
{
    const int32_t count = static_cast<int32_t>(frames.size()) / step;
    int32_t low = 0, high = count - 2;
    if (high <= 0)
        return step;
    int32_t current = high >> 1;
    for (;;) {
        if (frames[static_cast<size_t>((current + 1) * step)] <= target)
            low = current + 1;
        else
            high = current;
        if (low == high)
            return (low + 1) * step;
        current = (low + high) >> 1;
    }
}

int32_t SearchTimes(const std::vector<float>& times, float target)
{
    return static_cast<int32_t>(std::upper_bound(times.begin(), times.end(), target) - times.begin());
}

// The shortest turn, in (-180, 180].
float Wrap(float degrees)
{
    return degrees - (16384 - static_cast<int32_t>(16384.499999999996 - degrees / 360)) * 360.0f;
}

}

// ---- Curves ----------------------------------------------------------------

CurveTimeline::CurveTimeline(int32_t frameCount)
    : m_curves(static_cast<size_t>(frameCount > 1 ? frameCount - 1 : 1) * CurveSize, 0.0f)
{
}

void CurveTimeline::SetCurve(int32_t frame, float cx1, float cy1, float cx2, float cy2)
{
    const float tmpx = (-cx1 * 2 + cx2) * 0.03f, tmpy = (-cy1 * 2 + cy2) * 0.03f;
    const float dddfx = ((cx1 - cx2) * 3 + 1) * 0.006f, dddfy = ((cy1 - cy2) * 3 + 1) * 0.006f;
    float ddfx = tmpx * 2 + dddfx, ddfy = tmpy * 2 + dddfy;
    float dfx = cx1 * 0.3f + tmpx + dddfx * 0.16666667f, dfy = cy1 * 0.3f + tmpy + dddfy * 0.16666667f;
    size_t i = static_cast<size_t>(frame) * CurveSize;
    m_curves[i++] = Bezier;
    float x = dfx, y = dfy;
    for (size_t n = i + CurveSize - 1; i < n; i += 2) {
        m_curves[i] = x;
        m_curves[i + 1] = y;
        dfx += ddfx;
        dfy += ddfy;
        ddfx += dddfx;
        ddfy += dddfy;
        x += dfx;
        y += dfy;
    }
}

float CurveTimeline::GetCurvePercent(int32_t frame, float percent) const
{
    percent = std::clamp(percent, 0.0f, 1.0f);
    size_t i = static_cast<size_t>(frame) * CurveSize;
    if (i >= m_curves.size())
        return percent;
    const float type = m_curves[i];
    if (type == Linear)
        return percent;
    if (type == Stepped)
        return 0.0f;
    ++i;
    float x = 0.0f;
    for (size_t start = i, n = i + CurveSize - 1; i < n; i += 2) {
        x = m_curves[i];
        if (x >= percent) {
            float prevX, prevY;
            if (i == start) {
                prevX = 0;
                prevY = 0;
            } else {
                prevX = m_curves[i - 2];
                prevY = m_curves[i - 1];
            }
            return prevY + (m_curves[i + 1] - prevY) * (percent - prevX) / (x - prevX);
        }
    }
    const float y = m_curves[i - 1];
    return y + (1 - y) * (percent - x) / (1 - x);
}

// ---- Bone timelines --------------------------------------------------------

BoneTimeline::BoneTimeline(BoneProperty property, int32_t boneIndex, int32_t frameCount)
    : CurveTimeline(frameCount)
    , m_property(property)
    , m_boneIndex(boneIndex)
    , m_entries(property == BoneProperty::Rotate ? 2 : 3)
    , m_frames(static_cast<size_t>(frameCount * m_entries), 0.0f)
{
}

void BoneTimeline::SetFrame(int32_t frame, float time, float x, float y)
{
    const size_t at = static_cast<size_t>(frame * m_entries);
    m_frames[at] = time;
    m_frames[at + 1] = x;
    if (m_entries == 3)
        m_frames[at + 2] = y;
}

void BoneTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float alpha, MixPose pose) const
{
    Bone& bone = *skeleton.GetBones()[static_cast<size_t>(m_boneIndex)];
    const BoneData& data = bone.data;
    const size_t count = m_frames.size();
    if (m_property == BoneProperty::Rotate) {
        if (time < m_frames[0]) {
            if (pose == MixPose::Setup)
                bone.rotation = data.rotation;
            else
                bone.rotation += Wrap(data.rotation - bone.rotation) * alpha;
            return;
        }
        float r;
        if (time >= m_frames[count - 2]) {
            r = m_frames[count - 1];
        } else {
            const int32_t frame = Search(m_frames, time, 2);
            const float previous = m_frames[static_cast<size_t>(frame - 1)];
            const float frameTime = m_frames[static_cast<size_t>(frame)];
            const float percent = GetCurvePercent(
                (frame >> 1) - 1, 1 - (time - frameTime) / (m_frames[static_cast<size_t>(frame - 2)] - frameTime));
            r = previous + Wrap(m_frames[static_cast<size_t>(frame + 1)] - previous) * percent;
        }
        if (pose == MixPose::Setup)
            bone.rotation = data.rotation + Wrap(r) * alpha;
        else
            bone.rotation += Wrap(data.rotation + r - bone.rotation) * alpha;
        return;
    }

    float x, y;
    if (time < m_frames[0]) {
        float sx = data.x, sy = data.y;
        float* targetX = &bone.x;
        float* targetY = &bone.y;
        if (m_property == BoneProperty::Scale) {
            sx = data.scaleX;
            sy = data.scaleY;
            targetX = &bone.scaleX;
            targetY = &bone.scaleY;
        } else if (m_property == BoneProperty::Shear) {
            sx = data.shearX;
            sy = data.shearY;
            targetX = &bone.shearX;
            targetY = &bone.shearY;
        }
        if (pose == MixPose::Setup) {
            *targetX = sx;
            *targetY = sy;
        } else {
            *targetX += (sx - *targetX) * alpha;
            *targetY += (sy - *targetY) * alpha;
        }
        return;
    }
    if (time >= m_frames[count - 3]) {
        x = m_frames[count - 2];
        y = m_frames[count - 1];
    } else {
        const int32_t frame = Search(m_frames, time, 3);
        x = m_frames[static_cast<size_t>(frame - 2)];
        y = m_frames[static_cast<size_t>(frame - 1)];
        const float frameTime = m_frames[static_cast<size_t>(frame)];
        const float percent = GetCurvePercent(
            frame / 3 - 1, 1 - (time - frameTime) / (m_frames[static_cast<size_t>(frame - 3)] - frameTime));
        x += (m_frames[static_cast<size_t>(frame + 1)] - x) * percent;
        y += (m_frames[static_cast<size_t>(frame + 2)] - y) * percent;
    }
    switch (m_property) {
    case BoneProperty::Translate:
        if (pose == MixPose::Setup) {
            bone.x = data.x + x * alpha;
            bone.y = data.y + y * alpha;
        } else {
            bone.x += (data.x + x - bone.x) * alpha;
            bone.y += (data.y + y - bone.y) * alpha;
        }
        break;
    case BoneProperty::Scale:
        x *= data.scaleX;
        y *= data.scaleY;
        if (pose == MixPose::Setup) {
            bone.scaleX = data.scaleX + (x - data.scaleX) * alpha;
            bone.scaleY = data.scaleY + (y - data.scaleY) * alpha;
        } else {
            bone.scaleX += (x - bone.scaleX) * alpha;
            bone.scaleY += (y - bone.scaleY) * alpha;
        }
        break;
    case BoneProperty::Shear:
        if (pose == MixPose::Setup) {
            bone.shearX = data.shearX + x * alpha;
            bone.shearY = data.shearY + y * alpha;
        } else {
            bone.shearX += (data.shearX + x - bone.shearX) * alpha;
            bone.shearY += (data.shearY + y - bone.shearY) * alpha;
        }
        break;
    default:
        break;
    }
}

// ---- Slot timelines --------------------------------------------------------

ColorTimeline::ColorTimeline(int32_t slotIndex, int32_t frameCount)
    : CurveTimeline(frameCount)
    , m_slotIndex(slotIndex)
    , m_frames(static_cast<size_t>(frameCount) * 5, 0.0f)
{
}

void ColorTimeline::SetFrame(int32_t frame, float time, const Color& color)
{
    float* at = &m_frames[static_cast<size_t>(frame) * 5];
    at[0] = time;
    at[1] = color.r;
    at[2] = color.g;
    at[3] = color.b;
    at[4] = color.a;
}

void ColorTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float alpha, MixPose pose) const
{
    Slot& slot = *skeleton.GetSlots()[static_cast<size_t>(m_slotIndex)];
    if (time < m_frames[0]) {
        if (pose == MixPose::Setup) {
            slot.color = slot.data.color;
        } else {
            const Color& s = slot.data.color;
            slot.color.r += (s.r - slot.color.r) * alpha;
            slot.color.g += (s.g - slot.color.g) * alpha;
            slot.color.b += (s.b - slot.color.b) * alpha;
            slot.color.a += (s.a - slot.color.a) * alpha;
        }
        return;
    }
    float c[4];
    const size_t count = m_frames.size();
    if (time >= m_frames[count - 5]) {
        for (int i = 0; i < 4; ++i)
            c[i] = m_frames[count - 4 + static_cast<size_t>(i)];
    } else {
        const int32_t frame = Search(m_frames, time, 5);
        const float frameTime = m_frames[static_cast<size_t>(frame)];
        const float percent = GetCurvePercent(
            frame / 5 - 1, 1 - (time - frameTime) / (m_frames[static_cast<size_t>(frame - 5)] - frameTime));
        for (int i = 0; i < 4; ++i) {
            const float previous = m_frames[static_cast<size_t>(frame - 4 + i)];
            c[i] = previous + (m_frames[static_cast<size_t>(frame + 1 + i)] - previous) * percent;
        }
    }
    Color& color = slot.color;
    const Color& from = pose == MixPose::Setup ? slot.data.color : slot.color;
    if (alpha == 1.0f) {
        color = { c[0], c[1], c[2], c[3] };
        return;
    }
    const Color base = from;
    color.r = base.r + (c[0] - base.r) * alpha;
    color.g = base.g + (c[1] - base.g) * alpha;
    color.b = base.b + (c[2] - base.b) * alpha;
    color.a = base.a + (c[3] - base.a) * alpha;
}

AttachmentTimeline::AttachmentTimeline(int32_t slotIndex, int32_t frameCount)
    : m_slotIndex(slotIndex)
    , m_times(static_cast<size_t>(frameCount), 0.0f)
    , m_names(static_cast<size_t>(frameCount))
{
}

void AttachmentTimeline::SetFrame(int32_t frame, float time, std::string name)
{
    m_times[static_cast<size_t>(frame)] = time;
    m_names[static_cast<size_t>(frame)] = std::move(name);
}

void AttachmentTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float, MixPose pose) const
{
    Slot& slot = *skeleton.GetSlots()[static_cast<size_t>(m_slotIndex)];
    if (time < m_times[0]) {
        if (pose == MixPose::Setup) {
            const std::string& name = slot.data.attachmentName;
            slot.SetAttachment(name.empty() ? nullptr : skeleton.GetAttachment(m_slotIndex, name));
        }
        return;
    }
    const int32_t frame = time >= m_times.back() ? static_cast<int32_t>(m_times.size()) - 1
                                                 : SearchTimes(m_times, time) - 1;
    const std::string& name = m_names[static_cast<size_t>(frame)];
    slot.SetAttachment(name.empty() ? nullptr : skeleton.GetAttachment(m_slotIndex, name));
}

DeformTimeline::DeformTimeline(int32_t slotIndex, const VertexAttachment* attachment, int32_t frameCount)
    : CurveTimeline(frameCount)
    , m_slotIndex(slotIndex)
    , m_attachment(attachment)
    , m_times(static_cast<size_t>(frameCount), 0.0f)
    , m_vertices(static_cast<size_t>(frameCount))
{
}

void DeformTimeline::SetFrame(int32_t frame, float time, std::vector<float> vertices)
{
    m_times[static_cast<size_t>(frame)] = time;
    m_vertices[static_cast<size_t>(frame)] = std::move(vertices);
}

void DeformTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float alpha, MixPose pose) const
{
    Slot& slot = *skeleton.GetSlots()[static_cast<size_t>(m_slotIndex)];
    Attachment* attachment = slot.GetAttachment();
    if (!attachment
        || (attachment->GetType() != AttachmentType::Mesh && attachment->GetType() != AttachmentType::LinkedMesh)
        || !static_cast<MeshAttachment*>(attachment)->AppliesDeform(m_attachment))
        return;
    std::vector<float>& deform = slot.deform;
    const size_t count = m_vertices[0].size();
    // Without weights the keys are absolute positions; with weights, offsets.
    const bool weighted = !m_attachment->bones.empty();
    auto setup = [&](size_t i) { return weighted ? 0.0f : m_attachment->vertices[i]; };
    if (time < m_times[0]) {
        if (pose == MixPose::Setup) {
            deform.clear();
        } else if (!deform.empty()) {
            for (size_t i = 0; i < count && i < deform.size(); ++i)
                deform[i] += (setup(i) - deform[i]) * alpha;
        }
        return;
    }
    const bool fresh = deform.size() != count;
    if (fresh) {
        deform.resize(count);
        for (size_t i = 0; i < count; ++i)
            deform[i] = setup(i);
    }
    auto blend = [&](size_t i, float value) {
        if (alpha == 1.0f)
            deform[i] = value;
        else if (pose == MixPose::Setup)
            deform[i] = setup(i) + (value - setup(i)) * alpha;
        else
            deform[i] += (value - deform[i]) * alpha;
    };
    if (time >= m_times.back()) {
        const std::vector<float>& last = m_vertices.back();
        for (size_t i = 0; i < count; ++i)
            blend(i, last[i]);
        return;
    }
    const int32_t frame = SearchTimes(m_times, time);
    const std::vector<float>& previous = m_vertices[static_cast<size_t>(frame - 1)];
    const std::vector<float>& next = m_vertices[static_cast<size_t>(frame)];
    const float frameTime = m_times[static_cast<size_t>(frame)];
    const float percent = GetCurvePercent(
        frame - 1, 1 - (time - frameTime) / (m_times[static_cast<size_t>(frame - 1)] - frameTime));
    for (size_t i = 0; i < count; ++i)
        blend(i, previous[i] + (next[i] - previous[i]) * percent);
}

DrawOrderTimeline::DrawOrderTimeline(int32_t frameCount)
    : m_times(static_cast<size_t>(frameCount), 0.0f)
    , m_orders(static_cast<size_t>(frameCount))
{
}

void DrawOrderTimeline::SetFrame(int32_t frame, float time, std::vector<int32_t> order)
{
    m_times[static_cast<size_t>(frame)] = time;
    m_orders[static_cast<size_t>(frame)] = std::move(order);
}

void DrawOrderTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float, MixPose pose) const
{
    std::vector<Slot*>& drawOrder = skeleton.GetDrawOrder();
    auto& slots = skeleton.GetSlots();
    auto setupOrder = [&] {
        for (size_t i = 0; i < slots.size(); ++i)
            drawOrder[i] = slots[i].get();
    };
    if (time < m_times[0]) {
        if (pose == MixPose::Setup)
            setupOrder();
        return;
    }
    const int32_t frame = time >= m_times.back() ? static_cast<int32_t>(m_times.size()) - 1
                                                 : SearchTimes(m_times, time) - 1;
    const std::vector<int32_t>& order = m_orders[static_cast<size_t>(frame)];
    if (order.empty()) {
        setupOrder();
        return;
    }
    for (size_t i = 0; i < order.size() && i < drawOrder.size(); ++i)
        drawOrder[i] = slots[static_cast<size_t>(order[i])].get();
}

EventTimeline::EventTimeline(int32_t frameCount)
    : m_events(static_cast<size_t>(frameCount))
{
}

void EventTimeline::SetFrame(int32_t frame, Event event)
{
    m_events[static_cast<size_t>(frame)] = std::move(event);
}

void EventTimeline::Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events, float alpha,
                          MixPose pose) const
{
    if (!events || m_events.empty())
        return;
    if (lastTime > time) {
        // Wrapped: the rest of the loop first.
        Apply(skeleton, lastTime, FLT_MAX, events, alpha, pose);
        lastTime = -1.0f;
    } else if (lastTime >= m_events.back().time) {
        return;
    }
    if (time < m_events.front().time)
        return;
    size_t frame = 0;
    if (lastTime >= m_events.front().time) {
        while (frame < m_events.size() && m_events[frame].time <= lastTime)
            ++frame;
    }
    for (; frame < m_events.size() && time >= m_events[frame].time; ++frame)
        events->push_back(m_events[frame]);
}

// ---- Animation -------------------------------------------------------------

void Animation::AddTimeline(std::unique_ptr<Timeline> timeline)
{
    m_properties.insert(std::upper_bound(m_properties.begin(), m_properties.end(), timeline->GetPropertyId()),
                        timeline->GetPropertyId());
    m_timelines.push_back(std::move(timeline));
}

void Animation::ApplyMixingOut(Skeleton& skeleton, float lastTime, float time, bool loop, const Animation& to,
                               float mix) const
{
    if (loop && m_duration != 0.0f) {
        time = std::fmod(time, m_duration);
        if (lastTime > 0.0f)
            lastTime = std::fmod(lastTime, m_duration);
    }
    for (const auto& timeline : m_timelines) {
        if (timeline->IsDiscrete())
            continue;
        const float alpha = to.HasProperty(timeline->GetPropertyId()) ? 1.0f : 1.0f - mix;
        timeline->Apply(skeleton, lastTime, time, nullptr, alpha, MixPose::Setup);
    }
}

bool Animation::HasProperty(int32_t id) const
{
    return std::binary_search(m_properties.begin(), m_properties.end(), id);
}

void Animation::Apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<Event>* events,
                      float alpha, MixPose pose, bool discreteToo) const
{
    if (loop && m_duration != 0.0f) {
        time = std::fmod(time, m_duration);
        if (lastTime > 0.0f)
            lastTime = std::fmod(lastTime, m_duration);
    }
    for (const auto& timeline : m_timelines) {
        if (!discreteToo && timeline->IsDiscrete())
            continue;
        timeline->Apply(skeleton, lastTime, time, events, alpha, pose);
    }
}

// ---- Animation state -------------------------------------------------------

float TrackEntry::GetAnimationTime() const
{
    if (loop) {
        const float duration = animationEnd - animationStart;
        if (duration == 0.0f)
            return animationStart;
        return std::fmod(trackTime, duration) + animationStart;
    }
    return std::min(trackTime + animationStart, animationEnd);
}

AnimationState::AnimationState(const AnimationStateData& data)
    : m_data(data)
{
    m_queue.reserve(16);
    m_events.reserve(8);
}

AnimationState::~AnimationState()
{
    // Entries still held are dropped without notifications.
    listener = nullptr;
}

TrackEntry* AnimationState::NewEntry(const Animation* animation, bool loop, TrackEntry* last)
{
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = animation;
    entry->loop = loop;
    entry->animationEnd = animation->GetDuration();
    entry->trackEnd = FLT_MAX;
    entry->mixDuration = last ? m_data.GetMix(last->animation, animation) : 0.0f;
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

void AnimationState::Queue(EventType type, TrackEntry* entry, const Event* event)
{
    m_queue.push_back({ type, entry, event ? *event : Event() });
    if (type == EventType::End)
        m_queue.push_back({ EventType::Dispose, entry, Event() });
}

void AnimationState::Drain()
{
    if (m_draining)
        return;
    m_draining = true;
    // Listeners may queue more; they are delivered in the same pass.
    for (size_t i = 0; i < m_queue.size(); ++i) {
        const Queued queued = m_queue[i];
        if (listener)
            listener(*this, queued.type, *queued.entry, queued.type == EventType::Event ? &queued.event : nullptr);
        if (queued.type == EventType::Dispose)
            m_disposed.push_back(queued.entry);
    }
    m_queue.clear();
    m_draining = false;
    for (TrackEntry* entry : m_disposed) {
        std::erase_if(m_entries, [entry](const std::unique_ptr<TrackEntry>& held) { return held.get() == entry; });
    }
    m_disposed.clear();
}

void AnimationState::DisposeNext(TrackEntry* entry)
{
    TrackEntry* next = entry->next;
    while (next) {
        Queue(EventType::Dispose, next);
        next = next->next;
    }
    entry->next = nullptr;
}

void AnimationState::SetCurrent(TrackEntry* entry, bool interrupt)
{
    TrackEntry* from = m_current;
    m_current = entry;
    if (from) {
        if (interrupt)
            Queue(EventType::Interrupt, from);
        // One cross-fade at a time: an older one ends here.
        if (from->mixingFrom) {
            Queue(EventType::End, from->mixingFrom);
            from->mixingFrom = nullptr;
        }
        entry->mixingFrom = from;
        entry->mixTime = 0.0f;
    }
    Queue(EventType::Start, entry);
}

TrackEntry* AnimationState::SetAnimation(const Animation* animation, bool loop)
{
    if (!animation)
        return nullptr;
    bool interrupt = true;
    TrackEntry* current = m_current;
    if (current) {
        if (current->nextTrackLast == -1.0f) {
            // Never applied: replaced without a cross-fade.
            m_current = current->mixingFrom;
            Queue(EventType::Interrupt, current);
            Queue(EventType::End, current);
            DisposeNext(current);
            current = current->mixingFrom;
            interrupt = false;
        } else {
            DisposeNext(current);
        }
    }
    TrackEntry* entry = NewEntry(animation, loop, current);
    SetCurrent(entry, interrupt);
    Drain();
    return entry;
}

TrackEntry* AnimationState::AddAnimation(const Animation* animation, bool loop, float delay)
{
    if (!animation)
        return nullptr;
    TrackEntry* last = m_current;
    while (last && last->next)
        last = last->next;
    TrackEntry* entry = NewEntry(animation, loop, last);
    if (!last) {
        SetCurrent(entry, true);
        Drain();
    } else {
        last->next = entry;
        if (delay <= 0.0f) {
            const float duration = last->animationEnd - last->animationStart;
            if (duration != 0.0f) {
                if (last->loop)
                    delay += duration * static_cast<float>(1 + static_cast<int32_t>(last->trackTime / duration));
                else
                    delay += std::max(duration, last->trackTime);
                delay -= m_data.GetMix(last->animation, animation);
            } else {
                delay = last->trackTime;
            }
        }
    }
    entry->delay = delay;
    return entry;
}

void AnimationState::ClearTracks()
{
    TrackEntry* current = m_current;
    if (!current)
        return;
    DisposeNext(current);
    TrackEntry* from = current;
    while (from) {
        Queue(EventType::End, from);
        TrackEntry* older = from->mixingFrom;
        from->mixingFrom = nullptr;
        from = older;
    }
    m_current = nullptr;
    Drain();
}

bool AnimationState::UpdateMixingFrom(TrackEntry* to, float delta)
{
    TrackEntry* from = to->mixingFrom;
    if (!from)
        return true;
    if (to->mixTime > 0.0f && (to->mixTime >= to->mixDuration || to->timeScale == 0.0f)) {
        to->mixingFrom = nullptr;
        Queue(EventType::End, from);
        return true;
    }
    from->animationLast = from->nextAnimationLast;
    from->trackLast = from->nextTrackLast;
    from->trackTime += delta * from->timeScale;
    to->mixTime += delta * to->timeScale;
    return false;
}

void AnimationState::Update(float delta)
{
    delta *= timeScale;
    TrackEntry* current = m_current;
    if (!current)
        return;
    current->animationLast = current->nextAnimationLast;
    current->trackLast = current->nextTrackLast;
    float currentDelta = delta * current->timeScale;
    if (current->delay > 0.0f) {
        current->delay -= currentDelta;
        if (current->delay > 0.0f)
            return;
        currentDelta = -current->delay;
        current->delay = 0.0f;
    }
    if (TrackEntry* next = current->next) {
        const float nextTime = current->trackLast - next->delay;
        if (nextTime >= 0.0f) {
            next->delay = 0.0f;
            next->trackTime = nextTime + delta * next->timeScale;
            current->trackTime += currentDelta;
            current->next = nullptr;
            SetCurrent(next, true);
            if (next->mixingFrom)
                next->mixTime += currentDelta;
            Drain();
            return;
        }
    } else if (current->trackLast >= current->trackEnd && !current->mixingFrom) {
        m_current = nullptr;
        Queue(EventType::End, current);
        DisposeNext(current);
        Drain();
        return;
    }
    if (current->mixingFrom)
        UpdateMixingFrom(current, delta);
    current->trackTime += currentDelta;
    Drain();
}

float AnimationState::ApplyMixingFrom(TrackEntry* to, Skeleton& skeleton)
{
    TrackEntry* from = to->mixingFrom;
    const float mix = to->mixDuration > 0.0f ? std::min(1.0f, to->mixTime / to->mixDuration) : 1.0f;
    const float animationTime = from->GetAnimationTime();
    from->animation->ApplyMixingOut(skeleton, from->animationLast, animationTime, from->loop, *to->animation, mix);
    from->nextAnimationLast = animationTime;
    from->nextTrackLast = from->trackTime;
    return mix;
}

void AnimationState::QueueEvents(TrackEntry* entry, float animationTime)
{
    const float animationStart = entry->animationStart, animationEnd = entry->animationEnd;
    const float duration = animationEnd - animationStart;
    const float trackLastWrapped = duration != 0.0f ? std::fmod(entry->trackLast, duration) : 0.0f;
    size_t i = 0;
    for (; i < m_events.size(); ++i) {
        if (m_events[i].time < trackLastWrapped)
            break;
        if (m_events[i].time > animationEnd)
            continue;
        Queue(EventType::Event, entry, &m_events[i]);
    }
    bool complete;
    if (entry->loop)
        complete = duration == 0.0f || trackLastWrapped > std::fmod(entry->trackTime, duration);
    else
        complete = animationTime >= animationEnd && entry->animationLast < animationEnd;
    if (complete)
        Queue(EventType::Complete, entry);
    for (; i < m_events.size(); ++i) {
        if (m_events[i].time < animationStart)
            continue;
        Queue(EventType::Event, entry, &m_events[i]);
    }
    m_events.clear();
}

void AnimationState::Apply(Skeleton& skeleton)
{
    TrackEntry* current = m_current;
    if (!current || current->delay > 0.0f)
        return;
    float alpha = 1.0f;
    MixPose pose = MixPose::Setup;
    if (current->mixingFrom) {
        // The incoming animation blends over what the outgoing one laid down.
        alpha = ApplyMixingFrom(current, skeleton);
        pose = MixPose::Current;
    }
    const float animationLast = current->animationLast;
    const float animationTime = current->GetAnimationTime();
    m_events.clear();
    current->animation->Apply(skeleton, animationLast, animationTime, current->loop, &m_events, alpha, pose);
    QueueEvents(current, animationTime);
    current->nextAnimationLast = animationTime;
    current->nextTrackLast = current->trackTime;
    Drain();
}

}
