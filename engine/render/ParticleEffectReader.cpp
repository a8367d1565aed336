#include "engine/render/ParticleEffectReader.h"

#include "engine/render/ParticleEffect.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailEmitter.h"
#include "engine/text/CharUtils.h"
#include "engine/xml/XmlReader.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Kest {

namespace {

constexpr float Pi = 3.1415927f;

bool NameIs(const StringT<char>& name, const char* expected)
{
    return StrICmp(name.c_str(), expected) == 0;
}

// The reader stands on a start element: calls visit for each child element
// (which must read through that child's end) and text for each text node,
// and returns on the element's own end.
template <class Visit, class Text>
void ForEachChild(XmlReader& reader, Visit&& visit, Text&& text)
{
    while (reader.Read()) {
        switch (reader.GetNodeType()) {
        case XmlNodeType::EndElement:
            return;
        case XmlNodeType::Element:
            visit(reader);
            break;
        case XmlNodeType::Text:
            text(reader.GetValue());
            break;
        default:
            break;
        }
    }
}

void SkipElement(XmlReader& reader);

template <class Visit>
void ForEachChild(XmlReader& reader, Visit&& visit)
{
    ForEachChild(reader, visit, [](const StringT<char>&) {});
}

void SkipElement(XmlReader& reader)
{
    ForEachChild(reader, [](XmlReader& child) { SkipElement(child); });
}

template <class Apply>
void ForEachAttribute(XmlReader& reader, Apply&& apply)
{
    for (int32_t i = 0; i < reader.GetAttributeCount(); ++i)
        apply(reader.GetAttributeName(i), reader.GetAttributeValue(i).c_str());
}

int32_t ParseBlendMode(const char* text)
{
    if (std::strcmp(text, "Additive") == 0)
        return ParticleEmitterBase::BlendAdditive;
    if (std::strcmp(text, "Multiply") == 0)
        return ParticleEmitterBase::BlendMultiply;
    return ParticleEmitterBase::BlendNormal;
}

void UpdateWind(ParticleEmitter& emitter)
{
    const float d = emitter.windDirection * Pi / 180.0f;
    emitter.wind = { emitter.windForce * std::cos(d), emitter.windForce * std::sin(d) };
}

// One attribute of the emitter elements. Trails read the shared settings
// marked for them; the others belong to "emitter_v2" alone.
struct EmitterAttribute {
    const char* name;
    bool trail;
    void (*apply)(ParticleEmitterBase& base, ParticleEmitter* particle, const char* value);
};

using R = ParticleEffectReader;

const EmitterAttribute EmitterAttributes[] = {
    { "name", true, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.name = v; } },
    { "image", false, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.images.Add(v); } },
    { "blendingMode", true, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.blendMode = ParseBlendMode(v); } },
    { "randomizeZOrder", true, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.randomizeZOrder = R::ParseBool(v); } },
    { "oneShot", false, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.oneShot = R::ParseBool(v); } },
    { "useWorldSpace", true, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.useWorldSpace = R::ParseBool(v); } },
    { "emission", true, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.emission = R::ParseFloat(v); } },
    { "emissionScatter", false, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.emissionScatter = R::ParseFloat(v); } },
    { "lifetime", true, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.lifetime = R::ParseFloat(v); } },
    { "lifetimeScatter", false, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.lifetimeScatter = R::ParseFloat(v); } },
    { "size", true, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.size = R::ParseFloat(v); } },
    { "sizeScatter", true, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.sizeScatter = R::ParseFloat(v); } },
    { "sizeChange", true, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.sizeChange = R::ParseFloat(v); } },
    { "sizeChangeScatter", true, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.sizeChangeScatter = R::ParseFloat(v); } },
    { "randomizeRotation", false, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.randomizeRotation = R::ParseBool(v); } },
    { "angularVelocity", false, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.angularVelocity = R::ParseFloat(v); } },
    { "angularVelocityScatter", false, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.angularVelocityScatter = R::ParseFloat(v); } },
    { "damping", false, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.damping = R::ParseFloat(v); } },
    { "emitterPosition", true, [](ParticleEmitterBase& e, ParticleEmitter*, const char* v) { e.emitterPosition = R::ParsePoint(v); } },
    { "emitterEllipticalShape", false, [](ParticleEmitterBase&, ParticleEmitter* p, const char* v) { p->ellipticalShape = R::ParseBool(v); } },
    { "outlineEmitter", false, [](ParticleEmitterBase&, ParticleEmitter* p, const char* v) { p->outlineEmitter = R::ParseBool(v); } },
    { "emitterWidth", false, [](ParticleEmitterBase&, ParticleEmitter* p, const char* v) { p->emitterWidth = R::ParseFloat(v); } },
    { "emitterHeight", false, [](ParticleEmitterBase&, ParticleEmitter* p, const char* v) { p->emitterHeight = R::ParseFloat(v); } },
    { "direction", false, [](ParticleEmitterBase&, ParticleEmitter* p, const char* v) { p->direction = R::ParseFloat(v); } },
    { "directionScatter", false, [](ParticleEmitterBase&, ParticleEmitter* p, const char* v) { p->directionScatter = R::ParseFloat(v); } },
    { "speed", false, [](ParticleEmitterBase&, ParticleEmitter* p, const char* v) { p->speed = R::ParseFloat(v); } },
    { "speedScatter", false, [](ParticleEmitterBase&, ParticleEmitter* p, const char* v) { p->speedScatter = R::ParseFloat(v); } },
    // Wind follows each of its two attributes, from the values read so far.
    { "windDirection", false, [](ParticleEmitterBase&, ParticleEmitter* p, const char* v) { p->windDirection = R::ParseFloat(v); UpdateWind(*p); } },
    { "windForce", false, [](ParticleEmitterBase&, ParticleEmitter* p, const char* v) { p->windForce = R::ParseFloat(v); UpdateWind(*p); } },
    // The square of the attribute: effect files were tuned to it.
    { "gravityForce", false, [](ParticleEmitterBase&, ParticleEmitter* p, const char* v) {
          p->gravityForce = R::ParseFloat(v);
          p->gravity = { 0.0f, p->gravityForce * p->gravityForce };
      } },
    { "velocityLimitY", false, [](ParticleEmitterBase&, ParticleEmitter* p, const char* v) { p->velocityLimitY = R::ParseFloat(v); } },
};

