#include "engine/ui/UITouchScrollController.h"

#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/render/Canvas.h"
#include "engine/ui/ClipRect.h"
#include "engine/ui/CustomProperties.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/WidgetDeletionManager.h"
#include "engine/time/GameClock.h"

#include <algorithm>
#include <cmath>

namespace Kest {

bool UITouchScrollController::s_touchScrollPressed = false;

// The plain widget that holds the items. It tells the controller when an item
// leaves it by other means than the controller's own calls (an item that is
// destroyed or detached by its owner), so the strip never keeps a stale item.
class UITouchScrollController::ContentWidget : public UIWidget {
public:
    explicit ContentWidget(UITouchScrollController* owner) : m_owner(owner) {}

    void RemoveChild(Widget* child) override
    {
        UIWidget::RemoveChild(child);
        if (m_owner)
            m_owner->OnContentChildRemoved(child);
    }

    UITouchScrollController* m_owner { nullptr };
};

namespace {

struct AlignmentName {
    const char* name;
    int32_t value;
};

constexpr AlignmentName AlignmentNames[] = {
    { "left", UITouchScrollController::AlignLeft },
    { "right", UITouchScrollController::AlignRight },
    { "top", UITouchScrollController::AlignTop },
    { "bottom", UITouchScrollController::AlignBottom },
    { "center", UITouchScrollController::AlignCenter },
};

}

void UITouchScrollController::FrontWidget::OnPointerLeave()
{
    if (m_owner)
        m_owner->OnPointerLeave();
}

void UITouchScrollController::FrontWidget::OnPointerMove(float x, float y)
{
    if (m_owner)
        m_owner->OnPointerMove(x, y);
}

void UITouchScrollController::FrontWidget::OnPointerDown(float x, float y, int button)
{
    if (m_owner)
        m_owner->OnPointerDown(x, y, button);
}

void UITouchScrollController::FrontWidget::OnPointerUp(float x, float y, int button)
{
    if (m_owner)
        m_owner->OnPointerUp(x, y, button);
}

void UITouchScrollController::FrontWidget::OnWheel(float delta)
{
    if (m_owner)
        m_owner->OnWheel(delta);
}

UITouchScrollController::UITouchScrollController()
{
    CreateFront();
    CreateContent();
    // The front widget takes the pointer; items hear only what the controller
    // decides to pass on.
    SetReceivesChildPointerEvents(false);
}

UITouchScrollController::~UITouchScrollController()
{
    m_contentToken.reset();
    m_frontToken.reset();
    m_pressedItemToken.reset();
    if (m_previousButton)
        m_previousButton->onClick = nullptr;
    if (m_nextButton)
        m_nextButton->onClick = nullptr;
    if (m_slider)
        m_slider->onValueChanged = nullptr;
    m_previousButtonToken.reset();
    m_nextButtonToken.reset();
    m_sliderToken.reset();
    m_content->m_owner = nullptr;
    m_front->m_owner = nullptr;
    WidgetDeletionManager::ScheduleDelete(m_content);
    WidgetDeletionManager::ScheduleDelete(m_front);
}

UIWidget* UITouchScrollController::GetContent() const
{
    return m_content;
}

// ---- Items ----

void UITouchScrollController::AddItem(Widget* item)
{
    InsertAt(item, GetItemCount());
}

void UITouchScrollController::InsertItem(Widget* item, int32_t index)
{
    InsertAt(item, std::clamp(index, 0, GetItemCount()));
}

void UITouchScrollController::InsertAt(Widget* item, int32_t index)
{
    if (!item || IndexOf(item) >= 0 || item == m_content || item == this)
        return;
    if (WidgetContainer* parent = item->GetParent())
        parent->RemoveChild(item);
    // Added before it is listed, so the content's removal hook cannot see a
    // half-registered item. UIWidget::AddChild passes the inherited settings.
    m_content->AddChild(item);
    m_items.insert(m_items.begin() + index, item);
    // Only the new last item moves when appending to an uncentred strip;
    // otherwise every position after the insertion point (or all of them,
    // when centred) changes.
    if (index == GetItemCount() - 1 && !m_centered)
        LayoutItem(index);
    else
        LayoutAll();
    UpdateContentSize();
    UpdateVisibility();
    NotifyOffsetChanged();
    UpdateFocusedItem();
}

Widget* UITouchScrollController::RemoveItem(Widget* item)
{
    return RemoveItemAt(IndexOf(item));
}

Widget* UITouchScrollController::RemoveItemAt(int32_t index)
{
    Widget* item = GetItem(index);
    if (!item)
        return nullptr;
    ForgetItem(item);
    m_content->RemoveChild(item);
    AfterItemsChanged();
    return item;
}

void UITouchScrollController::OnContentChildRemoved(Widget* item)
{
    if (IndexOf(item) < 0)
        return;
    ForgetItem(item);
    AfterItemsChanged();
}

void UITouchScrollController::ForgetItem(Widget* item)
{
    m_items.erase(std::find(m_items.begin(), m_items.end(), item));
    auto visible = std::find(m_fullyVisibleItems.begin(), m_fullyVisibleItems.end(), item);
    if (visible != m_fullyVisibleItems.end())
        m_fullyVisibleItems.erase(visible);
}

void UITouchScrollController::AfterItemsChanged()
{
    LayoutAll();
    UpdateContentSize();
    UpdateVisibility();
    UpdateFocusedItem();
    NotifyOffsetChanged();
}

void UITouchScrollController::Clear()
{
    const std::vector<Widget*> items = std::move(m_items);
    m_items.clear();
    m_fullyVisibleItems.clear();
    for (Widget* item : items)
        m_content->RemoveChild(item);
    m_canScroll = false;
    s_touchScrollPressed = false;
    m_dragging = false;
    if (m_horizontal)
        m_content->SetPosition(0.0f, m_content->GetY());
    else
        m_content->SetPosition(m_content->GetX(), 0.0f);
    UpdateVisibility();
    NotifyOffsetChanged();
    UpdateFocusedItem();
    ZeroVelocities();
}

Widget* UITouchScrollController::GetItem(int32_t index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)];
}

