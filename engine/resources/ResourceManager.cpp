#include "engine/resources/ResourceManager.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/graphics/ImageData.h"
#include "engine/io/DirectoryFileSystem.h"
#include "engine/io/File.h"
#include "engine/io/PlatformUtils.h"
#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/io/ZipArchive.h"
#include "engine/io/ZipArchiveFileSystem.h"
#include "engine/resources/Animation.h"
#include "engine/resources/Bitmap.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/resources/ImageIndex.h"
#include "engine/text/NameHash.h"
#include "engine/resources/ResourceBase.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/resources/Texture.h"
#include "engine/graphics/TextureImage.h"
#include "engine/core/MainThread.h"
#include "engine/resources/Music.h"
#include "engine/resources/Sound.h"
#include "engine/resources/ResourceManagerHost.h"

#include <atomic>

namespace Kest {

namespace {

// Loader threads ask for the application's manager too.
std::atomic<ResourceManager*> g_current { nullptr };

// Milliseconds between two collection passes.
constexpr uint32_t CollectionInterval = 1000;

// Suffixes tried by the header probe, after the name itself.
const char* const ProbeSuffixes[] = { ".png", ".jpg", ".webp", ".tga" };

using Decoder = bool (ImageData::*)(Stream&, StringT<char>*);

struct ImageCandidate {
    const char* suffix;
    Decoder decoder;
};

// The order in which a name without extension finds its file.
const ImageCandidate ImageCandidates[] = {
    { ".png", &ImageData::ReadPng },
    { ".jpg", &ImageData::ReadJpeg },
    { ".jpeg", &ImageData::ReadJpeg },
    { ".webp", &ImageData::ReadWebp },
    { ".tga", &ImageData::ReadTga },
};

// The decoders offered a file whose name carries its own extension.
const Decoder AnyImageDecoders[] = { &ImageData::ReadPng, &ImageData::ReadJpeg, &ImageData::ReadWebp,
                                     &ImageData::ReadTga };

const char* const CompressedExtensions[] = { ".ktx", ".dds" };

// Only the tail of a name can hold its extension; a separator ends the search
// so a dotted folder does not count.
bool HasExtension(const StringT<char>& name)
{
    const int32_t length = name.size();
    for (int32_t i = length - 1; i >= 0 && i >= length - 9; --i) {
        const char c = name[i];
        if (c == '/' || c == '\\')
            return false;
        if (c == '.')
            return true;
    }
    return false;
}

bool SameText(const StringT<char>& a, const StringT<char>& b)
{
    return a.size() == b.size() && a == b;
}

}

size_t ResourceManager::NameHash::operator()(const StringT<char>& name) const
{
    return HashName(name);
}

ResourceManager::ResourceManager(ResourceManagerHost* host)
    : m_host(host)
{
    // Tests and tools may have set up the process root before the
    // application; the manager then serves from that one.
    RootFileSystem* root = EnsureRoot();
    if (root != m_listenedRoot) {
        m_listenedRoot = root;
        root->AddListener(this);
    }
}

ResourceManager::~ResourceManager()
{
    ResourceManager* self = this;
    g_current.compare_exchange_strong(self, nullptr);
    DeleteAllResources();
    ClearImageIndexes();
    // A borrowed root may be gone already; only the current one is told.
    if (m_listenedRoot && (m_listenedRoot == m_ownedRoot.get() || m_listenedRoot == RootFileSystem::GetInstance()))
        m_listenedRoot->RemoveListener(this);
    ClearImageIndexes();
    bool hadMounts = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mountLock);
        hadMounts = !m_mounts.empty();
    }
    // A borrowed root is left alone unless it still serves file systems this
    // manager is about to delete.
    RootFileSystem* current = RootFileSystem::GetInstance();
    if (m_ownedRoot)
        m_ownedRoot->UnmountAll();
    if (hadMounts && current && current != m_ownedRoot.get())
        current->UnmountAll();
    {
        std::lock_guard<std::recursive_mutex> lock(m_mountLock);
        m_mounts.clear();
    }
    if (m_ownedRoot) {
        m_ownedRoot->UnmountAllQuietly();
        m_ownedRoot.reset();
    }
}

ResourceManager* ResourceManager::Current()
{
    return g_current.load();
}

void ResourceManager::SetCurrent(ResourceManager* manager)
{
    g_current.store(manager);
}

