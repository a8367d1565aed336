#include "engine/resources/SpineJson.h"
#include "engine/resources/SpineRuntime.h"
#include "engine/resources/SpineTimelines.h"

#include <algorithm>
#include <cstring>

namespace Kest::Spine {

namespace {

float HexByte(const std::string& text, size_t at)
{
    if (text.size() < at + 2)
        return 1.0f;
    auto digit = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return 0;
    };
    return static_cast<float>(digit(text[at]) * 16 + digit(text[at + 1])) / 255.0f;
}

Color ReadColor(const JsonNode& map, const char* name)
{
    Color color;
    const JsonNode& node = map[name];
    if (!node.IsString())
        return color;
    const std::string& text = node.AsString();
    color.r = HexByte(text, 0);
    color.g = HexByte(text, 2);
    color.b = HexByte(text, 4);
    color.a = HexByte(text, 6);
    return color;
}

template <class T>
void ReadCurve(const JsonNode& frame, T& timeline, int32_t index)
{
    const JsonNode& curve = frame["curve"];
    if (curve.IsString() && curve.AsString() == "stepped") {
        timeline.SetStepped(index);
    } else if (curve.IsArray() && curve.Size() >= 4) {
        const auto& c = curve.Elements();
        timeline.SetCurve(index, c[0].AsFloat(), c[1].AsFloat(), c[2].AsFloat(), c[3].AsFloat());
    } else if (curve.IsNumber()) {
        timeline.SetCurve(index, curve.AsFloat(), frame.Float("c2"), frame.Float("c3", 1.0f), frame.Float("c4", 1.0f));
    }
}

class Reader {
public:
    Reader(AttachmentLoader& loader, float scale) : m_loader(loader), m_scale(scale) {}

    std::unique_ptr<SkeletonData> Read(const JsonNode& root, std::string& error, std::string& constraints);

private:
    struct LinkedMesh {
        MeshAttachment* mesh { nullptr };
        std::string skin;
        int32_t slotIndex { 0 };
        std::string parent;
    };

    bool Fail(const std::string& text)
    {
        m_error = text;
        return false;
    }

    bool ReadBones(const JsonNode& root);
    bool ReadSlots(const JsonNode& root);
    bool ReadSkins(const JsonNode& root);
    bool ReadAttachment(Skin& skin, int32_t slotIndex, const std::string& entryName, const JsonNode& map);
    void ReadVertices(const JsonNode& map, VertexAttachment& attachment, int32_t verticesLength);
    bool ReadAnimation(const std::string& name, const JsonNode& map);
    bool ReadDeform(const JsonNode& map, Animation& animation, float& duration);

