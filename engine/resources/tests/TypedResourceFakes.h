#pragma once

// Resources, loaders and tasks whose behaviour each test scripts by name, and a
// journal of what the manager made them do.

#include "engine/resources/IResourceNameResolver.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/ResourceLoadingTask.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/T3ResourceBase.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Kest::Testing {

class TestResource : public T3ResourceBase {
    KEST_METAINFO(TestResource, T3ResourceBase)
public:
    void Unload() override
    {
        ++unloads;
        if (onUnload)
            onUnload();
        SetState(ResourceState::Unloaded);
    }
    int unloads { 0 };
    std::function<void()> onUnload;
};

class OtherResource : public T3ResourceBase {
    KEST_METAINFO(OtherResource, T3ResourceBase)
};

class TestSubTexture : public SubTexture {
    KEST_METAINFO(TestSubTexture, SubTexture)
public:
    void Unload() override
    {
        ++unloads;
        SetState(ResourceState::Unloaded);
    }
    int unloads { 0 };
};

// Ordered record of events, written from any thread.
class Journal {
public:
    void Add(const std::string& line)
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    }
    std::vector<std::string> Lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    int Count(const std::string& line) const
    {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (const auto& l : m_lines)
            n += l == line;
        return n;
    }
    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_lines.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// What the loader and the task do for one name. Scripts are set before the
// resource thread can read them.
struct Script {
    bool refuse { false };
    bool makeNoTask { false };
    bool resolveOk { true };
    bool loadedInResolve { false };
    std::vector<std::string> missingFiles;
    bool loadOk { true };
    std::vector<ResourceRequest> requests;
    bool finishOk { true };
    // Runs inside Load, on whichever thread loads.
    std::function<void()> duringLoad;
    std::function<void()> duringFinish;
};

inline std::string Name(const StringT<char>& text)
{
    return std::string(text.c_str(), static_cast<size_t>(text.size()));
}

class ScriptedTask : public ResourceLoadingTask {
public:
    ScriptedTask(T3ResourcePtr resource, const Script& script, Journal& journal)
        : ResourceLoadingTask(std::move(resource)), m_script(script), m_journal(journal)
    {
    }

    bool ResolveFiles(std::vector<StringT<char>>& missingFiles) override
    {
        const T3ResourcePtr resource = GetResource();
        if (!m_script.resolveOk) {
            resource->SetError("resolve failed");
            return false;
        }
        if (m_script.loadedInResolve)
            resource->SetState(ResourceState::Loaded);
        for (const auto& file : m_script.missingFiles)
            missingFiles.emplace_back(file.c_str());
        return true;
    }

    bool Load(std::vector<ResourceRequest>& requests) override
    {
        const T3ResourcePtr resource = GetResource();
        m_journal.Add("load " + Name(resource->GetName()));
        loadThread = std::this_thread::get_id();
        if (m_script.duringLoad)
            m_script.duringLoad();
        if (!m_script.loadOk) {
            resource->SetError("load failed");
            return false;
        }
        requests.insert(requests.end(), m_script.requests.begin(), m_script.requests.end());
        return true;
    }

    bool Finish(const std::vector<T3ResourcePtr>& dependencies) override
    {
        const T3ResourcePtr resource = GetResource();
        std::string line = "finish " + Name(resource->GetName()) + " [";
        for (size_t i = 0; i < dependencies.size(); ++i) {
            line += i ? "," : "";
            line += dependencies[i] ? Name(dependencies[i]->GetName()) : "-";
        }
        m_journal.Add(line + "]");
        if (m_script.duringFinish)
            m_script.duringFinish();
        if (!m_script.finishOk)
            resource->SetError("finish failed");
        return m_script.finishOk;
    }

    std::thread::id loadThread;

private:
    Script m_script;
    Journal& m_journal;
};

// Creates resources of one type (made by the factory) and scripted tasks.
class ScriptedLoader : public ResourceLoader {
public:
    using Factory = std::function<T3ResourcePtr()>;

    ScriptedLoader(Journal& journal, std::map<std::string, Script>& scripts, Factory factory = {})
        : m_journal(journal), m_scripts(scripts), m_factory(std::move(factory))
    {
        if (!m_factory)
            m_factory = [] { return std::make_shared<TestResource>(); };
    }
    ~ScriptedLoader() override
    {
        if (destroyed)
            *destroyed = true;
    }

    T3ResourcePtr CreateResource(const Metainfo* type, const StringT<char>& name, StringT<char>& error) override
    {
        m_journal.Add(std::string("create ") + type->name + " " + Name(name));
        if (duringCreate)
            duringCreate();
        if (m_scripts[Name(name)].refuse) {
            error = "refused";
            return nullptr;
        }
        T3ResourcePtr resource = m_factory();
        resource->SetName(name);
        return resource;
    }

    std::unique_ptr<ResourceLoadingTask> CreateLoadingTask(const T3ResourcePtr& resource) override
    {
        m_journal.Add("task " + Name(resource->GetName()));
        const Script& script = m_scripts[Name(resource->GetName())];
        if (script.makeNoTask)
            return nullptr;
        return std::make_unique<ScriptedTask>(resource, script, m_journal);
    }

    bool* destroyed { nullptr };
    std::function<void()> duringCreate;

private:
    Journal& m_journal;
    std::map<std::string, Script>& m_scripts;
    Factory m_factory;
};

// Maps names to alternatives from a table; names not in it get an empty answer.
class TableResolver : public IResourceNameResolver {
public:
    explicit TableResolver(std::map<std::string, std::string> table, Journal* journal = nullptr, std::string tag = {})
        : m_table(std::move(table)), m_journal(journal), m_tag(std::move(tag))
    {
    }
    StringT<char> Resolve(const Metainfo* type, const StringT<char>& name) override
    {
        if (m_journal)
            m_journal->Add("resolve " + m_tag + " " + Name(name));
        auto it = m_table.find(Name(name));
        return it == m_table.end() ? StringT<char>() : StringT<char>(it->second.c_str());
    }

private:
    std::map<std::string, std::string> m_table;
    Journal* m_journal { nullptr };
    std::string m_tag;
};

}