void ResourceManager::Update()
{
    CollectUnused();
}

// ---- Resources ---------------------------------------------------------------

bool ResourceManager::IsRefused(const StringT<char>& name) const
{
    return name.IsEmpty() || (m_host && m_host->IsExitRequested());
}

void ResourceManager::ResourceCreated(ResourceBase* resource)
{
    if (m_host)
        m_host->OnResourceCreated(resource);
}

uint32_t ResourceManager::GetRunningTime() const
{
    if (m_host)
        return m_host->GetElapsedMilliseconds();
    return static_cast<uint32_t>(GetMonotonicMs());
}

void ResourceManager::RunOnMainThread(std::function<void()> task)
{
    if (m_host) {
        m_host->RunOnMainThread(std::move(task), true);
        return;
    }
    // Without a host there is no queue; the caller is the main thread.
    task();
}

ResourceBase* ResourceManager::FindResource(const StringT<char>& name, const StringT<char>& group,
                                            const Metainfo* type, bool exactType)
{
    if (name.IsEmpty())
        return nullptr;
    if (!type)
        type = ResourceBase::StaticMetainfo();
    std::lock_guard<std::recursive_mutex> lock(m_cacheLock);
    auto found = m_cache.find(name);
    if (found == m_cache.end())
        return nullptr;
    for (ResourceBase* resource : found->second) {
        if (!SameText(resource->GetName(), name) || !SameText(resource->GetGroup(), group))
            continue;
        const bool typeMatches = exactType ? resource->GetMetainfo() == type : resource->IsKindOf(type);
        if (typeMatches)
            return resource;
    }
    return nullptr;
}

void ResourceManager::AddResource(ResourceBase* resource, const StringT<char>& group)
{
    if (!resource)
        return;
    resource->SetGroup(group);
    resource->SetOwner(this);
    std::lock_guard<std::recursive_mutex> lock(m_cacheLock);
    m_cache[resource->GetName()].push_back(resource);
}

void ResourceManager::AddResource(ResourceBase* resource)
{
    AddResource(resource, StringT<char>());
}

void ResourceManager::DeleteResource(ResourceBase* resource)
{
    if (!resource)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_cacheLock);
    Trace("[ResMgr]: Deleting '%s'\n", resource->GetName().c_str());
    auto erase = [&](std::vector<ResourceBase*>& entries) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (*it == resource) {
                entries.erase(it);
                return true;
            }
        }
        return false;
    };
    auto found = m_cache.find(resource->GetName());
    bool erased = found != m_cache.end() && erase(found->second);
    if (erased && found->second.empty())
        m_cache.erase(found);
    if (!erased) {
        // The name may have changed since the resource was cached.
        for (auto it = m_cache.begin(); it != m_cache.end() && !erased; ++it) {
            erased = erase(it->second);
            if (erased && it->second.empty())
                m_cache.erase(it);
        }
    }
    if (erased)
        delete resource;
}

void ResourceManager::DeleteGroup(const StringT<char>& group)
{
    std::vector<ResourceBase*> doomed;
    std::lock_guard<std::recursive_mutex> lock(m_cacheLock);
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        std::vector<ResourceBase*>& entries = it->second;
        for (auto entry = entries.begin(); entry != entries.end();) {
            if (SameText((*entry)->GetGroup(), group)) {
                doomed.push_back(*entry);
                entry = entries.erase(entry);
            } else {
                ++entry;
            }
        }
        it = entries.empty() ? m_cache.erase(it) : std::next(it);
    }
    for (ResourceBase* resource : doomed)
        delete resource;
    Trace("[ResMgr]: Deleted group '%s' of %i resources.\n", group.c_str(), static_cast<int>(doomed.size()));
}

void ResourceManager::DeleteAllResources()
{
    std::lock_guard<std::recursive_mutex> lock(m_cacheLock);
    for (auto& entry : m_cache) {
        for (ResourceBase* resource : entry.second)
            delete resource;
    }
    m_cache.clear();
}

int32_t ResourceManager::GetCachedCount()
{
    std::lock_guard<std::recursive_mutex> lock(m_cacheLock);
    int32_t count = 0;
    for (const auto& entry : m_cache)
        count += static_cast<int32_t>(entry.second.size());
    return count;
}

