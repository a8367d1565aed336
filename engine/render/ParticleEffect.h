#pragma once

#include "engine/core/Array.h"
#include "engine/text/StringT.h"

#include <memory>
#include <vector>

namespace Kest {

class IParticleEmitter;

// A named visual effect: the ordered emitter descriptions read from a particle
// file. Effects are loaded once into one global registry, which keeps them for
// the program's life, and shared by every drawable that plays them.
class ParticleEffect {
public:
    ParticleEffect() = default;
    // Deletes its emitter descriptions.
    virtual ~ParticleEffect();
    ParticleEffect(const ParticleEffect&) = delete;
    ParticleEffect& operator=(const ParticleEffect&) = delete;

    // Reads a particle file found through the resource manager and appends
    // each of its effects to the registry, in document order, as soon as its
    // element starts. An unreadable file loads nothing; a syntax error keeps
    // what was registered before it.
    static void LoadFile(const StringT<char>& file);
    // The first effect of that exact name, or null.
    static ParticleEffect* Find(const StringT<char>& name);
    // The first effect loaded from the file F or from "fx/" + F + ".xml".
    static ParticleEffect* FindByFile(const StringT<char>& file);
    static ParticleEffect* FindInFile(const StringT<char>& file, const StringT<char>& name);
    // Loads the images of every effect of that name into the resource group.
    static void ForEachEmitter(const StringT<char>& name, const StringT<char>& group);
    // Deletes every effect; drawables built on them must not be used afterwards.
    static void UnloadAll();
    static const Array<ParticleEffect*>& GetRegistry();
    // Takes the effect into the registry, at its end.
    static ParticleEffect* Register(std::unique_ptr<ParticleEffect> effect);

    void LoadTextures(const StringT<char>& group);

    const StringT<char>& GetFile() const { return m_file; }
    const StringT<char>& GetName() const { return m_name; }
    const std::vector<std::unique_ptr<IParticleEmitter>>& GetEmitters() const { return m_emitters; }

    void SetFile(const StringT<char>& file) { m_file = file; }
    void SetName(const StringT<char>& name) { m_name = name; }
    void AddEmitter(std::unique_ptr<IParticleEmitter> emitter);

private:
    bool IsFromFile(const StringT<char>& file) const;

    StringT<char> m_file;
    StringT<char> m_name;
    std::vector<std::unique_ptr<IParticleEmitter>> m_emitters;
};

}
