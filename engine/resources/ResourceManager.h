#pragma once

#include "engine/core/Array.h"
#include "engine/io/FileSystem.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Kest {

class Animation;
class Bitmap;
class ImageData;
class ImageIndex;
class Music;
class ResourceBase;
class ResourceManagerHost;
class RootFileSystem;
class Sound;
class Stream;
struct ImageInfo;
struct Metainfo;

// Caches the application's images, animations, sounds and music by name and
// group, owns them and deletes them by group, one by one or when it goes. It
// also owns the asset space: the folders and zip archives mounted on the root
// file system, and the images index each of them may carry.
//
// Lazy resources make their heavy data on first use; a collection pass, at
// most once a second, unloads it from lazy resources nobody touched since the
// previous pass.
//
// Locks: the cache lock guards the cache; the mount lock (with the index lock
// inside it) guards the mounts. The two families are never held together.
class ResourceManager : public FileSystemListener {
public:
    // An image asked with this group is not cached: the caller owns it.
    static constexpr const char* UngroupedName = "~";
    // Images of this group asked on the main thread get their texture at once.
    static constexpr const char* LoadingScreenGroup = "LOADING_SCREEN";
    static constexpr const char* ImageIndexFileName = "imageindex";

    // The host may be null. Uses the process's root file system when one
    // exists already, otherwise makes and owns one.
    explicit ResourceManager(ResourceManagerHost* host);
    ~ResourceManager() override;
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // The application's resource manager, or null while there is none. Any
    // thread may ask; a manager that is deleted stops being current.
    static ResourceManager* Current();
    static void SetCurrent(ResourceManager* manager);

    // The per-frame pass, on the main thread: the collection pass.
    virtual void Update();

    // ---- Resources ----
    // Every Get answers null for an empty name and once the host was asked
    // to exit. lazy 1: data on first use; 0: at once.
    Bitmap* GetTexture(const StringT<char>& name, const StringT<char>& group, bool quiet, int32_t lazy);
    Bitmap* GetTexture(const StringT<char>& name, int32_t lazy);
    Animation* GetAnimation(const StringT<char>& name, const StringT<char>& group, int32_t lazy);
    Sound* GetSound(const StringT<char>& name, int32_t simultaneousPlaybacks, float volume, int32_t lazy);
    Music* GetMusic(const StringT<char>& name);

    // The first cached resource of that name, group and type (null type: any).
    ResourceBase* FindResource(const StringT<char>& name, const StringT<char>& group, const Metainfo* type,
                               bool exactType);
    // Takes ownership; nothing checks for an existing entry.
    void AddResource(ResourceBase* resource, const StringT<char>& group);
    void AddResource(ResourceBase* resource);
    // Deletes a cached resource; one not in the cache is left alone.
    void DeleteResource(ResourceBase* resource);
    void DeleteGroup(const StringT<char>& group);

    // The collection pass; does nothing until a second has passed since the last.
    void CollectUnused();
    // Unloads every lazy resource now, whatever its epoch.
    void UnloadLazyResources();

    // How many Get calls returned a resource, found or new.
    int32_t GetLoadedCount() const { return m_loadedCount; }
    int32_t GetCachedCount();

    // ---- Image files ----
    // Decodes the image file of a name, trying the extensions in order (the
    // first file that opens decides), then the "_.png" mask with its "^.jpg"
    // colour. quiet suppresses the not-found line.
    bool LoadImage(const StringT<char>& name, ImageData& image, bool quiet);
    // Finds name + ".ktx" or ".dds" and its "_alpha" companion of the same
    // extension; the outputs stay untouched when neither exists.
    bool ResolveCompressedTexture(const StringT<char>& name, StringT<char>& texturePath, StringT<char>& alphaPath);
    // The header of the first of name, name + ".png", ".jpg", ".webp", ".tga"
    // that holds a recognised image, with the scale of its mount. The images
    // index of the serving file system answers without opening the file.
    bool ProbeImage(const StringT<char>& name, ImageInfo& info);

    // ---- Asset space ----
    // Each folder, and each (archive, inner folder) pair, is mounted once;
    // later mounts win for paths several of them hold.
    void MountDirectory(const StringT<char>& path, const float& scale, int32_t mode);
    void MountZip(const StringT<char>& archivePath, const StringT<char>& innerFolder, const float& scale);
    void UnmountAll();
    void Reindex();
    void ClearImageIndexes();
    int32_t GetMountCount();
    // The images index read from a mounted file system, or null.
    const ImageIndex* FindImageIndex(const FileSystem* fileSystem);

    // Null when no mounted file system serves the path. Logs nothing.
    std::unique_ptr<Stream> OpenFile(const StringT<char>& path);
    // The scale receives the serving mount's scale.
    std::unique_ptr<Stream> OpenFile(const StringT<char>& path, float& scale);
    bool FileExists(const StringT<char>& path);
    // Clears the list, then appends every indexed path starting with the
    // prefix and ending with the suffix (empty filters nothing).
    void ListFiles(const StringT<char>& prefix, const StringT<char>& suffix, Array<StringT<char>>& list);
    void ListFiles(const StringT<char>& prefix, Array<StringT<char>>& list);

    // The process's root file system (the one this manager made, unless tests
    // or tools set one up first); null when none exists.
    RootFileSystem* GetRootFileSystem() const;
    ResourceManagerHost* GetHost() const { return m_host; }

    void OnFileSystemMounted(FileSystem* fileSystem) override;
    void OnFileSystemUnmounted(FileSystem* fileSystem) override;

private:
    struct NameHash {
        size_t operator()(const StringT<char>& name) const;
    };
    struct MountEntry {
        std::unique_ptr<FileSystem> fileSystem;
        float scale { 1.0f };
    };
    using MountKey = std::pair<std::string, std::string>;

    bool IsRefused(const StringT<char>& name) const;
    void ResourceCreated(ResourceBase* resource);
    uint32_t GetRunningTime() const;
    // Runs the task on the main thread: now when called there, else queued.
    void RunOnMainThread(std::function<void()> task);
    void MountFileSystem(const MountKey& key, std::unique_ptr<FileSystem> fileSystem, float scale);
    bool LoadComposite(const StringT<char>& name, ImageData& image);
    Bitmap* CreateCompressedBitmap(const StringT<char>& name, bool quiet);
    void DeleteAllResources();
    RootFileSystem* EnsureRoot();

    ResourceManagerHost* m_host { nullptr };
    int32_t m_loadedCount { 0 };
    std::recursive_mutex m_cacheLock;
    // Entries of one name keep their insertion order; lookups take the first.
    std::unordered_map<StringT<char>, std::vector<ResourceBase*>, NameHash> m_cache;
    uint32_t m_nextCollectionTime { 0 };
    std::unique_ptr<RootFileSystem> m_ownedRoot;
    // The root this manager listens to; it may belong to someone else.
    RootFileSystem* m_listenedRoot { nullptr };
    std::recursive_mutex m_mountLock;
    std::map<MountKey, MountEntry> m_mounts;
    std::recursive_mutex m_indexLock;
    std::unordered_map<const FileSystem*, std::unique_ptr<ImageIndex>> m_indexes;
};

}