void ResourceManager::CollectUnused()
{
    const uint32_t now = GetRunningTime();
    if (!(m_nextCollectionTime < now))
        return;
    const uint32_t epoch = ResourceBase::GetCollectionEpoch();
    {
        std::lock_guard<std::recursive_mutex> lock(m_cacheLock);
        for (auto& entry : m_cache) {
            for (ResourceBase* resource : entry.second) {
                if (resource->GetLazy() == 1 && resource->GetLastUseEpoch() < epoch) {
                    resource->Unload();
                    resource->SetLastUseEpoch(ResourceBase::UnloadedEpoch);
                }
            }
        }
    }
    m_nextCollectionTime = now + CollectionInterval;
    ResourceBase::SetCollectionEpoch(epoch + 1);
}

void ResourceManager::UnloadLazyResources()
{
    std::lock_guard<std::recursive_mutex> lock(m_cacheLock);
    for (auto& entry : m_cache) {
        for (ResourceBase* resource : entry.second) {
            if (resource->GetLazy() != 0)
                resource->Unload();
        }
    }
}

Bitmap* ResourceManager::GetTexture(const StringT<char>& name, int32_t lazy)
{
    return GetTexture(name, StringT<char>(), false, lazy);
}

Bitmap* ResourceManager::GetTexture(const StringT<char>& name, const StringT<char>& group, bool quiet, int32_t lazy)
{
    if (IsRefused(name))
        return nullptr;
    if (ResourceBase* found = FindResource(name, group, Bitmap::StaticMetainfo(), true)) {
        ++m_loadedCount;
        return static_cast<Bitmap*>(found);
    }
    ImageInfo info;
    const bool probed = ProbeImage(name, info);
    Bitmap* bitmap = nullptr;
    if (lazy != 0) {
        if (!probed)
            return nullptr;
        bitmap = new Bitmap();
        bitmap->SetInfo(info);
    } else if (probed) {
        bitmap = new Bitmap();
        bitmap->SetInfo(info);
        if (group == LoadingScreenGroup && IsMainThread()) {
            bitmap->SetSubTexture(std::static_pointer_cast<SubTexture>(
                T3ResourceManager::Instance().GetResource(SubTexture::StaticMetainfo(), name)));
        } else {
            // The task reaches the bitmap only by id: it may be gone by then.
            const uint32_t id = bitmap->GetId();
            RunOnMainThread([name, id]() {
                T3ResourcePtr resource = T3ResourceManager::Instance().GetResourceAsync(
                    SubTexture::StaticMetainfo(), name, {}, {}, {});
                Bitmap::AttachSubTexture(id, std::static_pointer_cast<SubTexture>(resource));
            });
        }
    } else {
        bitmap = CreateCompressedBitmap(name, quiet);
        if (!bitmap)
            return nullptr;
    }
    bitmap->SetLazy(lazy);
    bitmap->SetName(name);
    bitmap->SetValid(true);
    if (group == UngroupedName)
        bitmap->SetOwner(this);
    else
        AddResource(bitmap, group);
    ResourceCreated(bitmap);
    ++m_loadedCount;
    return bitmap;
}

Bitmap* ResourceManager::CreateCompressedBitmap(const StringT<char>& name, bool quiet)
{
    StringT<char> texturePath;
    StringT<char> alphaPath;
    if (!ResolveCompressedTexture(name, texturePath, alphaPath)) {
        // Written even when quiet: an immediate image that exists nowhere is a fault.
        Log("[ResMgr]: error: '%s': Image file not found.\n", name.c_str());
        return nullptr;
    }
    auto loadImage = [&](const StringT<char>& path, std::shared_ptr<TextureImage>& out) {
        out = std::make_shared<TextureImage>();
        StringT<char> error;
        std::unique_ptr<Stream> stream = OpenFile(path);
        if (stream && out->Read(*stream, &error))
            return true;
        if (!quiet)
            Log("error: Failed loading texture image: %s.\n", error.c_str());
        return false;
    };
    std::shared_ptr<TextureImage> color;
    std::shared_ptr<TextureImage> alpha;
    if (!loadImage(texturePath, color))
        return nullptr;
    if (!alphaPath.IsEmpty() && !loadImage(alphaPath, alpha))
        return nullptr;
    auto* bitmap = new Bitmap();
    bitmap->SetValid(true);
    bitmap->SetName(name);
    const uint32_t id = bitmap->GetId();
    RunOnMainThread([name, id, color, alpha]() {
        auto texture = std::make_shared<Texture>(name);
        texture->SetName(name);
        const TextureImage noAlpha;
        if (!texture->CreateFromTextureImages(*color, alpha ? *alpha : noAlpha))
            return;
        texture->SetState(ResourceState::Loaded);
        std::shared_ptr<SubTexture> subTexture = SubTexture::Create();
        subTexture->SetTexture(texture, texture->GetContentRect(), true);
        Bitmap::AttachSubTexture(id, std::move(subTexture));
    });
    return bitmap;
}