    AttachmentLoader& m_loader;
    float m_scale;
    std::unique_ptr<SkeletonData> m_data;
    std::vector<LinkedMesh> m_linkedMeshes;
    std::string m_error;
};

std::unique_ptr<SkeletonData> Reader::Read(const JsonNode& root, std::string& error, std::string& constraints)
{
    m_data = std::make_unique<SkeletonData>();
    const JsonNode& skeleton = root["skeleton"];
    m_data->version = skeleton.String("spine");
    m_data->width = skeleton.Float("width");
    m_data->height = skeleton.Float("height");
    for (const char* kind : { "ik", "transform", "path" }) {
        if (root[kind].Size() > 0)
            constraints += constraints.empty() ? kind : std::string(", ") + kind;
    }
    bool ok = ReadBones(root) && ReadSlots(root) && ReadSkins(root);
    if (ok) {
        for (const auto& [name, map] : root["events"].Members()) {
            auto event = std::make_unique<EventData>();
            event->name = name;
            event->intValue = map.Int("int");
            event->floatValue = map.Float("float");
            event->stringValue = map.String("string");
            m_data->events.push_back(std::move(event));
        }
        for (const auto& [name, map] : root["animations"].Members()) {
            if (!ReadAnimation(name, map)) {
                ok = false;
                break;
            }
        }
    }
    if (!ok) {
        error = m_error;
        return nullptr;
    }
    return std::move(m_data);
}

bool Reader::ReadBones(const JsonNode& root)
{
    for (const JsonNode& map : root["bones"].Elements()) {
        auto bone = std::make_unique<BoneData>();
        bone->name = map.String("name");
        bone->index = static_cast<int32_t>(m_data->bones.size());
        if (map.Has("parent")) {
            bone->parent = m_data->FindBone(map.String("parent"));
            if (!bone->parent)
                return Fail("Parent bone not found: " + map.String("parent"));
        }
        bone->length = map.Float("length") * m_scale;
        bone->x = map.Float("x") * m_scale;
        bone->y = map.Float("y") * m_scale;
        bone->rotation = map.Float("rotation");
        bone->scaleX = map.Float("scaleX", 1.0f);
        bone->scaleY = map.Float("scaleY", 1.0f);
        bone->shearX = map.Float("shearX");
        bone->shearY = map.Float("shearY");
        const std::string mode = map.String("transform", "normal");
        if (mode == "onlyTranslation")
            bone->transformMode = TransformMode::OnlyTranslation;
        else if (mode == "noRotationOrReflection")
            bone->transformMode = TransformMode::NoRotationOrReflection;
        else if (mode == "noScale")
            bone->transformMode = TransformMode::NoScale;
        else if (mode == "noScaleOrReflection")
            bone->transformMode = TransformMode::NoScaleOrReflection;
        m_data->bones.push_back(std::move(bone));
    }
    return true;
}

bool Reader::ReadSlots(const JsonNode& root)
{
    for (const JsonNode& map : root["slots"].Elements()) {
        auto slot = std::make_unique<SlotData>();
        slot->name = map.String("name");
        slot->index = static_cast<int32_t>(m_data->slots.size());
        slot->bone = m_data->FindBone(map.String("bone"));
        if (!slot->bone)
            return Fail("Slot bone not found: " + map.String("bone"));
        slot->color = ReadColor(map, "color");
        slot->attachmentName = map.String("attachment");
        const std::string blend = map.String("blend", "normal");
        if (blend == "additive")
            slot->blendMode = BlendMode::Additive;
        else if (blend == "multiply")
            slot->blendMode = BlendMode::Multiply;
        else if (blend == "screen")
            slot->blendMode = BlendMode::Screen;
        m_data->slots.push_back(std::move(slot));
    }
    return true;
}

bool Reader::ReadSkins(const JsonNode& root)
{
    for (const auto& [skinName, skinMap] : root["skins"].Members()) {
        auto skin = std::make_unique<Skin>(skinName);
        for (const auto& [slotName, slotMap] : skinMap.Members()) {
            const SlotData* slot = m_data->FindSlot(slotName);
            if (!slot)
                return Fail("Skin slot not found: " + slotName);
            for (const auto& [entryName, map] : slotMap.Members()) {
                if (!ReadAttachment(*skin, slot->index, entryName, map))
                    return false;
            }
        }
        if (skinName == "default")
            m_data->defaultSkin = skin.get();
        m_data->skins.push_back(std::move(skin));
    }
    for (const LinkedMesh& linked : m_linkedMeshes) {
        const Skin* skin = linked.skin.empty() ? m_data->defaultSkin : m_data->FindSkin(linked.skin);
        if (!skin)
            return Fail("Skin not found: " + linked.skin);
        Attachment* parent = skin->GetAttachment(linked.slotIndex, linked.parent);
        if (!parent || (parent->GetType() != AttachmentType::Mesh && parent->GetType() != AttachmentType::LinkedMesh))
            return Fail("Parent mesh not found: " + linked.parent);
        linked.mesh->SetParentMesh(static_cast<MeshAttachment*>(parent));
        linked.mesh->UpdateUVs();
    }
    m_linkedMeshes.clear();
    return true;
}

void Reader::ReadVertices(const JsonNode& map, VertexAttachment& attachment, int32_t verticesLength)
{
    attachment.worldVerticesLength = verticesLength;
    const auto& values = map["vertices"].Elements();
    if (static_cast<int32_t>(values.size()) == verticesLength) {
        attachment.vertices.reserve(values.size());
        for (const JsonNode& value : values)
            attachment.vertices.push_back(value.AsFloat() * m_scale);
        return;
    }
    for (size_t i = 0; i < values.size();) {
        const int32_t boneCount = values[i++].AsInt();
        attachment.bones.push_back(boneCount);
        for (int32_t k = 0; k < boneCount && i + 3 < values.size() + 0; ++k, i += 4) {
            attachment.bones.push_back(values[i].AsInt());
            attachment.vertices.push_back(values[i + 1].AsFloat() * m_scale);
            attachment.vertices.push_back(values[i + 2].AsFloat() * m_scale);
            attachment.vertices.push_back(values[i + 3].AsFloat());
        }
    }
}

bool Reader::ReadAttachment(Skin& skin, int32_t slotIndex, const std::string& entryName, const JsonNode& map)
{
    const std::string name = map.String("name", entryName);
    const std::string path = map.String("path", name);
    const std::string typeName = map.String("type", "region");
    AttachmentType type;
    if (typeName == "region")
        type = AttachmentType::Region;
    else if (typeName == "mesh")
        type = AttachmentType::Mesh;
    else if (typeName == "linkedmesh")
        type = AttachmentType::LinkedMesh;
    else if (typeName == "boundingbox")
        type = AttachmentType::BoundingBox;
    else if (typeName == "path")
        type = AttachmentType::Path;
    else if (typeName == "point")
        type = AttachmentType::Point;
    else if (typeName == "clipping")
        type = AttachmentType::Clipping;
    else
        return Fail("Unknown attachment type: " + typeName);

    std::string error;
    std::unique_ptr<Attachment> attachment = m_loader.CreateAttachment(skin, type, name, path, error);
    if (!attachment) {
        if (!error.empty())
            return Fail(error);
        return true;   // the loader left this one out
    }
    switch (type) {
    case AttachmentType::Region: {
        auto& region = static_cast<RegionAttachment&>(*attachment);
        region.path = path;
        region.x = map.Float("x") * m_scale;
        region.y = map.Float("y") * m_scale;
        region.scaleX = map.Float("scaleX", 1.0f);
        region.scaleY = map.Float("scaleY", 1.0f);
        region.rotation = map.Float("rotation");
        region.width = map.Float("width", 32.0f) * m_scale;
        region.height = map.Float("height", 32.0f) * m_scale;
        region.color = ReadColor(map, "color");
        region.UpdateOffset();
        break;
    }
    case AttachmentType::Mesh:
    case AttachmentType::LinkedMesh: {
        auto& mesh = static_cast<MeshAttachment&>(*attachment);
        mesh.path = path;
        mesh.color = ReadColor(map, "color");
        mesh.width = map.Float("width", 32.0f) * m_scale;
        mesh.height = map.Float("height", 32.0f) * m_scale;
        if (map.Has("parent")) {
            mesh.inheritDeform = map.Bool("deform", true);
            m_linkedMeshes.push_back({ &mesh, map.String("skin"), slotIndex, map.String("parent") });
            break;
        }
        for (const JsonNode& uv : map["uvs"].Elements())
            mesh.regionUVs.push_back(uv.AsFloat());
        const int32_t vertexCount = static_cast<int32_t>(mesh.regionUVs.size());
        for (const JsonNode& index : map["triangles"].Elements()) {
            const int32_t value = index.AsInt();
            // A triangle index must name one of the mesh's vertices.
            if (value < 0 || value >= vertexCount / 2)
                return Fail("Mesh triangle index out of range: " + name);
            mesh.triangles.push_back(static_cast<uint16_t>(value));
        }
        ReadVertices(map, mesh, vertexCount);
        if (static_cast<int32_t>(mesh.bones.empty() ? mesh.vertices.size() : mesh.vertices.size() / 3 * 2)
            < (mesh.bones.empty() ? vertexCount : 0))
            return Fail("Mesh vertices missing: " + name);
        mesh.hullLength = map.Int("hull") * 2;
        mesh.UpdateUVs();
        break;
    }
    case AttachmentType::BoundingBox:
        ReadVertices(map, static_cast<VertexAttachment&>(*attachment), map.Int("vertexCount") * 2);
        break;
    case AttachmentType::Path: {
        auto& pathAttachment = static_cast<PathAttachment&>(*attachment);
        pathAttachment.closed = map.Bool("closed");
        pathAttachment.constantSpeed = map.Bool("constantSpeed", true);
        ReadVertices(map, pathAttachment, map.Int("vertexCount") * 2);
        for (const JsonNode& length : map["lengths"].Elements())
            pathAttachment.lengths.push_back(length.AsFloat() * m_scale);
        break;
    }
    case AttachmentType::Point: {
        auto& point = static_cast<PointAttachment&>(*attachment);
        point.x = map.Float("x") * m_scale;
        point.y = map.Float("y") * m_scale;
        point.rotation = map.Float("rotation");
        break;
    }
    case AttachmentType::Clipping: {
        auto& clip = static_cast<ClippingAttachment&>(*attachment);
        if (map.Has("end")) {
            clip.endSlot = m_data->FindSlot(map.String("end"));
            if (!clip.endSlot)
                return Fail("Clipping end slot not found: " + map.String("end"));
        }
        ReadVertices(map, clip, map.Int("vertexCount") * 2);
        break;
    }
    }
    skin.AddAttachment(slotIndex, entryName, std::move(attachment));
    return true;
}

bool Reader::ReadDeform(const JsonNode& deformMap, Animation& animation, float& duration)
{
    for (const auto& [skinName, skinMap] : deformMap.Members()) {
        const Skin* skin = m_data->FindSkin(skinName);
        if (!skin)
            return Fail("Skin not found: " + skinName);
        for (const auto& [slotName, slotMap] : skinMap.Members()) {
            const SlotData* slot = m_data->FindSlot(slotName);
            if (!slot)
                return Fail("Slot not found: " + slotName);
            for (const auto& [attachmentName, frames] : slotMap.Members()) {
                const Attachment* found = skin->GetAttachment(slot->index, attachmentName);
                if (!found || (found->GetType() != AttachmentType::Mesh && found->GetType() != AttachmentType::LinkedMesh
                               && found->GetType() != AttachmentType::BoundingBox
                               && found->GetType() != AttachmentType::Clipping
                               && found->GetType() != AttachmentType::Path))
                    return Fail("Deform attachment not found: " + attachmentName);
                const auto& attachment = static_cast<const VertexAttachment&>(*found);
                const bool weighted = !attachment.bones.empty();
                const size_t length = weighted ? attachment.vertices.size() / 3 * 2 : attachment.vertices.size();
                auto timeline = std::make_unique<DeformTimeline>(slot->index, &attachment,
                                                                 static_cast<int32_t>(frames.Size()));
                int32_t index = 0;
                for (const JsonNode& frame : frames.Elements()) {
                    std::vector<float> values(length, 0.0f);
                    const JsonNode& keyed = frame["vertices"];
                    const size_t start = static_cast<size_t>(std::max(0, frame.Int("offset")));
                    for (size_t i = 0; i < keyed.Size() && start + i < length; ++i)
                        values[start + i] = keyed.Elements()[i].AsFloat() * m_scale;
                    if (!weighted) {
                        for (size_t i = 0; i < length; ++i)
                            values[i] += attachment.vertices[i];
                    }
                    const float time = frame.Float("time");
                    timeline->SetFrame(index, time, std::move(values));
                    ReadCurve(frame, *timeline, index);
                    duration = std::max(duration, time);
                    ++index;
                }
                if (index > 0)
                    animation.AddTimeline(std::move(timeline));
            }
        }
    }
    return true;
}

bool Reader::ReadAnimation(const std::string& name, const JsonNode& map)
{
    std::vector<std::unique_ptr<Timeline>> timelines;
    float duration = 0.0f;
    auto animation = std::make_unique<Animation>(name, 0.0f);

    for (const auto& [slotName, slotMap] : map["slots"].Members()) {
        const SlotData* slot = m_data->FindSlot(slotName);
        if (!slot)
            return Fail("Slot not found: " + slotName);
        for (const auto& [kind, frames] : slotMap.Members()) {
            if (frames.Size() == 0)
                continue;
            const int32_t count = static_cast<int32_t>(frames.Size());
            if (kind == "color") {
                auto timeline = std::make_unique<ColorTimeline>(slot->index, count);
                for (int32_t i = 0; i < count; ++i) {
                    const JsonNode& frame = frames.Elements()[static_cast<size_t>(i)];
                    timeline->SetFrame(i, frame.Float("time"), ReadColor(frame, "color"));
                    ReadCurve(frame, *timeline, i);
                    duration = std::max(duration, frame.Float("time"));
                }
                timelines.push_back(std::move(timeline));
            } else if (kind == "attachment") {
                auto timeline = std::make_unique<AttachmentTimeline>(slot->index, count);
                for (int32_t i = 0; i < count; ++i) {
                    const JsonNode& frame = frames.Elements()[static_cast<size_t>(i)];
                    timeline->SetFrame(i, frame.Float("time"), frame.String("name"));
                    duration = std::max(duration, frame.Float("time"));
                }
                timelines.push_back(std::move(timeline));
            }
        }
    }

    for (const auto& [boneName, boneMap] : map["bones"].Members()) {
        const BoneData* bone = m_data->FindBone(boneName);
        if (!bone)
            return Fail("Bone not found: " + boneName);
        for (const auto& [kind, frames] : boneMap.Members()) {
            if (frames.Size() == 0)
                continue;
            const int32_t count = static_cast<int32_t>(frames.Size());
            BoneProperty property;
            float defaultValue = 0.0f, valueScale = 1.0f;
            if (kind == "rotate") {
                property = BoneProperty::Rotate;
            } else if (kind == "translate") {
                property = BoneProperty::Translate;
                valueScale = m_scale;
            } else if (kind == "scale") {
                property = BoneProperty::Scale;
                defaultValue = 1.0f;
            } else if (kind == "shear") {
                property = BoneProperty::Shear;
            } else {
                return Fail("Invalid timeline type for a bone: " + kind);
            }
            auto timeline = std::make_unique<BoneTimeline>(property, bone->index, count);
            for (int32_t i = 0; i < count; ++i) {
                const JsonNode& frame = frames.Elements()[static_cast<size_t>(i)];
                const float time = frame.Float("time");
                if (property == BoneProperty::Rotate)
                    timeline->SetFrame(i, time, frame.Float("angle"));
                else
                    timeline->SetFrame(i, time, frame.Float("x", defaultValue) * valueScale,
                                       frame.Float("y", defaultValue) * valueScale);
                ReadCurve(frame, *timeline, i);
                duration = std::max(duration, time);
            }
            timelines.push_back(std::move(timeline));
        }
    }

    for (auto& timeline : timelines)
        animation->AddTimeline(std::move(timeline));
    if (!ReadDeform(map["deform"], *animation, duration))
        return false;

    const JsonNode& drawOrder = map.Has("drawOrder") ? map["drawOrder"] : map["draworder"];
    if (drawOrder.Size() > 0) {
        const int32_t slotCount = static_cast<int32_t>(m_data->slots.size());
        auto timeline = std::make_unique<DrawOrderTimeline>(static_cast<int32_t>(drawOrder.Size()));
        int32_t index = 0;
        for (const JsonNode& frame : drawOrder.Elements()) {
            std::vector<int32_t> order;
            const JsonNode& offsets = frame["offsets"];
            if (offsets.Size() > 0) {
                order.assign(static_cast<size_t>(slotCount), -1);
                std::vector<int32_t> unchanged(static_cast<size_t>(slotCount), 0);
                int32_t original = 0, unchangedIndex = 0;
                for (const JsonNode& offset : offsets.Elements()) {
                    const SlotData* slot = m_data->FindSlot(offset.String("slot"));
                    if (!slot)
                        return Fail("Slot not found: " + offset.String("slot"));
                    while (original != slot->index && original < slotCount)
                        unchanged[static_cast<size_t>(unchangedIndex++)] = original++;
                    const int32_t target = original + offset.Int("offset");
                    if (target < 0 || target >= slotCount || original >= slotCount)
                        return Fail("Draw order offset out of range: " + offset.String("slot"));
                    order[static_cast<size_t>(target)] = original++;
                }
                while (original < slotCount)
                    unchanged[static_cast<size_t>(unchangedIndex++)] = original++;
                for (int32_t i = slotCount - 1; i >= 0; --i) {
                    if (order[static_cast<size_t>(i)] == -1) {
                        if (unchangedIndex == 0)
                            return Fail("Draw order offset out of range.");
                        order[static_cast<size_t>(i)] = unchanged[static_cast<size_t>(--unchangedIndex)];
                    }
                }
            }
            const float time = frame.Float("time");
            timeline->SetFrame(index++, time, std::move(order));
            duration = std::max(duration, time);
        }
        animation->AddTimeline(std::move(timeline));
    }

    const JsonNode& events = map["events"];
    if (events.Size() > 0) {
        auto timeline = std::make_unique<EventTimeline>(static_cast<int32_t>(events.Size()));
        int32_t index = 0;
        for (const JsonNode& frame : events.Elements()) {
            const EventData* data = m_data->FindEvent(frame.String("name"));
            if (!data)
                return Fail("Event not found: " + frame.String("name"));
            Event event;
            event.data = data;
            event.time = frame.Float("time");
            event.intValue = frame.Int("int", data->intValue);
            event.floatValue = frame.Float("float", data->floatValue);
            event.stringValue = frame.String("string", data->stringValue);
            duration = std::max(duration, event.time);
            timeline->SetFrame(index++, std::move(event));
        }
        animation->AddTimeline(std::move(timeline));
    }

    animation->SetDuration(duration);
    m_data->animations.push_back(std::move(animation));
    return true;
}

}

std::unique_ptr<SkeletonData> SkeletonJson::ReadSkeletonData(const char* text, size_t length)
{
    m_error.clear();
    JsonNode root;
    if (!JsonNode::Parse(text, length, root, m_error))
        return nullptr;
    if (!root.IsObject()) {
        m_error = "Error parsing skeleton JSON: the root is not an object.";
        return nullptr;
    }
    Reader reader(m_loader, scale);
    std::string constraints;
    std::unique_ptr<SkeletonData> data = reader.Read(root, m_error, constraints);
    if (data && !constraints.empty() && onIgnoredConstraints)
        onIgnoredConstraints(constraints);
    return data;
}

}