void ReadEmitterAttributes(XmlReader& reader, ParticleEmitterBase& emitter, ParticleEmitter* particle)
{
    ForEachAttribute(reader, [&](const StringT<char>& name, const char* value) {
        for (const EmitterAttribute& attribute : EmitterAttributes) {
            if (!NameIs(name, attribute.name))
                continue;
            if (particle)
                attribute.apply(emitter, particle, value);
            else if (attribute.trail)
                attribute.apply(emitter, nullptr, value);
            return;
        }
    });
}

int32_t ParseImageMode(const char* text, int32_t current)
{
    if (std::strcmp(text, "MultiFrames") == 0)
        return ParticleEmitterBase::MultiFrames;
    if (std::strcmp(text, "RandomImage") == 0)
        return ParticleEmitterBase::RandomImage;
    if (std::strcmp(text, "Loop") == 0)
        return ParticleEmitterBase::Loop;
    return current;
}

void ReadImagePaths(XmlReader& reader, ParticleEmitterBase& emitter)
{
    int32_t count = 0;
    ForEachAttribute(reader, [&](const StringT<char>& name, const char* value) {
        if (NameIs(name, "count"))
            count = ParticleEffectReader::ParseCount(value);
    });
    ForEachChild(
        reader, [](XmlReader& child) { SkipElement(child); },
        [&](const StringT<char>& text) {
            if (count <= 0)
                return;
            Array<StringT<char>> pieces;
            SplitString(text, " ", pieces, true);
            for (const StringT<char>& piece : pieces)
                emitter.images.Add(piece);
        });
}

void ReadViewSetting(XmlReader& reader, ParticleEmitterBase& emitter)
{
    ForEachChild(reader, [&](XmlReader& setting) {
        ForEachAttribute(setting, [&](const StringT<char>& name, const char* value) {
            if (NameIs(name, "imageMode"))
                emitter.imageMode = ParseImageMode(value, emitter.imageMode);
            else if (name == "FPS")
                emitter.framesPerSecond = ParticleEffectReader::ParseFloat(value);
        });
        ForEachChild(setting, [&](XmlReader& child) {
            if (NameIs(child.GetName(), "imagePaths"))
                ReadImagePaths(child, emitter);
            else
                SkipElement(child);
        });
    });
}

void ReadColorKeys(XmlReader& reader, ParticleEmitterBase& emitter)
{
    ForEachChild(reader, [&](XmlReader& child) {
        // Every child adds a key, whatever its name; only "color" fills it.
        ParticleEmitterBase::ColorKey& key = emitter.colorKeys.Add(ParticleEmitterBase::ColorKey {});
        if (NameIs(child.GetName(), "color")) {
            ForEachAttribute(child, [&](const StringT<char>& name, const char* value) {
                if (NameIs(name, "t"))
                    key.t = ParticleEffectReader::ParseFloat(value);
                else if (NameIs(name, "color"))
                    key.SetColor(ParticleEffectReader::ParseColor(value));
            });
        }
        SkipElement(child);
    });
}