Animation* ResourceManager::GetAnimation(const StringT<char>& name, const StringT<char>& group, int32_t lazy)
{
    if (IsRefused(name))
        return nullptr;
    if (ResourceBase* found = FindResource(name, group, Animation::StaticMetainfo(), false)) {
        ++m_loadedCount;
        return static_cast<Animation*>(found);
    }
    auto* animation = new Animation();
    animation->SetName(name);
    animation->SetLazy(lazy);
    AddResource(animation, group);
    animation->Load();
    if (lazy == 0)
        animation->Prefetch();
    ResourceCreated(animation);
    Trace("[ResMgr]: Loaded animation '%s'.\n", name.c_str());
    ++m_loadedCount;
    return animation;
}

Sound* ResourceManager::GetSound(const StringT<char>& name, int32_t simultaneousPlaybacks, float volume, int32_t lazy)
{
    if (IsRefused(name))
        return nullptr;
    if (ResourceBase* found = FindResource(name, StringT<char>(), Sound::StaticMetainfo(), false)) {
        auto* sound = static_cast<Sound*>(found);
        if (simultaneousPlaybacks > sound->GetInstanceLimit())
            sound->SetInstanceLimit(simultaneousPlaybacks);
        ++m_loadedCount;
        return sound;
    }
    auto* sound = new Sound(name, simultaneousPlaybacks, volume, lazy != 0);
    sound->SetName(name);
    sound->SetLazy(lazy);
    AddResource(sound);
    if (lazy == 0)
        sound->Prefetch();
    ResourceCreated(sound);
    ++m_loadedCount;
    return sound;
}

Music* ResourceManager::GetMusic(const StringT<char>& name)
{
    if (IsRefused(name))
        return nullptr;
    if (ResourceBase* found = FindResource(name, StringT<char>(), Music::StaticMetainfo(), false)) {
        ++m_loadedCount;
        return static_cast<Music*>(found);
    }
    auto* music = new Music(name);
    AddResource(music);
    ResourceCreated(music);
    ++m_loadedCount;
    return music;
}

// ---- Image files -------------------------------------------------------------

bool ResourceManager::ProbeImage(const StringT<char>& name, ImageInfo& info)
{
    auto probe = [&](const StringT<char>& path) {
        FileSystem* server = nullptr;
        RootFileSystem* root = GetRootFileSystem();
        if (!root || root->GetFileStatus(path, &server) == FileStatus::Missing)
            return false;
        {
            std::lock_guard<std::recursive_mutex> mountLock(m_mountLock);
            std::lock_guard<std::recursive_mutex> indexLock(m_indexLock);
            auto index = m_indexes.find(server);
            const ImageInfo* record = index == m_indexes.end() ? nullptr : index->second->Find(path);
            if (record) {
                for (const auto& mount : m_mounts) {
                    if (mount.second.fileSystem.get() == server) {
                        info = *record;
                        info.scale = mount.second.scale;
                        return true;
                    }
                }
            }
        }
        float scale = 1.0f;
        std::unique_ptr<Stream> stream = root->OpenFile(path, scale);
        if (!stream || !ReadImageInfo(*stream, &info))
            return false;
        info.scale = scale;
        return true;
    };
    if (probe(name))
        return true;
    for (const char* suffix : ProbeSuffixes) {
        if (probe(name + suffix))
            return true;
    }
    return false;
}

