#pragma once

// MDL and ANIM files written by the Python script of tests/data from JSON
// descriptions of their chunks, mounted as the process's root together with
// the typed loaders for models and skeletal animations.

#include "AssetFolder.h"

#include "engine/core/MainThread.h"
#include "engine/resources/ModelLoader.h"
#include "engine/resources/Model.h"
#include "engine/resources/SkeletalAnimation.h"
#include "engine/resources/T3ResourceManager.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace Kest::Testing {

class SkeletalFiles {
public:
    // description: a JSON object from file names to chunk records (see the script).
    void Write(const std::string& description)
    {
        m_folder.Write("description.json", description);
        const std::string script = (TestDataDir() / "skeletal_files.py").string();
        ASSERT_EQ(RunCommand("python3 '" + script + "' '" + m_folder.PathOf("description.json") + "' '"
                             + m_folder.PathOf("") + "'"),
                  0);
    }
    void WriteBytes(const std::string& name, const std::string& bytes) { m_folder.Write(name, bytes); }
    std::string Read(const std::string& name) const { return m_folder.Read(name); }
    void Mount() { m_folder.Mount(); }
    void Remount() { m_folder.Remount(); }

private:
    AssetFolder m_folder;
};

// The game's typed manager with the two loaders, emptied after each test.
class SkeletalResourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMainThread();
        T3ResourceManager::Instance().RegisterLoader(Model::StaticMetainfo(), std::make_unique<ModelLoader>());
        T3ResourceManager::Instance().RegisterLoader(SkeletalAnimation::StaticMetainfo(),
                                                     std::make_unique<SkeletalAnimationLoader>());
    }
    void TearDown() override
    {
        T3ResourceManager::Instance().ForgetAll();
        T3ResourceManager::Instance().ClearMissingCache();
    }

    SkeletalFiles m_files;
};

}
