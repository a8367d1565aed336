#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

class Shape : public Kest::Object {
    KEST_METAINFO(Shape, Kest::Object)
};

class Circle : public Shape {
    KEST_METAINFO(Circle, Shape)
};

class Square : public Shape {
    KEST_METAINFO(Square, Shape)
};

// A class that keeps the record of its parent answers as that parent.
class PlainCircle : public Circle {
};

// Two separate accessors with one name: distinct kinds.
KEST_DEFINE_INTERFACE_METAINFO(FirstRenderDeviceRecord, "RenderDevice")
KEST_DEFINE_INTERFACE_METAINFO(SecondRenderDeviceRecord, "RenderDevice")

class FirstRenderDevice : public Kest::Object {
public:
    const Kest::Metainfo* GetMetainfo() const override { return FirstRenderDeviceRecord(); }
};

}

TEST(Object, RecordsNameTheClassAndChainToObject)
{
    EXPECT_STREQ(Kest::Object::StaticMetainfo()->name, "Object");
    EXPECT_EQ(Kest::Object::StaticMetainfo()->parent, nullptr);
    EXPECT_STREQ(Circle::StaticMetainfo()->name, "Circle");
    EXPECT_EQ(Circle::StaticMetainfo()->parent, Shape::StaticMetainfo());
    EXPECT_EQ(Shape::StaticMetainfo()->parent, Kest::Object::StaticMetainfo());
    EXPECT_EQ(Circle().GetMetainfo(), Circle::StaticMetainfo());
    EXPECT_EQ(PlainCircle().GetMetainfo(), Circle::StaticMetainfo());
}

TEST(Object, IsKindOfWalksTheChain)
{
    const Kest::Object object;
    const Shape shape;
    const Circle circle;
    const Square square;
    const PlainCircle plain;
    struct Case { const Kest::Object* object; const Kest::Metainfo* record; bool expected; const char* what; };
    const Case cases[] = {
        { &object, Kest::Object::StaticMetainfo(), true,  "object is an Object" },
        { &circle, Kest::Object::StaticMetainfo(), true,  "every object is an Object" },
        { &circle, Shape::StaticMetainfo(),        true,  "parent" },
        { &circle, Circle::StaticMetainfo(),       true,  "own record" },
        { &plain,  Shape::StaticMetainfo(),        true,  "inherited record" },
        { &shape,  Circle::StaticMetainfo(),       false, "a parent is not its child" },
        { &square, Circle::StaticMetainfo(),       false, "siblings" },
        { &object, Shape::StaticMetainfo(),        false, "root is no Shape" },
        { &circle, nullptr,                        false, "no record" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.object->IsKindOf(c.record), c.expected) << c.what;
        EXPECT_EQ(Kest::IsKindOf(c.object, c.record), c.expected) << c.what;
    }
    EXPECT_FALSE(Kest::IsKindOf(nullptr, Kest::Object::StaticMetainfo()));
}

TEST(Object, RecordsWithEqualNamesAreDifferentKinds)
{
    const FirstRenderDevice device;
    ASSERT_STREQ(FirstRenderDeviceRecord()->name, SecondRenderDeviceRecord()->name);
    EXPECT_NE(FirstRenderDeviceRecord(), SecondRenderDeviceRecord());
    EXPECT_TRUE(device.IsKindOf(FirstRenderDeviceRecord()));
    EXPECT_FALSE(device.IsKindOf(SecondRenderDeviceRecord()));
    EXPECT_TRUE(device.IsKindOf(Kest::Object::StaticMetainfo()));
    EXPECT_EQ(SecondRenderDeviceRecord()->parent, Kest::Object::StaticMetainfo());
}

namespace {

class RacedRecord : public Kest::Object {
    KEST_METAINFO(RacedRecord, Kest::Object)
};

}

TEST(Object, FirstUseFromManyThreadsBuildsOneRecord)
{
    std::vector<const Kest::Metainfo*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = RacedRecord::StaticMetainfo(); });
    for (auto& thread : threads)
        thread.join();
    for (const Kest::Metainfo* record : seen) {
        EXPECT_EQ(record, seen[0]);
        EXPECT_STREQ(record->name, "RacedRecord");
        EXPECT_EQ(record->parent, Kest::Object::StaticMetainfo());
    }
}