bool ResourceManager::LoadImage(const StringT<char>& name, ImageData& image, bool quiet)
{
    if (HasExtension(name)) {
        float scale = 1.0f;
        std::unique_ptr<Stream> stream = OpenFile(name, scale);
        if (!stream)
            return false;
        image.SetScale(scale);
        StringT<char> error;
        for (Decoder decoder : AnyImageDecoders) {
            stream->Seek(0);
            error.Clear();
            if ((image.*decoder)(*stream, &error)) {
                image.SetScale(scale);
                return true;
            }
        }
        Log("error %s: '%s': Unknown image extension.\n", error.c_str(), name.c_str());
        return false;
    }
    for (const ImageCandidate& candidate : ImageCandidates) {
        float scale = 1.0f;
        std::unique_ptr<Stream> stream = OpenFile(name + candidate.suffix, scale);
        if (!stream)
            continue;
        // The first file that opens decides: a damaged PNG does not fall back
        // to a JPEG of the same name.
        StringT<char> error;
        if (!(image.*candidate.decoder)(*stream, &error)) {
            Log("error %s: '%s': Unknown image extension.\n", error.c_str(), name.c_str());
            return false;
        }
        image.SetScale(scale);
        return true;
    }
    if (LoadComposite(name, image))
        return true;
    if (!quiet)
        Log("[ResMgr]: error: '%s': Image file not found.\n", name.c_str());
    return false;
}

bool ResourceManager::LoadComposite(const StringT<char>& name, ImageData& image)
{
    float scale = 1.0f;
    std::unique_ptr<Stream> maskStream = OpenFile(name + "_.png", scale);
    if (!maskStream)
        return false;
    ImageData mask;
    if (!mask.ReadPng(*maskStream, nullptr) || mask.GetFormat() != PixelFormat::A8)
        return false;
    const int32_t width = mask.GetWidth();
    const int32_t height = mask.GetHeight();
    const int32_t count = width * height;
    std::unique_ptr<Stream> colourStream = OpenFile(name + "^.jpg");
    if (colourStream) {
        ImageData colour;
        if (!colour.ReadJpeg(*colourStream, nullptr) || colour.GetFormat() != PixelFormat::BGR888
            || colour.GetWidth() != width || colour.GetHeight() != height)
            return false;
        if (!image.Create(width, height, PixelFormat::ABGR8888))
            return false;
        const uint8_t* rgb = colour.GetPixels();
        const uint8_t* alpha = mask.GetPixels();
        uint8_t* out = image.GetPixels();
        for (int32_t i = 0; i < count; ++i) {
            out[i * 4 + 0] = rgb[i * 3 + 0];
            out[i * 4 + 1] = rgb[i * 3 + 1];
            out[i * 4 + 2] = rgb[i * 3 + 2];
            out[i * 4 + 3] = alpha[i];
        }
    } else {
        if (!image.Create(width, height, PixelFormat::ABGR8888))
            return false;
        const uint8_t* alpha = mask.GetPixels();
        uint8_t* out = image.GetPixels();
        for (int32_t i = 0; i < count; ++i) {
            out[i * 4 + 0] = 255;
            out[i * 4 + 1] = 255;
            out[i * 4 + 2] = 255;
            out[i * 4 + 3] = alpha[i];
        }
    }
    image.SetScale(scale);
    return true;
}

bool ResourceManager::ResolveCompressedTexture(const StringT<char>& name, StringT<char>& texturePath,
                                               StringT<char>& alphaPath)
{
    for (const char* extension : CompressedExtensions) {
        const StringT<char> path = name + extension;
        if (!FileExists(path))
            continue;
        texturePath = path;
        const StringT<char> alpha = name + "_alpha" + extension;
        if (FileExists(alpha))
            alphaPath = alpha;
        return true;
    }
    return false;
}

// ---- Asset space -------------------------------------------------------------

RootFileSystem* ResourceManager::GetRootFileSystem() const
{
    if (RootFileSystem* current = RootFileSystem::GetInstance())
        return current;
    return m_ownedRoot.get();
}

RootFileSystem* ResourceManager::EnsureRoot()
{
    if (RootFileSystem* root = GetRootFileSystem())
        return root;
    m_ownedRoot = std::make_unique<RootFileSystem>();
    m_listenedRoot = m_ownedRoot.get();
    m_listenedRoot->AddListener(this);
    return m_listenedRoot;
}

void ResourceManager::MountFileSystem(const MountKey& key, std::unique_ptr<FileSystem> fileSystem, float scale)
{
    FileSystem* raw = fileSystem.get();
    m_mounts[key] = { std::move(fileSystem), scale };
    // Indexes the files and tells the listeners, this manager among them,
    // which reads the images index while the mount lock is still held.
    EnsureRoot()->Mount(raw, scale);
}