int32_t UITouchScrollController::IndexOf(const Widget* item) const
{
    if (!item)
        return -1;
    auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<int32_t>(it - m_items.begin());
}

// ---- Geometry ----

float UITouchScrollController::ItemStart(const Widget* item) const
{
    return Along(item->GetX(), item->GetY());
}

float UITouchScrollController::ItemExtent(const Widget* item) const
{
    return Along(item->GetWidth(), item->GetHeight());
}

float UITouchScrollController::ViewLength() const
{
    return Along(GetWidth(), GetHeight());
}

float UITouchScrollController::GetContentLength() const
{
    if (m_items.empty())
        return 0.0f;
    const Widget* last = m_items.back();
    return ItemStart(last) + ItemExtent(last);
}

float UITouchScrollController::MinOffset() const
{
    return std::min(ViewLength() - GetContentLength(), 0.0f);
}

float UITouchScrollController::ClampOffset(float value) const
{
    return std::clamp(value, MinOffset(), 0.0f);
}

bool UITouchScrollController::IsFullyVisible(const Widget* item) const
{
    if (!item)
        return false;
    const float x = item->GetX() + m_content->GetX();
    const float y = item->GetY() + m_content->GetY();
    return x >= 0.0f && y >= 0.0f && x + item->GetWidth() <= GetWidth() && y + item->GetHeight() <= GetHeight();
}

// ---- Layout ----

void UITouchScrollController::LayoutAll()
{
    for (int32_t i = 0; i < GetItemCount(); ++i)
        LayoutItem(i);
}

