#include "engine/resources/ModelLoader.h"

#include "engine/io/RootFileSystem.h"
#include "engine/resources/MdlFormatLoader.h"
#include "engine/resources/Model.h"
#include "engine/resources/ResourceLoadingTask.h"
#include "engine/resources/SkeletalAnimation.h"
#include "engine/resources/SkeletalAnimationReader.h"

namespace Kest {

namespace {

bool FileExists(const StringT<char>& path)
{
    RootFileSystem* root = RootFileSystem::GetInstance();
    return root && root->Exists(path);
}

// Present files resolve; listed ones resolve and are named for download.
bool ResolveFile(const StringT<char>& path, std::vector<StringT<char>>& missingFiles)
{
    RootFileSystem* root = RootFileSystem::GetInstance();
    const FileStatus status = root ? root->GetFileStatus(path) : FileStatus::Missing;
    if (status == FileStatus::NeedsDownload)
        missingFiles.push_back(path);
    return status != FileStatus::Missing;
}

bool EndsWith(const StringT<char>& text, const char* suffix)
{
    const size_t length = std::char_traits<char>::length(suffix);
    const size_t size = static_cast<size_t>(text.size());
    return size >= length && std::char_traits<char>::compare(text.c_str() + size - length, suffix, length) == 0;
}

class ModelLoadingTask : public ResourceLoadingTask {
public:
    explicit ModelLoadingTask(std::shared_ptr<Model> model)
        : ResourceLoadingTask(model)
        , m_model(std::move(model))
    {
    }

    bool ResolveFiles(std::vector<StringT<char>>& missingFiles) override
    {
        if (!ResolveFile(m_model->GetModelFileName(), missingFiles)) {
            m_model->SetError("Unable to resolve model file name.");
            return false;
        }
        if (!m_model->GetAnimationFileName().empty() && !ResolveFile(m_model->GetAnimationFileName(), missingFiles)) {
            m_model->SetError("Unable to resolve anim file name.");
            return false;
        }
        if (!EndsWith(m_model->GetModelFileName(), ".mdl")) {
            m_model->SetError("Unknown model file format.");
            return false;
        }
        m_format = std::make_unique<MdlFormatLoader>(m_model);
        return true;
    }

    bool Load(std::vector<ResourceRequest>&) override
    {
        if (!m_format)
            return false;
        if (!m_format->Load(m_model->GetModelFileName(), m_model->GetAnimationFileName())) {
            m_model->SetError(m_format->GetLastError());
            return false;
        }
        return true;
    }

    bool Finish(const std::vector<T3ResourcePtr>&) override
    {
        if (!m_format || !m_format->Upload()) {
            if (m_format)
                m_model->SetError(m_format->GetLastError());
            return false;
        }
        return true;
    }

private:
    std::shared_ptr<Model> m_model;
    std::unique_ptr<ModelFormatLoader> m_format;
};

class SkeletalAnimationLoadingTask : public ResourceLoadingTask {
public:
    explicit SkeletalAnimationLoadingTask(std::shared_ptr<SkeletalAnimation> animation)
        : ResourceLoadingTask(animation)
        , m_animation(animation)
        , m_reader(std::move(animation))
    {
    }

    bool ResolveFiles(std::vector<StringT<char>>& missingFiles) override
    {
        if (!ResolveFile(m_animation->GetFileName(), missingFiles)) {
            m_animation->SetError("Unable to resolve skeletal animation file name.");
            return false;
        }
        return true;
    }

    bool Load(std::vector<ResourceRequest>&) override
    {
        StringT<char> error;
        if (!m_reader.Read(m_animation->GetFileName(), error)) {
            m_animation->SetError(error);
            return false;
        }
        return true;
    }

private:
    std::shared_ptr<SkeletalAnimation> m_animation;
    SkeletalAnimationReader m_reader;
};

}

ModelLoader::~ModelLoader() = default;

T3ResourcePtr ModelLoader::CreateResource(const Metainfo* type, const StringT<char>& name, StringT<char>& error)
{
    if (type != Model::StaticMetainfo())
        return nullptr;
    const StringT<char> fileName = name + ".mdl";
    if (!FileExists(fileName)) {
        error = "Unable to resolve model file name.";
        return nullptr;
    }
    StringT<char> companion = name + ".anim.json";
    if (!FileExists(companion))
        companion = StringT<char>();
    auto model = std::make_shared<Model>();
    model->SetName(name);
    model->SetModelFileName(fileName);
    model->SetAnimationFileName(companion);
    return model;
}

std::unique_ptr<ResourceLoadingTask> ModelLoader::CreateLoadingTask(const T3ResourcePtr& resource)
{
    auto model = std::dynamic_pointer_cast<Model>(resource);
    if (!model)
        return nullptr;
    return std::make_unique<ModelLoadingTask>(std::move(model));
}

SkeletalAnimationLoader::~SkeletalAnimationLoader() = default;

T3ResourcePtr SkeletalAnimationLoader::CreateResource(const Metainfo* type, const StringT<char>& name,
                                                      StringT<char>& error)
{
    if (type != SkeletalAnimation::StaticMetainfo())
        return nullptr;
    const StringT<char> fileName = name + ".anim";
    if (!FileExists(fileName)) {
        error = "Unable to resolve animation file name.";
        return nullptr;
    }
    auto animation = std::make_shared<SkeletalAnimation>();
    animation->SetName(name);
    animation->SetFileName(fileName);
    return animation;
}

std::unique_ptr<ResourceLoadingTask> SkeletalAnimationLoader::CreateLoadingTask(const T3ResourcePtr& resource)
{
    auto animation = std::dynamic_pointer_cast<SkeletalAnimation>(resource);
    if (!animation)
        return nullptr;
    return std::make_unique<SkeletalAnimationLoadingTask>(std::move(animation));
}

}