void ResourceManager::MountDirectory(const StringT<char>& path, const float& scale, int32_t mode)
{
    MountKey key { std::string(path.c_str(), path.size()), std::string() };
    std::lock_guard<std::recursive_mutex> lock(m_mountLock);
    if (m_mounts.count(key))
        return;
    MountFileSystem(key, std::make_unique<DirectoryFileSystem>(path, mode != 0), scale);
}

void ResourceManager::MountZip(const StringT<char>& archivePath, const StringT<char>& innerFolder, const float& scale)
{
    MountKey key { std::string(archivePath.c_str(), archivePath.size()),
                   std::string(innerFolder.c_str(), innerFolder.size()) };
    std::lock_guard<std::recursive_mutex> lock(m_mountLock);
    if (m_mounts.count(key))
        return;
    std::unique_ptr<File> file = File::OpenRead(archivePath);
    if (!file) {
        Log("[ResMgr]: error: Failed opening '%s' for reading.\n", archivePath.c_str());
        return;
    }
    StringT<char> error;
    std::unique_ptr<ZipArchive> archive = ZipArchive::Open(std::move(file), &error);
    if (!archive) {
        Log("[ResMgr]: error: Failed opening zip '%s': %s\n", archivePath.c_str(), error.c_str());
        return;
    }
    MountFileSystem(key, std::make_unique<ZipArchiveFileSystem>(std::move(archive), innerFolder), scale);
}

void ResourceManager::UnmountAll()
{
    ClearImageIndexes();
    if (RootFileSystem* root = GetRootFileSystem())
        root->UnmountAll();
    std::lock_guard<std::recursive_mutex> lock(m_mountLock);
    m_mounts.clear();
}

void ResourceManager::Reindex()
{
    if (RootFileSystem* root = GetRootFileSystem())
        root->Reindex();
}

void ResourceManager::ClearImageIndexes()
{
    std::lock_guard<std::recursive_mutex> lock(m_indexLock);
    m_indexes.clear();
}

int32_t ResourceManager::GetMountCount()
{
    std::lock_guard<std::recursive_mutex> lock(m_mountLock);
    return static_cast<int32_t>(m_mounts.size());
}

const ImageIndex* ResourceManager::FindImageIndex(const FileSystem* fileSystem)
{
    std::lock_guard<std::recursive_mutex> lock(m_indexLock);
    auto found = m_indexes.find(fileSystem);
    return found == m_indexes.end() ? nullptr : found->second.get();
}

void ResourceManager::OnFileSystemMounted(FileSystem* fileSystem)
{
    if (!fileSystem)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_indexLock);
    if (m_indexes.count(fileSystem))
        return;
    std::unique_ptr<Stream> stream = fileSystem->OpenFile(ImageIndexFileName);
    if (!stream)
        return;
    auto index = std::make_unique<ImageIndex>();
    if (!index->Load(*stream)) {
        Log("[ResMgr]: error: Failed loading image index file.");
        return;
    }
    StringT<char> path;
    if (!fileSystem->GetNativePath(ImageIndexFileName, &path))
        path = fileSystem->GetDescription() + "/" + ImageIndexFileName;
    Trace("[ResMgr]: Loaded images index file: %s\n", path.c_str());
    m_indexes[fileSystem] = std::move(index);
}

void ResourceManager::OnFileSystemUnmounted(FileSystem* fileSystem)
{
    std::lock_guard<std::recursive_mutex> lock(m_indexLock);
    m_indexes.erase(fileSystem);
}

std::unique_ptr<Stream> ResourceManager::OpenFile(const StringT<char>& path)
{
    float scale = 1.0f;
    return OpenFile(path, scale);
}

std::unique_ptr<Stream> ResourceManager::OpenFile(const StringT<char>& path, float& scale)
{
    RootFileSystem* root = GetRootFileSystem();
    return root ? root->OpenFile(path, scale) : nullptr;
}

bool ResourceManager::FileExists(const StringT<char>& path)
{
    RootFileSystem* root = GetRootFileSystem();
    return root && root->Exists(path);
}

void ResourceManager::ListFiles(const StringT<char>& prefix, const StringT<char>& suffix, Array<StringT<char>>& list)
{
    list.Clear();
    if (RootFileSystem* root = GetRootFileSystem())
        root->ListFiles(prefix, suffix, list);
}

void ResourceManager::ListFiles(const StringT<char>& prefix, Array<StringT<char>>& list)
{
    ListFiles(prefix, StringT<char>(), list);
}

}