void UITouchScrollController::LayoutItem(int32_t index)
{
    Widget* item = m_items[static_cast<size_t>(index)];
    float along = 0.0f;
    if (index == 0) {
        if (m_centered) {
            float total = m_spacing * static_cast<float>(GetItemCount() - 1);
            for (const Widget* w : m_items)
                total += ItemExtent(w);
            along = (ViewLength() - total) / 2.0f;
        }
    } else {
        const Widget* previous = m_items[static_cast<size_t>(index - 1)];
        along = ItemStart(previous) + ItemExtent(previous) + m_spacing;
    }
    // The content spans the controller across the axis.
    float across = 0.0f;
    if (m_horizontal) {
        if (m_itemAlignment == AlignCenter)
            across = (GetHeight() - item->GetHeight()) / 2.0f;
        else if (m_itemAlignment == AlignBottom)
            across = GetHeight() - item->GetHeight();
        item->SetPosition(along, across);
    } else {
        if (m_itemAlignment == AlignCenter)
            across = (GetWidth() - item->GetWidth()) / 2.0f;
        else if (m_itemAlignment == AlignRight)
            across = GetWidth() - item->GetWidth();
        item->SetPosition(across, along);
    }
}

void UITouchScrollController::UpdateContentSize()
{
    float along = Along(m_content->GetWidth(), m_content->GetHeight());
    if (!m_items.empty()) {
        const Widget* last = m_items.back();
        along = ItemStart(last) + ItemExtent(last) - ItemStart(m_items.front());
    }
    if (m_horizontal)
        m_content->SetSize(along, GetHeight());
    else
        m_content->SetSize(GetWidth(), along);
}

void UITouchScrollController::ResetContentCrossPosition()
{
    if (m_horizontal)
        m_content->SetPosition(m_content->GetX(), 0.0f);
    else
        m_content->SetPosition(0.0f, m_content->GetY());
}

// ---- Visibility, arrow buttons, focus ----

void UITouchScrollController::UpdateVisibility()
{
    const float viewX = -m_content->GetX();
    const float viewY = -m_content->GetY();
    const float t = m_itemHidingThreshold;
    // Copied: OnItemFullyShown may change the strip.
    const std::vector<Widget*> items = m_items;
    for (Widget* item : items) {
        if (IndexOf(item) < 0)
            continue;
        const float left = item->GetX();
        const float top = item->GetY();
        const float right = left + item->GetWidth();
        const float bottom = top + item->GetHeight();
        const bool hidden = left - (viewX + GetWidth()) >= t || viewX - right >= t || top - (viewY + GetHeight()) >= t
                            || viewY - bottom >= t;
        item->SetVisible(!hidden);
        auto listed = std::find(m_fullyVisibleItems.begin(), m_fullyVisibleItems.end(), item);
        if (!hidden && IsFullyVisible(item)) {
            if (listed == m_fullyVisibleItems.end()) {
                m_fullyVisibleItems.push_back(item);
                if (IsAttached() && onItemFullyShown)
                    onItemFullyShown(item);
            }
        } else if (listed != m_fullyVisibleItems.end()) {
            m_fullyVisibleItems.erase(listed);
        }
    }
    m_canScroll = !(m_items.empty() || (IsFullyVisible(m_items.front()) && IsFullyVisible(m_items.back())));
    UpdateArrowButtons();
}

void UITouchScrollController::UpdateArrowButtons()
{
    bool atStart = true;
    bool atEnd = true;
    if (IsVisible() && !m_items.empty()) {
        const float offset = GetOffset();
        const Widget* first = m_items.front();
        const Widget* last = m_items.back();
        atStart = offset >= -ItemStart(first) - ItemExtent(first) / 2.0f;
        atEnd = -ItemStart(last) - ItemExtent(last) / 2.0f >= offset - ViewLength();
    }
    auto apply = [this](UIButton* button, bool atEdge) {
        if (!button)
            return;
        if (m_hideButtons)
            button->SetVisible(!atEdge);
        else
            button->SetLocked(atEdge);
    };
    apply(m_previousButton, atStart);
    apply(m_nextButton, atEnd);
}