void ReadOpacityKeys(XmlReader& reader, ParticleEmitterBase& emitter)
{
    ForEachChild(reader, [&](XmlReader& child) {
        ParticleEmitterBase::OpacityKey& key = emitter.opacityKeys.Add(ParticleEmitterBase::OpacityKey {});
        if (NameIs(child.GetName(), "opacity")) {
            ForEachAttribute(child, [&](const StringT<char>& name, const char* value) {
                if (NameIs(name, "t"))
                    key.t = ParticleEffectReader::ParseFloat(value);
                else if (NameIs(name, "opacity"))
                    key.opacity = ParticleEffectReader::ParseFloat(value);
            });
        }
        SkipElement(child);
    });
}

void ReadEmitter(XmlReader& reader, ParticleEmitterBase& emitter, ParticleEmitter* particle)
{
    ReadEmitterAttributes(reader, emitter, particle);
    ForEachChild(reader, [&](XmlReader& child) {
        const StringT<char>& name = child.GetName();
        if (NameIs(name, "view-setting"))
            ReadViewSetting(child, emitter);
        else if (NameIs(name, "colors"))
            ReadColorKeys(child, emitter);
        else if (NameIs(name, "opacities"))
            ReadOpacityKeys(child, emitter);
        else
            SkipElement(child);
    });
}

void ReadEmitters(XmlReader& reader, ParticleEffect& effect)
{
    ForEachChild(reader, [&](XmlReader& child) {
        const StringT<char>& name = child.GetName();
        if (NameIs(name, "emitter_v2")) {
            auto emitter = std::make_unique<ParticleEmitter>();
            ParticleEmitter& description = *emitter;
            effect.AddEmitter(std::move(emitter));
            ReadEmitter(child, description, &description);
        } else if (NameIs(name, "trailEmitter")) {
            auto emitter = std::make_unique<TrailEmitter>();
            TrailEmitter& description = *emitter;
            effect.AddEmitter(std::move(emitter));
            ReadEmitter(child, description, nullptr);
        } else {
            SkipElement(child);
        }
    });
}

void ReadEffect(XmlReader& reader, const StringT<char>& file)
{
    auto created = std::make_unique<ParticleEffect>();
    created->SetFile(file);
    // Registered before its emitters are read: a syntax error further on
    // leaves it in the registry with the emitters read so far.
    ParticleEffect* effect = ParticleEffect::Register(std::move(created));
    ForEachAttribute(reader, [&](const StringT<char>& name, const char* value) {
        if (name == "name")
            effect->SetName(value);
    });
    ForEachChild(reader, [&](XmlReader& child) {
        if (NameIs(child.GetName(), "emitters"))
            ReadEmitters(child, *effect);
        else
            SkipElement(child);
    });
}

}

void ParticleEffectReader::Read(XmlReader& reader, const StringT<char>& file)
{
    while (reader.Read()) {
        if (reader.GetNodeType() != XmlNodeType::Element)
            continue;
        if (!NameIs(reader.GetName(), "particleEffects")) {
            SkipElement(reader);
            continue;
        }
        ForEachChild(reader, [&](XmlReader& child) {
            if (NameIs(child.GetName(), "effect"))
                ReadEffect(child, file);
            else
                SkipElement(child);
        });
    }
}

float ParticleEffectReader::ParseFloat(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text, &end);
    if (end == text || errno == ERANGE || !std::isfinite(value))
        return 0.0f;
    return value;
}

bool ParticleEffectReader::ParseBool(const char* text)
{
    return StrICmp(text, "true") == 0;
}

PointF ParticleEffectReader::ParsePoint(const char* text)
{
    float values[2] = { 0.0f, 0.0f };
    const char* position = text;
    for (float& value : values) {
        char* end = nullptr;
        const float parsed = std::strtof(position, &end);
        if (end == position)
            break;
        value = parsed;
        position = end;
    }
    return { values[0], values[1] };
}

Color ParticleEffectReader::ParseColor(const char* text)
{
    long values[4] = { 255, 255, 255, 255 };
    const char* position = text;
    for (long& value : values) {
        char* end = nullptr;
        const long parsed = std::strtol(position, &end, 0);
        if (end == position)
            break;
        value = parsed;
        position = end;
    }
    auto channel = [](long value) { return static_cast<int32_t>(value < 0 ? 0 : (value > 255 ? 255 : value)); };
    return { channel(values[0]), channel(values[1]), channel(values[2]), channel(values[3]) };
}

int32_t ParticleEffectReader::ParseCount(const char* text)
{
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (value < INT_MAX)
            value = value * 10 + (*p - '0');
    }
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int32_t>(negative ? -value : value);
}

}
