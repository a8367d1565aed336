#include "engine/ui/ScrollSettings.h"

#include "engine/ui/BaseScrollCorrector.h"
#include "engine/ui/DefaultScrollCorrector.h"
#include "engine/ui/EasingFunctions.h"
#include "engine/ui/InstantScroller.h"
#include "engine/ui/MemoryScrollCorrector.h"
#include "engine/ui/PropertyAnimatorScroller.h"

#include <map>

namespace Kest {

namespace {

using ScrollerFactory = std::unique_ptr<BaseScroller> (*)();
using CorrectorFactory = std::unique_ptr<BaseScrollCorrector> (*)();

// How far a finger may pull the content past either end while dragging.
constexpr float DragMargin = 100.0f;
// Animated scrolls and the settling after a drag both take this long (seconds).
constexpr float GlideDuration = 0.3f;

// Built once on first use (thread-safe static initialisation), never changed.
const std::map<int, ScrollerFactory>& ScrollerFactories()
{
    static const std::map<int, ScrollerFactory> table {
        { ScrollSettings::InstantSlot, []() -> std::unique_ptr<BaseScroller> { return std::make_unique<InstantScroller>(); } },
        { ScrollSettings::AnimatedSlot, &MakeInOutCubicScroller },
        { ScrollSettings::DragSlot, []() -> std::unique_ptr<BaseScroller> { return std::make_unique<InstantScroller>(); } },
        // The settling overshoots a little, so a released list visibly snaps into place.
        { ScrollSettings::SettleSlot, &MakeInOutBackScroller },
    };
    return table;
}

const std::map<int, CorrectorFactory>& CorrectorFactories()
{
    static const std::map<int, CorrectorFactory> table {
        { ScrollSettings::InstantSlot, []() -> std::unique_ptr<BaseScrollCorrector> { return std::make_unique<DefaultScrollCorrector>(0.0f, 0.0f); } },
        { ScrollSettings::AnimatedSlot, []() -> std::unique_ptr<BaseScrollCorrector> { return std::make_unique<DefaultScrollCorrector>(0.0f, 0.0f); } },
        { ScrollSettings::DragSlot, []() -> std::unique_ptr<BaseScrollCorrector> { return std::make_unique<MemoryScrollCorrector>(DragMargin, DragMargin); } },
        { ScrollSettings::SettleSlot, []() -> std::unique_ptr<BaseScrollCorrector> { return std::make_unique<DefaultScrollCorrector>(0.0f, 0.0f); } },
    };
    return table;
}

}

std::unique_ptr<BaseScroller> MakeInOutCubicScroller()
{
    return std::make_unique<PropertyAnimatorScroller>(&EasingFunctions::FloatInOutCubic, GlideDuration);
}

std::unique_ptr<BaseScroller> MakeInOutBackScroller()
{
    return std::make_unique<PropertyAnimatorScroller>(&EasingFunctions::FloatInOutBack, GlideDuration);
}

std::unique_ptr<ScrollSettings> ScrollSettings::Create(int slot)
{
    if (slot == -1)
        return nullptr;
    auto settings = std::make_unique<ScrollSettings>(CreateScroller(slot), CreateScrollCorrector(slot));
    if (settings->m_scroller) {
        ScrollSettings* self = settings.get();
        settings->m_scroller->SetFinishedCallback([self] { self->OnScrollerFinished(); });
    }
    return settings;
}

std::unique_ptr<BaseScroller> ScrollSettings::CreateScroller(int slot)
{
    const auto& table = ScrollerFactories();
    const auto found = table.find(slot);
    return found != table.end() ? found->second() : nullptr;
}

std::unique_ptr<BaseScrollCorrector> ScrollSettings::CreateScrollCorrector(int slot)
{
    const auto& table = CorrectorFactories();
    const auto found = table.find(slot);
    return found != table.end() ? found->second() : nullptr;
}

ScrollSettings::ScrollSettings(std::unique_ptr<BaseScroller> scroller, std::unique_ptr<BaseScrollCorrector> corrector)
    : m_scroller(std::move(scroller))
    , m_corrector(std::move(corrector))
{
}

ScrollSettings::~ScrollSettings()
{
    // A scroll still under way reports its end once, while the scroller and
    // the corrector it may look at still exist; the corrector goes before the
    // scroller it corrects for.
    OnScrollerFinished();
    m_corrector.reset();
    m_scroller.reset();
}

void ScrollSettings::Start(float x, float y, bool correct)
{
    if (!m_scroller)
        return;
    PointF target { x, y };
    if (correct && m_corrector)
        target = m_corrector->Correct(x, y);
    m_scroller->ScrollTo(target.x, target.y);
}

PointF ScrollSettings::Correct(float x, float y) const
{
    return m_corrector ? m_corrector->Correct(x, y) : PointF { x, y };
}

void ScrollSettings::SetController(ScrollController* controller)
{
    if (m_scroller)
        m_scroller->SetController(controller);
    if (m_corrector)
        m_corrector->SetController(controller);
}

void ScrollSettings::SetStepCallback(ScrollStepCallback callback)
{
    if (m_scroller)
        m_scroller->SetStepCallback(std::move(callback));
}

void ScrollSettings::Update(float dt)
{
    if (m_scroller)
        m_scroller->Update(dt);
}

void ScrollSettings::OnScrollerFinished()
{
    if (!m_finishedCallback)
        return;
    ScrollFinishedCallback callback = std::move(m_finishedCallback);
    m_finishedCallback = nullptr;
    callback();
}

}