int32_t UITouchScrollController::NearestToStartIndex() const
{
    int32_t best = -1;
    float bestDistance = 0.0f;
    const float offset = GetOffset();
    for (int32_t i = 0; i < GetItemCount(); ++i) {
        const float distance = std::fabs(ItemStart(m_items[static_cast<size_t>(i)]) + offset);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void UITouchScrollController::UpdateFocusedItem()
{
    const int32_t nearest = NearestToStartIndex();
    if (nearest < 0) {
        SetFocusedItem(nullptr);
        return;
    }
    const float centre = ViewLength() / 2.0f;
    const float offset = GetOffset();
    float previousEnd = 0.0f;
    Widget* winner = m_items.back();
    for (int32_t i = nearest; i < GetItemCount(); ++i) {
        const Widget* item = m_items[static_cast<size_t>(i)];
        const float start = ItemStart(item) + offset;
        const float end = start + ItemExtent(item);
        if (start > centre) {
            const bool previousNearer = i > 0 && std::fabs(previousEnd - centre) < std::fabs(start - centre);
            winner = m_items[static_cast<size_t>(previousNearer ? i - 1 : i)];
            break;
        }
        if (start <= centre && centre <= end) {
            winner = m_items[static_cast<size_t>(i)];
            break;
        }
        previousEnd = end;
    }
    SetFocusedItem(winner);
}

void UITouchScrollController::SetFocusedItem(Widget* item)
{
    if (m_focusedItem == item)
        return;
    m_focusedItem = item;
    if (m_onFocusedItemChanged)
        m_onFocusedItemChanged(item);
}

// ---- Scrolling ----

float UITouchScrollController::GetOffset() const
{
    return Along(m_content->GetX(), m_content->GetY());
}

void UITouchScrollController::SetOffset(float value)
{
    const float offset = ClampOffset(value);
    if (m_horizontal)
        m_content->SetPosition(offset, m_content->GetY());
    else
        m_content->SetPosition(m_content->GetX(), offset);
    UpdateVisibility();
    NotifyOffsetChanged();
    UpdateFocusedItem();
}

void UITouchScrollController::NotifyOffsetChanged()
{
    if (onOffsetChanged)
        onOffsetChanged(PointF { m_content->GetX(), m_content->GetY() });
}

void UITouchScrollController::ScrollToItem(Widget* item, bool immediate)
{
    if (IndexOf(item) < 0)
        return;
    ScrollToOffset(-ItemStart(item), immediate);
}

void UITouchScrollController::ScrollToItem(int32_t index, bool immediate)
{
    ScrollToItem(GetItem(index), immediate);
}

void UITouchScrollController::ScrollToItemEnd(Widget* item, bool immediate)
{
    if (IndexOf(item) < 0)
        return;
    ScrollToOffset(-(ItemStart(item) + ItemExtent(item) - ViewLength()), immediate);
}

void UITouchScrollController::ScrollToItemEnd(int32_t index, bool immediate)
{
    ScrollToItemEnd(GetItem(index), immediate);
}

void UITouchScrollController::ScrollToOffset(float target, bool immediate)
{
    m_scrollTarget = ClampOffset(target);
    m_scrollStart = GetOffset();
    m_scrollDuration = static_cast<int64_t>(std::fabs(m_scrollTarget - m_scrollStart) * MillisecondsPerPixel);
    if (immediate) {
        SetOffset(m_scrollTarget);
        return;
    }
    if (m_scrollDuration > 0) {
        m_scrollDuration = std::min(m_scrollDuration, MaxScrollDurationMs);
        m_animating = true;
        m_scrollClock.SetElapsed(0.0f);
        m_settlePending = true;
        return;
    }
    // Under 0.4 pixels away: there is nothing to animate.
    CallScrollCompleted();
}

void UITouchScrollController::CallScrollCompleted()
{
    if (!onScrollCompleted)
        return;
    // Cleared first: the callable may start the next scroll.
    std::function<void()> completed = std::move(onScrollCompleted);
    onScrollCompleted = nullptr;
    completed();
}

void UITouchScrollController::ScrollNext()
{
    if (m_scrollMode == ScrollNone || m_scrollMode == ScrollDragOnly || m_scrollMode == ScrollIgnoreInput)
        return;
    ScrollToItem(NearestToStartIndex() + 1, false);
}

void UITouchScrollController::ScrollPrevious()
{
    if (m_scrollMode == ScrollNone || m_scrollMode == ScrollDragOnly || m_scrollMode == ScrollIgnoreInput)
        return;
    const int32_t nearest = NearestToStartIndex();
    if (nearest > 0)
        ScrollToItem(nearest - 1, false);
}

void UITouchScrollController::StopScrolling()
{
    s_touchScrollPressed = false;
    m_dragging = false;
    SetOffset(0.0f);
    ZeroVelocities();
}

float UITouchScrollController::GetProgress() const
{
    if (m_items.empty())
        return 0.0f;
    const float start = ClampOffset(-ItemStart(m_items.front()));
    const float end = ClampOffset(-ItemStart(m_items.back()));
    if (std::fabs(end - start) < 0.001f)
        return 0.0f;
    return std::clamp((GetOffset() - start) / (end - start), 0.0f, 1.0f);
}

void UITouchScrollController::SetProgress(float progress)
{
    if (m_items.empty()) {
        SetOffset(0.0f);
        return;
    }
    const float start = ClampOffset(-ItemStart(m_items.front()));
    const float end = ClampOffset(-ItemStart(m_items.back()));
    SetOffset(start + (end - start) * progress);
}

// ---- Settings and companions ----

void UITouchScrollController::SetHorizontal(bool horizontal)
{
    m_horizontal = horizontal;
    ResetContentCrossPosition();
    LayoutAll();
    UpdateContentSize();
    UpdateVisibility();
    UpdateFocusedItem();
}

void UITouchScrollController::SetCentered(bool centered)
{
    m_centered = centered;
    LayoutAll();
    UpdateContentSize();
    UpdateVisibility();
    UpdateFocusedItem();
}

void UITouchScrollController::SetSpacing(float spacing)
{
    m_spacing = spacing;
    LayoutAll();
    UpdateContentSize();
    UpdateVisibility();
    UpdateFocusedItem();
}

void UITouchScrollController::SetArrowButtons(UIButton* previousButton, UIButton* nextButton, bool hideButtons)
{
    if (previousButton) {
        previousButton->onClick = [this](UIWidget*) { ScrollPrevious(); };
        m_previousButtonToken = previousButton->AddListener(this);
    }
    if (nextButton) {
        nextButton->onClick = [this](UIWidget*) { ScrollNext(); };
        m_nextButtonToken = nextButton->AddListener(this);
    }
    m_previousButton = previousButton;
    m_nextButton = nextButton;
    m_hideButtons = hideButtons;
    UpdateArrowButtons();
}

void UITouchScrollController::BindSlider(UISlider* slider)
{
    m_slider = slider;
    m_sliderToken = slider ? slider->AddListener(this) : nullptr;
    if (!slider)
        return;
    // The slider is moved without notification, so the two never echo each
    // other's changes back.
    onOffsetChanged = [this](const PointF&) {
        if (m_slider)
            m_slider->SetRelativeValue(GetProgress(), false);
    };
    slider->onValueChanged = [this](UIWidget*) {
        if (m_slider)
            SetProgress(m_slider->GetRelativeValue());
    };
}

void UITouchScrollController::ApplyCustomProperties(const JsonArrayCollection& properties)
{
    ForEachCustomProperty(properties, [this](const StringT<char>& name, const JsonObject* value) {
        if (name == "spacing") {
            m_spacing = PropertyFloat(value);
            LayoutAll();
            UpdateContentSize();
            UpdateVisibility();
            UpdateFocusedItem();
        } else if (name == "itemHidingThresholdDistance") {
            m_itemHidingThreshold = PropertyFloat(value);
            UpdateVisibility();
        } else if (name == "itemAlignment") {
            const StringT<char> word = StringToLower(PropertyText(value));
            for (const AlignmentName& alignment : AlignmentNames) {
                if (word == alignment.name)
                    m_itemAlignment = alignment.value;
            }
        }
    });
}

// ---- Widget hooks ----

Widget* UITouchScrollController::FindWidgetAt(float x, float y)
{
    if (x < 0.0f || y < 0.0f || x >= GetWidth() || y >= GetHeight())
        return nullptr;
    return UIWidget::FindWidgetAt(x, y);
}

void UITouchScrollController::Draw(Canvas& canvas)
{
    if (!m_clipItems) {
        UIWidget::Draw(canvas);
    } else {
        canvas.PushState();
        const RectF clip = ClipOfLocalRect(canvas, RectF { static_cast<float>(m_clipRect.x), static_cast<float>(m_clipRect.y),
                                                           static_cast<float>(m_clipRect.width),
                                                           static_cast<float>(m_clipRect.height) });
        if (clip.width > 0.0f && clip.height > 0.0f) {
            canvas.SetClipRect(clip);
            UIWidget::Draw(canvas);
        }
        canvas.PopState();
    }
    if (UIServices::Get().widgetDebugDraw)
        canvas.DrawRectOutline(Color(0x00, 0xFF, 0x00, 0xFF), RectF { 0.0f, 0.0f, GetWidth(), GetHeight() });
}

void UITouchScrollController::OnUpdate(float dt)
{
    UIWidget::OnUpdate(dt);
    // A press on any strip suspends every strip's fling and animation.
    if (s_touchScrollPressed || m_dragging)
        return;
    if (m_speed > 0.0f) {
        const float step = m_speed * dt;
        const float next = GetOffset() + (m_flingForward ? step : -step);
        if (MinOffset() - FlingOvershoot < next && next < FlingOvershoot) {
            SetOffset(next);
            m_speed -= dt * m_flingDeceleration;
        } else {
            m_speed = 0.0f;
        }
        return;
    }
    m_speed = 0.0f;
    if (!m_settlePending)
        return;
    if (m_animating) {
        const float p = m_scrollClock.GetElapsed() / (static_cast<float>(m_scrollDuration) * 0.001f);
        if (p >= 1.0f) {
            m_animating = false;
            m_settlePending = false;
            SetOffset(m_scrollTarget);
            CallScrollCompleted();
        } else {
            const float q = p - 1.0f;
            SetOffset(m_scrollStart + (m_scrollTarget - m_scrollStart) * (1.0f - q * q * q * q));
        }
        return;
    }
    if (m_items.empty()) {
        m_settlePending = false;
        return;
    }
    Widget* target = IsFullyVisible(m_items.back()) ? m_items.back() : m_items[static_cast<size_t>(NearestToStartIndex())];
    const float settled = ClampOffset(-ItemStart(target));
    const float distance = std::fabs(GetOffset() - settled);
    if (distance < 0.0001f) {
        m_settlePending = false;
    } else if (distance * MillisecondsPerPixel < 1.0f) {
        // Too close to animate (the animation would take 0 ms): snap, or the
        // settle would be retried on every frame for ever.
        m_settlePending = false;
        SetOffset(settled);
    } else {
        ScrollToItem(target, false);
    }
}

void UITouchScrollController::OnAttached()
{
    if (m_content->GetParent() != this) {
        if (WidgetContainer* parent = m_content->GetParent())
            parent->RemoveChild(m_content);
        AddChild(m_content);
    }
    ResetContentCrossPosition();
    UpdateContentSize();
    if (m_front->GetParent() != this) {
        if (WidgetContainer* parent = m_front->GetParent())
            parent->RemoveChild(m_front);
        AddChild(m_front);
    }
    m_front->SetSize(GetWidth(), GetHeight());
    if (onItemFullyShown) {
        const std::vector<Widget*> shown = m_fullyVisibleItems;
        for (Widget* item : shown)
            onItemFullyShown(item);
    }
}

void UITouchScrollController::SetSize(float width, float height)
{
    UIWidget::SetSize(width, height);
    m_front->SetSize(width, height);
    ResetContentCrossPosition();
    m_clipRect = RectI { 0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height) };
    LayoutAll();
    UpdateContentSize();
    UpdateVisibility();
    UpdateFocusedItem();
}

void UITouchScrollController::SetVisible(bool visible)
{
    UIWidget::SetVisible(visible);
    UpdateArrowButtons();
}

// ---- Pointer input ----

PointF UITouchScrollController::ToItemPoint(const Widget* item, float x, float y) const
{
    float px = std::trunc(x);
    float py = std::trunc(y);
    for (const WidgetContainer* node = item; node && node != this; node = node->GetParent()) {
        px -= node->GetX();
        py -= node->GetY();
    }
    return { px, py };
}

Widget* UITouchScrollController::ItemUnder(float x, float y) const
{
    const float offset = GetOffset();
    return m_content->FindWidgetAt(m_horizontal ? x - offset : x, m_horizontal ? y : y - offset);
}

void UITouchScrollController::SetPressedItem(Widget* item)
{
    m_pressedItemToken.reset();
    m_pressedItem = item;
    if (item)
        m_pressedItemToken = item->AddListener(this);
}

void UITouchScrollController::ForgetPressedItem()
{
    m_pressedItemToken.reset();
    m_pressedItem = nullptr;
}

void UITouchScrollController::OnPointerDown(float x, float y, int button)
{
    if (button != 1 || m_scrollMode == ScrollIgnoreInput)
        return;
    Capture();
    m_lastPoint = { x, y };
    if (m_scrollMode == ScrollDragAndStep || m_scrollMode == ScrollDragOnly)
        s_touchScrollPressed = true;
    SetPressedItem(ItemUnder(x, y));
    if (m_pressedItem) {
        const PointF local = ToItemPoint(m_pressedItem, x, y);
        // The item may react by going away; the subscription then forgets it.
        m_pressedItem->OnPointerDown(local.x, local.y, 1);
    }
    ZeroVelocities();
}

void UITouchScrollController::OnPointerMove(float x, float y)
{
    if (!m_dragging && s_touchScrollPressed) {
        const float dx = x - m_lastPoint.x;
        const float dy = y - m_lastPoint.y;
        if (dx * dx + dy * dy > DragStartDistanceSquared) {
            m_dragging = true;
            if (onDragStarted)
                onDragStarted();
        }
    } else if (!m_dragging) {
        if (Widget* item = ItemUnder(x, y)) {
            const PointF local = ToItemPoint(item, x, y);
            item->OnPointerMove(local.x, local.y);
        }
    }
    if (m_dragging && s_touchScrollPressed) {
        if (m_canScroll)
            SetOffset(GetOffset() + Along(x - m_lastPoint.x, y - m_lastPoint.y));
        m_lastPoint = { x, y };
        if (Widget* pressed = m_pressedItem) {
            // A drag is no click: the item loses the press instead of seeing
            // a release.
            ForgetPressedItem();
            pressed->OnPointerLeave();
        }
    }
    if (!s_touchScrollPressed)
        m_dragging = false;
    if (m_dragging && m_canScroll)
        TakeSample(x, y);
}

void UITouchScrollController::TakeSample(float x, float y)
{
    m_currentSample = Sample { Along(x, y), GameClock::GetCurrentRoundedMs() };
    if (!m_sampleValid) {
        m_previousSample = m_currentSample;
        m_sampleValid = true;
        return;
    }
    const int64_t dt = m_currentSample.timeMs - m_previousSample.timeMs;
    if (dt <= 0)
        return;
    const float u = static_cast<float>(dt) / 1500.0f;
    const float v = (m_currentSample.coordinate - m_previousSample.coordinate) / u;
    m_speed += v - m_rawVelocity;
    m_rawVelocity = v;
    m_previousSample = m_currentSample;
}

void UITouchScrollController::ZeroVelocities()
{
    m_rawVelocity = 0.0f;
    m_speed = 0.0f;
    m_sampleValid = false;
}

void UITouchScrollController::OnPointerUp(float x, float y, int button)
{
    if (button != 1 || m_scrollMode == ScrollIgnoreInput)
        return;
    if (Widget* pressed = m_pressedItem) {
        ForgetPressedItem();
        const PointF local = ToItemPoint(pressed, x, y);
        pressed->OnPointerUp(local.x, local.y, 1);
    }
    ForgetPressedItem();
    ReleaseCapture();
    m_dragging = false;
    s_touchScrollPressed = false;
    if (!m_canScroll || m_animating)
        return;
    m_flingForward = m_speed > 0.0f;
    m_speed = std::min(std::fabs(m_speed), m_maxFlingSpeed);
    m_sampleValid = false;
    m_settlePending = m_snapAfterFling;
    m_animating = false;
    onScrollCompleted = nullptr;
}

void UITouchScrollController::OnPointerLeave()
{
    if (!m_dragging) {
        if (Widget* pressed = m_pressedItem) {
            ForgetPressedItem();
            pressed->OnPointerLeave();
        }
    }
    const std::vector<Widget*> items = m_items;
    for (Widget* item : items) {
        if (IndexOf(item) >= 0)
            item->OnPointerLeave();
    }
}

void UITouchScrollController::OnWheel(float delta)
{
    if (m_scrollMode == ScrollNone || m_scrollMode == ScrollDragOnly || m_scrollMode == ScrollIgnoreInput)
        return;
    const int32_t nearest = NearestToStartIndex();
    if (nearest < 0)
        return;
    if (delta < 0.0f)
        ScrollToItem(std::min(nearest + 1, GetItemCount() - 1), false);
    else if (delta > 0.0f)
        ScrollToItem(std::max(nearest - 1, 0), false);
}

// ---- Listener part ----

void UITouchScrollController::OnWidgetDetached(Widget* widget)
{
    if (widget && widget == m_pressedItem)
        ForgetPressedItem();
}

void UITouchScrollController::OnWidgetDestroyed(Widget* widget)
{
    if (!widget)
        return;
    if (widget == m_pressedItem)
        ForgetPressedItem();
    if (widget == m_previousButton)
        m_previousButton = nullptr;
    if (widget == m_nextButton)
        m_nextButton = nullptr;
    if (widget == m_slider)
        m_slider = nullptr;
    if (widget == m_front) {
        CreateFront();
        return;
    }
    if (widget != m_content)
        return;
    // The items die with the strip's content; they go to deferred deletion
    // rather than being left without a parent.
    const std::vector<Widget*> items = std::move(m_items);
    m_items.clear();
    m_fullyVisibleItems.clear();
    for (Widget* item : items)
        WidgetDeletionManager::ScheduleDelete(item);
    // The strip keeps working with a new, empty content.
    m_content = nullptr;
    CreateContent();
    SetFocusedItem(nullptr);
}

void UITouchScrollController::CreateFront()
{
    m_front = new FrontWidget(this);
    m_front->SetHitTestable(true);
    m_front->SetSize(GetWidth(), GetHeight());
    m_frontToken = m_front->AddListener(this);
    if (IsAttached())
        AddChild(m_front);
}

void UITouchScrollController::CreateContent()
{
    m_content = new ContentWidget(this);
    m_contentToken = m_content->AddListener(this);
    if (!IsAttached())
        return;
    AddChild(m_content);
    if (m_front->GetParent() == this)
        BringToFront(m_front);
}

}
