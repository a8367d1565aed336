#pragma once

// Recording stand-ins for the services the application drives. Every call is
// appended to one shared journal, so a test can check both what happened and
// in which order.

#include "engine/app/GameAppBase.h"
#include "engine/app/Window.h"
#include "engine/app/WindowPointer.h"
#include "engine/core/ComponentContainer.h"
#include "engine/graphics/ImageData.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/AudioInterface.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/WidgetManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Kest::Testing {

using Journal = std::vector<std::string>;

inline std::string RectText(const RectI& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + ","
        + std::to_string(r.height);
}

class FakeWidgetManager : public WidgetManager {
public:
    FakeWidgetManager(GameAppBase* app, Journal* journal) : WidgetManager(app), m_app(app), m_journal(journal) {}

    void Update(float dt) override { m_journal->push_back("widgets.update " + std::to_string(dt)); }
    void Render() override
    {
        // Records whether the application says it is drawing while the tree draws.
        m_journal->push_back(std::string("widgets.render") + (m_app->IsDrawing() ? " drawing" : ""));
    }
    void SetSize(int width, int height) override
    {
        WidgetManager::SetSize(width, height);
        m_journal->push_back("widgets.size " + std::to_string(width) + "x" + std::to_string(height));
    }

private:
    GameAppBase* m_app;
    Journal* m_journal;
};

class FakeResourceManager : public ResourceManager {
public:
    FakeResourceManager(GameAppBase* app, Journal* journal) : ResourceManager(app), m_journal(journal) {}

    void Update() override { m_journal->push_back("resources.update"); }

private:
    Journal* m_journal;
};

class FakeAudioDevice : public AudioInterface {
public:
    explicit FakeAudioDevice(Journal* journal) : m_journal(journal) {}

    void Pause() override { m_journal->push_back("audio.pause"); }
    void Resume() override { m_journal->push_back("audio.resume"); }
    void Update(float dt) override { m_journal->push_back("audio.update"); }

private:
    Journal* m_journal;
};

class FakeRenderDevice : public RenderDevice {
public:
    explicit FakeRenderDevice(Journal* journal) : m_journal(journal) {}

    void BeginFrame() override { m_journal->push_back("device.begin"); }
    void EndFrame() override { m_journal->push_back("device.end"); }
    ImageData& ReadPixels(ImageData& destination, const RectI& rect) override
    {
        m_journal->push_back("device.read " + RectText(rect));
        destination.Create(rect.width, rect.height, PixelFormat::ABGR8888);
        return destination;
    }

private:
    Journal* m_journal;
};

class FakeWindow : public Window {
public:
    explicit FakeWindow(Journal* journal) : m_journal(journal) {}

    bool IsFullscreen() const override { return m_fullscreen; }
    void SetFullscreen(bool fullscreen) override
    {
        m_fullscreen = fullscreen;
        m_journal->push_back(std::string("window.fullscreen ") + (fullscreen ? "on" : "off"));
        // A platform may deliver a frame while it switches; the application must not draw it.
        if (GameAppBase* app = GameAppBase::Instance())
            app->Draw();
    }
    int GetWidth() const override { return width; }
    int GetHeight() const override { return 0; }
    void SetSize(int, int) override {}
    void SetPosition(int, int) override {}
    int GetPositionX() const override { return 0; }
    int GetPositionY() const override { return 0; }
    void OnFrameEnd() override { m_journal->push_back("window.frame"); }
    void Initialize() override { m_journal->push_back("window.initialize"); }
    void Uninitialize() override { m_journal->push_back("window.uninitialize"); }

    using Window::SetScaleFactor;

    int width { 0 };

private:
    Journal* m_journal;
    bool m_fullscreen { false };
};

class FakeWindowPointer : public WindowPointer {
public:
    explicit FakeWindowPointer(Journal* journal) : m_journal(journal) {}

    bool IsAvailable() const override { return available; }
    void Show() override { m_journal->push_back("pointer.show"); }
    void Hide() override { m_journal->push_back("pointer.hide"); }
    PointF GetPosition() const override { return position; }

    bool available { true };
    PointF position;

private:
    Journal* m_journal;
};

// The application with its constructed services swapped for recording ones.
// Letterbox bars are recorded as they are handed over, then drawn as usual.
class TestApp : public GameAppBase {
public:
    explicit TestApp(Journal* journal) : m_journal(journal)
    {
        SetWidgetManager(std::make_unique<FakeWidgetManager>(this, journal));
        SetResourceManager(std::make_unique<FakeResourceManager>(this, journal));
        SetAudioDevice(std::make_unique<FakeAudioDevice>(journal));
    }

    void DrawLetterbox(Canvas& canvas, const RectI& left, const RectI& right, const RectI& top,
                       const RectI& bottom) override
    {
        m_journal->push_back("letterbox " + RectText(left) + " " + RectText(right) + " " + RectText(top) + " "
                             + RectText(bottom));
        GameAppBase::DrawLetterbox(canvas, left, right, top, bottom);
        filledRects = canvas.GetPendingRects();
    }

    void OnDeactivated() override { m_journal->push_back("app.deactivated"); }

    std::vector<Canvas::FilledRect> filledRects;

private:
    Journal* m_journal;
};

// Makes every application constructed while it exists get a silent device,
// as the platform's factory would give it a real one.
struct AudioFactoryScope {
    AudioFactoryScope()
    {
        GameAppBase::SetAudioDeviceFactory([this](GameAppBase& app) {
            madeFor = &app;
            return std::make_unique<AudioInterface>();
        });
    }
    ~AudioFactoryScope() { GameAppBase::SetAudioDeviceFactory(nullptr); }

    GameAppBase* madeFor { nullptr };
};

// Services registered for one test; the application deletes them when it goes,
// and whatever is left is cleared when the scope ends.
struct ServiceScope {
    ~ServiceScope() { ComponentContainer<Object>::Instance().Clear(); }

    template <class T>
    T* Add(T* service)
    {
        return ComponentContainer<Object>::Instance().Add(service);
    }
};

}
