#include "platform/linux/LocalSettings.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace Kest {

namespace {

std::mutex g_folderMutex;
std::string g_folderOverride;

}

std::string GetLocalFolder()
{
    {
        std::lock_guard<std::mutex> lock(g_folderMutex);
        if (!g_folderOverride.empty())
            return g_folderOverride;
    }
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome)
        return std::string(dataHome) + "/TheVesker";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/TheVesker";
}

void SetLocalFolderOverride(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_folderMutex);
    g_folderOverride = folder;
}

LocalSettings& LocalSettings::Values()
{
    static LocalSettings values("settings.json");
    return values;
}

LocalSettings::LocalSettings(std::string fileName)
    : m_fileName(std::move(fileName))
{
}

std::string LocalSettings::GetFilePath() const
{
    return GetLocalFolder() + "/" + m_fileName;
}

void LocalSettings::EnsureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_values = Json::Value::MakeObject();
    std::ifstream file(GetFilePath(), std::ios::binary);
    if (!file)
        return;
    std::stringstream text;
    text << file.rdbuf();
    Json::Value parsed = Json::Value::Parse(StringT<char>(text.str().c_str(), static_cast<int32_t>(text.str().size())));
    if (parsed.IsObject())
        m_values = std::move(parsed);
    else
        Log("[LocalSettings]: Can't read '%s', starting empty.\n", m_fileName.c_str());
}

Json::Value LocalSettings::Lookup(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    EnsureLoaded();
    return m_values.Find(StringT<char>(name.c_str()));
}

bool LocalSettings::HasKey(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    EnsureLoaded();
    return m_values.Has(StringT<char>(name.c_str()));
}

bool LocalSettings::Insert(const std::string& name, const Json::Value& value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    EnsureLoaded();
    m_values[StringT<char>(name.c_str())] = value;
    return Save();
}

bool LocalSettings::Remove(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    EnsureLoaded();
    if (!m_values.Has(StringT<char>(name.c_str())))
        return false;
    Json::Value kept = Json::Value::MakeObject();
    if (const auto* members = m_values.GetMembers()) {
        for (const auto& [key, member] : *members) {
            if (key != StringT<char>(name.c_str()))
                kept.SetMember(key, member);
        }
    }
    m_values = std::move(kept);
    return Save();
}

void LocalSettings::Reload()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loaded = false;
}

bool LocalSettings::Save()
{
    std::error_code error;
    const std::string path = GetFilePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        const StringT<char> text = m_values.ToString(true);
        file.write(text.c_str(), text.Size());
        if (!file.good()) {
            file.close();
            std::filesystem::remove(temporary, error);
            Log("[LocalSettings]: Can't write '%s'.\n", m_fileName.c_str());
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        Log("[LocalSettings]: Can't write '%s'.\n", m_fileName.c_str());
        return false;
    }
    return true;
}

}
