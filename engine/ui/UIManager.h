#pragma once

#include "engine/text/StringT.h"

#include <map>
#include <memory>
#include <vector>

namespace Kest {

class JsonObject;
class JsonObjectCollection;
class UILayout;
class UILayoutLoader;

// The interface registry: the layout descriptions of the ".ui2" documents,
// indexed by layout name, and the loader that builds widgets from them. One
// instance serves the process once installed.
class UIManager {
public:
    UIManager();
    ~UIManager();
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // Null until one is installed.
    static UIManager* GetInstance();
    // Not owned; null uninstalls.
    static void SetInstance(UIManager* manager);

    // Keeps a ".ui2" document and indexes its "layouts" by "_name" (a later
    // layout of the same name wins). False for a document that is not an
    // object with a "layouts" array.
    bool AddDocument(std::unique_ptr<JsonObject> document);
    // Parses JSON text, then AddDocument.
    bool AddDocumentText(const StringT<char>& text);
    // Reads every file under the folder (through the root file system) whose
    // name ends in ".ui2"; returns how many documents were kept.
    int32_t LoadFolder(const StringT<char>& folder);

    const JsonObjectCollection* FindLayout(const StringT<char>& name) const;
    bool HasLayout(const StringT<char>& name) const { return FindLayout(name) != nullptr; }
    // The layout name refers to the replacement's description from now on;
    // a replacement without one leaves the name without a description.
    void ReplaceLayout(const StringT<char>& name, const StringT<char>& replacement);
    // A new widget tree of that layout, or null. A layout that contains
    // itself (a layout-based widget naming the layout it is part of, directly
    // or through others) is refused where it recurs, with one log line.
    std::unique_ptr<UILayout> CreateLayout(const StringT<char>& name);
    // Whether the layout of that name is being built right now.
    bool IsBuilding(const StringT<char>& name) const;

    // The default loader builds the engine's classes; the game installs one
    // that also builds its own.
    void SetLoader(std::unique_ptr<UILayoutLoader> loader);
    UILayoutLoader& GetLoader() { return *m_loader; }

private:
    std::vector<std::unique_ptr<JsonObject>> m_documents;
    std::map<StringT<char>, const JsonObjectCollection*> m_layouts;
    // The layouts being built, outermost first.
    std::vector<StringT<char>> m_building;
    std::unique_ptr<UILayoutLoader> m_loader;
};

// The layout of that name as an owned widget tree, choosing the "Mobile"
// variant first on a mobile device; null for an empty name, without an
// installed registry or when no layout of that name exists.
std::unique_ptr<UILayout> LoadLayoutWidget(const StringT<char>& name);

}
