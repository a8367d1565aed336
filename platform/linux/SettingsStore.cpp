#include "platform/linux/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/json/JsonValue.h"
#include "platform/linux/PlatformFolders.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kest {

namespace {

// Marks the typed form; a file without it is read as the flat map of names to
// texts and numbers that earlier versions wrote.
constexpr const char* FormatKey = "settingsFormat";
constexpr int32_t FormatVersion = 1;

// Each value is written as a one-member object whose name is its kind, so a
// reader in another process never has to guess a kind from a number.
constexpr const char* KindNames[] = { "Int32", "String", "DateTime", "Int32[]", "DateTime[]" };
static_assert(std::size(KindNames) == std::variant_size_v<SettingsStore::Value>);

using JsonValue = Json::Value;

StringT<char> Text(const std::string& text)
{
    return StringT<char>(text.data(), static_cast<int32_t>(text.size()));
}

std::string Text(const StringT<char>& text)
{
    return std::string(text.c_str(), static_cast<size_t>(text.Size()));
}

bool IsInt32(const JsonValue& value)
{
    return value.IsInt() && value.AsInt64() >= INT32_MIN && value.AsInt64() <= INT32_MAX;
}

JsonValue Encode(const SettingsStore::Value& value)
{
    JsonValue payload;
    switch (value.index()) {
    case 0:
        payload = JsonValue(std::get<int32_t>(value));
        break;
    case 1:
        payload = JsonValue(Text(std::get<std::string>(value)));
        break;
    case 2:
        payload = JsonValue(static_cast<long long>(std::get<UniversalTime>(value).ticks));
        break;
    case 3:
        payload = JsonValue::MakeArray();
        for (int32_t element : std::get<std::vector<int32_t>>(value))
            payload.Append(JsonValue(element));
        break;
    default:
        payload = JsonValue::MakeArray();
        for (UniversalTime element : std::get<std::vector<UniversalTime>>(value))
            payload.Append(JsonValue(static_cast<long long>(element.ticks)));
        break;
    }
    JsonValue encoded = JsonValue::MakeObject();
    encoded.SetMember(KindNames[value.index()], std::move(payload));
    return encoded;
}

// False for anything that is not one value of a known kind.
bool Decode(const JsonValue& encoded, SettingsStore::Value& out)
{
    const JsonValue::ObjectType* members = encoded.GetMembers();
    if (!members || members->size() != 1)
        return false;
    const auto& [kind, payload] = *members->begin();
    if (kind == KindNames[0] && IsInt32(payload)) {
        out = static_cast<int32_t>(payload.AsInt64());
        return true;
    }
    if (kind == KindNames[1] && payload.IsString()) {
        out = Text(payload.GetStringRef());
        return true;
    }
    if (kind == KindNames[2] && payload.IsInt()) {
        out = UniversalTime { payload.AsInt64() };
        return true;
    }
    const JsonValue::ArrayType* elements = payload.GetElements();
    if (!elements)
        return false;
    if (kind == KindNames[3]) {
        std::vector<int32_t> numbers;
        for (const JsonValue& element : *elements) {
            if (!IsInt32(element))
                return false;
            numbers.push_back(static_cast<int32_t>(element.AsInt64()));
        }
        out = std::move(numbers);
        return true;
    }
    if (kind == KindNames[4]) {
        std::vector<UniversalTime> times;
        for (const JsonValue& element : *elements) {
            if (!element.IsInt())
                return false;
            times.push_back({ element.AsInt64() });
        }
        out = std::move(times);
        return true;
    }
    return false;
}

JsonValue EncodeNode(const SettingsStore::Node& node)
{
    JsonValue values = JsonValue::MakeObject();
    for (const auto& [name, value] : node.values)
        values.SetMember(Text(name), Encode(value));
    JsonValue containers = JsonValue::MakeObject();
    for (const auto& [name, child] : node.containers)
        containers.SetMember(Text(name), EncodeNode(*child));
    JsonValue encoded = JsonValue::MakeObject();
    encoded.SetMember("values", std::move(values));
    encoded.SetMember("containers", std::move(containers));
    return encoded;
}

void DecodeNode(const JsonValue& encoded, SettingsStore::Node& node, int32_t& dropped)
{
    if (const JsonValue::ObjectType* values = encoded.Find("values").GetMembers()) {
        for (const auto& [name, value] : *values) {
            SettingsStore::Value decoded;
            if (Decode(value, decoded))
                node.values.emplace(Text(name), std::move(decoded));
            else
                ++dropped;
        }
    }
    if (const JsonValue::ObjectType* containers = encoded.Find("containers").GetMembers()) {
        for (const auto& [name, child] : *containers) {
            if (!child.IsObject()) {
                ++dropped;
                continue;
            }
            auto decoded = std::make_unique<SettingsStore::Node>();
            DecodeNode(child, *decoded, dropped);
            node.containers.emplace(Text(name), std::move(decoded));
        }
    }
}

// The flat form of earlier versions: texts and whole numbers keep their
// meaning; nothing else was ever stored there.
void DecodeFlat(const JsonValue& encoded, SettingsStore::Node& node, int32_t& dropped)
{
    for (const auto& [name, value] : *encoded.GetMembers()) {
        if (value.IsString())
            node.values.emplace(Text(name), Text(value.GetStringRef()));
        else if (IsInt32(value))
            node.values.emplace(Text(name), static_cast<int32_t>(value.AsInt64()));
        else
            ++dropped;
    }
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

bool ReadAll(int fd, std::string& text)
{
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        text.append(buffer, static_cast<size_t>(got));
    }
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// The writers' lock: an exclusive lock on the companion file, held while the
// file is read, changed and replaced. Locks of this kind also exclude each
// other inside one process when they come from different opens.
class WriterLock {
public:
    explicit WriterLock(const std::string& path)
    {
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0) {
            m_error = errno;
            return;
        }
        ::fchmod(m_fd, 0600);
        int result;
        do {
            result = ::flock(m_fd, LOCK_EX);
        } while (result != 0 && errno == EINTR);
        if (result != 0) {
            m_error = errno;
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~WriterLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    bool IsHeld() const { return m_fd >= 0; }
    int GetError() const { return m_error; }

private:
    int m_fd { -1 };
    int m_error { 0 };
};

}

bool SettingsStore::Stamp::operator==(const Stamp& other) const
{
    if (exists != other.exists)
        return false;
    return !exists
        || (device == other.device && inode == other.inode && size == other.size
            && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec);
}

SettingsStore::SettingsStore(std::string fileName)
    : m_fileName(std::move(fileName))
    , m_root(std::make_unique<Node>())
{
}

SettingsStore::~SettingsStore() = default;

std::string SettingsStore::GetFilePath() const
{
    return GetLocalFolder() + m_fileName;
}

SettingsStore::Node* SettingsStore::Find(Node& root, const Path& path)
{
    Node* node = &root;
    for (const std::string& name : path) {
        const auto found = node->containers.find(name);
        if (found == node->containers.end())
            return nullptr;
        node = found->second.get();
    }
    return node;
}

std::string SettingsStore::Serialize(const Node& root)
{
    JsonValue encoded = EncodeNode(root);
    encoded.SetMember(FormatKey, JsonValue(FormatVersion));
    return Text(encoded.ToString(true));
}

bool SettingsStore::Parse(const std::string& text, Node& root, int32_t& dropped)
{
    const JsonValue parsed = JsonValue::Parse(Text(text));
    if (!parsed.IsObject())
        return false;
    if (parsed.Has(FormatKey))
        DecodeNode(parsed, root, dropped);
    else
        DecodeFlat(parsed, root, dropped);
    return true;
}

void SettingsStore::EnsureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    LoadFromDisk();
}

void SettingsStore::LoadFromDisk()
{
    m_root = std::make_unique<Node>();
    m_stamp = Stamp {};
    const int fd = ::open(GetFilePath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            Log("[LocalSettings]: Can't read '%s' (%s), starting empty.\n", m_fileName.c_str(), std::strerror(errno));
        return;
    }
    struct stat info {};
    std::string text;
    const bool read = ::fstat(fd, &info) == 0 && ReadAll(fd, text);
    ::close(fd);
    if (read)
        m_stamp = { true, info.st_dev, info.st_ino, info.st_size, info.st_mtim };
    int32_t dropped = 0;
    if (!read || !Parse(text, *m_root, dropped)) {
        // Never the text itself: it may hold a token.
        Log("[LocalSettings]: Can't read '%s', starting empty.\n", m_fileName.c_str());
        m_root = std::make_unique<Node>();
        return;
    }
    if (dropped > 0)
        Log("[LocalSettings]: Left out %d entr%s of '%s' of no known kind.\n", dropped, dropped == 1 ? "y" : "ies",
            m_fileName.c_str());
}

SettingsStore::Stamp SettingsStore::ReadStamp() const
{
    struct stat info {};
    if (::stat(GetFilePath().c_str(), &info) != 0)
        return {};
    return { true, info.st_dev, info.st_ino, info.st_size, info.st_mtim };
}

bool SettingsStore::Change(const std::function<Effect(Node& root)>& change)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    EnsureLoaded();
    const WriterLock writers(GetFilePath() + ".lock");
    // Another writer may have replaced the file since it was read: its
    // changes are taken in first, so that this write keeps them.
    if (writers.IsHeld() && !(ReadStamp() == m_stamp))
        LoadFromDisk();
    const Effect effect = change(*m_root);
    if (effect == Effect::Missing)
        return false;
    if (effect == Effect::Same)
        return true;
    if (!writers.IsHeld()) {
        Log("[LocalSettings]: Can't write '%s' (%s).\n", m_fileName.c_str(), std::strerror(writers.GetError()));
        return false;
    }
    return Save();
}

void SettingsStore::Reload()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loaded = false;
    m_root = std::make_unique<Node>();
    m_stamp = Stamp {};
}

bool SettingsStore::Save()
{
    const std::string path = GetFilePath();
    // One temporary name is enough: writers take turns under the lock, and a
    // temporary file left by a writer that died is simply replaced.
    const std::string temporary = path + ".tmp";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool saved = fd >= 0;
    struct stat info {};
    if (saved) {
        // The umask may have taken away more than the group and the others' rights.
        saved = ::fchmod(fd, 0600) == 0 && WriteAll(fd, Serialize(*m_root)) && ::fsync(fd) == 0
            && ::fstat(fd, &info) == 0;
        saved = ::close(fd) == 0 && saved;
    }
    saved = saved && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!saved) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Log("[LocalSettings]: Can't write '%s' (%s).\n", m_fileName.c_str(), std::strerror(error));
        return false;
    }
    // The rename itself is an entry of the folder: flushing the folder makes
    // it survive a power cut.
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    m_stamp = { true, info.st_dev, info.st_ino, info.st_size, info.st_mtim };
    return true;
}

}
