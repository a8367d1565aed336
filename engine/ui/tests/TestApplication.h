#pragma once

#include "engine/render/RenderServices.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/tests/ApplicationResources.h"
#include "engine/ui/WidgetManager.h"
#include "engine/ui/tests/TestWidgetHost.h"

#include <memory>

namespace Kest::Testing {

// Stands in for the application as the layers beneath it see one while it
// lives: the calling thread as main thread, a current resource manager that
// opens the application's files, a current widget manager on a test host,
// and render services answering for an 800 x 600 screen in English.
class TestApplication {
public:
    TestApplication()
    {
        widgets = std::make_unique<WidgetManager>(&host);
        WidgetManager::SetCurrent(widgets.get());
        RenderServices& services = RenderServices::Get();
        services.logicalScreenSize = [] { return PointI { 800, 600 }; };
        services.language = [] { return StringT<char>("english"); };
        services.pixelScale = [this] { return widgets ? widgets->GetPixelScale() : 1.0f; };
    }
    ~TestApplication()
    {
        RenderServices::Reset();
        widgets.reset();
    }
    TestApplication(const TestApplication&) = delete;
    TestApplication& operator=(const TestApplication&) = delete;

    ResourceManager& Resources() { return *resources.manager; }
    WidgetManager& Widgets() { return *widgets; }

    ApplicationResources resources;
    TestWidgetHost host;
    std::unique_ptr<WidgetManager> widgets;
};

}
