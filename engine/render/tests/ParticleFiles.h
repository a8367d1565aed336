#pragma once

#include "engine/core/MainThread.h"
#include "engine/render/ParticleEffect.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceState.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/Texture.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kest::Testing {

// Particle files and images as the game ships them: XML written by hand and
// checked with xmllint, pictures drawn by ImageMagick, all served from a
// folder through the current resource manager. The registry is emptied when
// the object goes.
class ParticleFiles {
public:
    ParticleFiles()
    {
        SetMainThread();
        RunCommand("mkdir -p '" + (m_dir / "Data") + "'");
        LogRecorder quiet;
        m_manager = std::make_unique<ResourceManager>(nullptr);
        // Without a kept listing, and indexed again after each new file: the
        // tests write their files after mounting.
        m_manager->MountDirectory((m_dir / "Data").c_str(), 1.0f, 0);
        m_previous = ResourceManager::Current();
        ResourceManager::SetCurrent(m_manager.get());
    }

    ~ParticleFiles()
    {
        ParticleEffect::UnloadAll();
        ResourceManager::SetCurrent(m_previous);
    }

    ParticleFiles(const ParticleFiles&) = delete;
    ParticleFiles& operator=(const ParticleFiles&) = delete;

    // Writes the document below the served folder; true when xmllint finds it well formed.
    bool Write(const std::string& relative, const std::string& xml)
    {
        const std::string path = m_dir.WriteFile("Data/" + relative, xml);
        m_manager->Reindex();
        return RunCommand("xmllint --noout '" + path + "' 2>/dev/null") == 0;
    }

    // Writes a well-formed document and loads it into the registry.
    void Load(const std::string& relative, const std::string& xml)
    {
        EXPECT_TRUE(Write(relative, xml)) << relative << " is not well formed";
        ParticleEffect::LoadFile(relative.c_str());
    }

    // An image file drawn by ImageMagick from the arguments ("-size 32x16 xc:red").
    void Image(const std::string& relative, const std::string& arguments)
    {
        const std::string path = m_dir / ("Data/" + relative);
        RunCommand("mkdir -p \"$(dirname '" + path + "')\"");
        EXPECT_EQ(RunCommand("convert " + arguments + " PNG32:'" + path + "'"), 0) << arguments;
        m_manager->Reindex();
    }

    // The bitmap the resource manager holds for the name in the group, given a
    // loaded texture of the same name, so that a canvas draws it.
    Bitmap* Drawable(const std::string& name, const char* group = "PARTICLES")
    {
        Bitmap* bitmap = m_manager->GetTexture(name.c_str(), group, true, 0);
        if (!bitmap)
            return nullptr;
        auto texture = std::make_shared<Texture>(StringT<char>(name.c_str()));
        texture->SetState(ResourceState::Loaded);
        std::shared_ptr<SubTexture> subTexture = SubTexture::Create();
        subTexture->SetTexture(texture, { 0, 0, bitmap->GetWidth(), bitmap->GetHeight() }, false);
        bitmap->SetSubTexture(std::move(subTexture));
        m_textures.push_back(std::move(texture));
        return bitmap;
    }

    ResourceManager& Manager() { return *m_manager; }
    const TempDir& Dir() const { return m_dir; }

private:
    TempDir m_dir;
    std::unique_ptr<ResourceManager> m_manager;
    ResourceManager* m_previous { nullptr };
    std::vector<std::shared_ptr<Texture>> m_textures;
};

}
