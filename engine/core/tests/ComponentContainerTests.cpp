#include "engine/core/ComponentContainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class Service : public Kest::Object {
    KEST_METAINFO(Service, Kest::Object)
public:
    Service(std::string name, Log* log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    ~Service() override
    {
        if (m_log)
            m_log->push_back(m_name);
        if (onDestroy)
            onDestroy();
    }

    std::function<void()> onDestroy;

private:
    std::string m_name;
    Log* m_log { nullptr };
};

class Window : public Service {
    KEST_METAINFO(Window, Service)
public:
    using Service::Service;
};

class FullScreenWindow : public Window {
    KEST_METAINFO(FullScreenWindow, Window)
public:
    using Window::Window;
};

class Device : public Kest::Object {
    KEST_METAINFO(Device, Kest::Object)
};

}

TEST(ComponentContainer, FindsTheFirstObjectOfAKind)
{
    Kest::ComponentContainer<Kest::Object> container;
    auto* service = container.Add(new Service("service", nullptr));
    auto* window = container.Add(std::make_unique<FullScreenWindow>("window", nullptr));
    auto* second = container.Add(std::make_unique<Window>("second", nullptr));

    EXPECT_EQ(container.Find(Kest::Object::StaticMetainfo()), service);
    EXPECT_EQ(container.Find(Service::StaticMetainfo()), service);
    EXPECT_EQ(container.Find<Window>(), window); // a derived kind answers for its parent
    EXPECT_EQ(container.Find(FullScreenWindow::StaticMetainfo()), window);
    EXPECT_EQ(container.Find(Device::StaticMetainfo()), nullptr);
    EXPECT_EQ(container.FindPosition(Window::StaticMetainfo()), 1u);
    EXPECT_EQ(container.FindPosition(Device::StaticMetainfo()), container.GetCount());
    EXPECT_EQ(container.At(2), second);
}

TEST(ComponentContainer, ClearDeletesFromLastToFirstThenLateRegistrations)
{
    Log log;
    Kest::ComponentContainer<Kest::Object> container;
    container.Add(new Service("first", &log));
    auto* middle = container.Add(new Service("middle", &log));
    container.Add(new Service("last", &log));
    container.Add(nullptr); // stored, and skipped by Clear and Find

    // Destructors may register more objects while Clear runs; those go too,
    // first to last, even when they register yet another.
    middle->onDestroy = [&] {
        auto* late = container.Add(new Service("late 1", &log));
        late->onDestroy = [&] { container.Add(new Service("late 3", &log)); };
        container.Add(new Service("late 2", &log));
        // The object being destroyed is out of its slot already.
        EXPECT_EQ(container.Find(Service::StaticMetainfo()), container.At(0));
    };

    container.Clear();
    EXPECT_EQ(log, (Log { "last", "middle", "first", "late 1", "late 2", "late 3" }));
    EXPECT_TRUE(container.IsEmpty());
}

TEST(ComponentContainer, DestroyingTheContainerDeletesItsObjects)
{
    Log log;
    {
        Kest::ComponentContainer<Kest::Object> container;
        container.Add(new Service("a", &log));
        container.Add(new Window("b", &log));
    }
    EXPECT_EQ(log, (Log { "b", "a" }));
}

TEST(ComponentContainer, TheEngineContainerIsOneProcessWideInstance)
{
    auto& instance = Kest::ComponentContainer<Kest::Object>::Instance();
    EXPECT_EQ(&instance, &Kest::ComponentContainer<Kest::Object>::Instance());
    Log log;
    instance.Add(new Device());
    instance.Add(new Window("window", &log));
    EXPECT_NE(Kest::ComponentContainer<Kest::Object>::Instance().Find<Window>(), nullptr);
    instance.Clear();
    EXPECT_EQ(log, (Log { "window" }));
    EXPECT_EQ(instance.Find<Device>(), nullptr);
}
