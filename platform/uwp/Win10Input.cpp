#include "platform/uwp/Win10Input.h"

#include "engine/app/GameAppBase.h"
#include "platform/linux/AsyncAction.h"
#include "platform/linux/CoreWindow.h"
#include "platform/linux/IndependentInputSource.h"
#include "platform/linux/PlatformTextBox.h"
#include "platform/linux/TextServicesManager.h"
#include "engine/core/ComponentContainer.h"
#include "platform/uwp/Win10Window.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace TheVesker_WindowsStore {

namespace {

constexpr int32_t BackspaceKey = 8;

}

InputLanguageKind ClassifyInputLanguage(const std::string& languageTag)
{
    if (languageTag.find("zh-Hans") != std::string::npos)
        return InputLanguageKind::ChineseSimplified;
    if (languageTag == "ja")
        return InputLanguageKind::Japanese;
    if (languageTag == "ko")
        return InputLanguageKind::Korean;
    return InputLanguageKind::Other;
}

int32_t GetPointerButton(const Kest::PointerPoint& point)
{
    if (point.isLeftButtonPressed)
        return 1;
    if (point.isRightButtonPressed)
        return 2;
    if (point.isMiddleButtonPressed)
        return 4;
    return static_cast<int32_t>(point.pointerId);
}

int CreateAppCursor()
{
    return Win10Input::AppCursorId;
}

Win10Input::Win10Input()
    : m_touchTable(std::make_unique<TouchIdTable>())
{
}

Win10Input::~Win10Input()
{
    Dispose();
}

void Win10Input::Initialize(Kest::CoreWindow* window, Kest::UiElement* panel, Kest::PlatformTextBox* textBox)
{
    if (m_disposed || m_initialized)
        return;
    m_initialized = true;
    m_window = Kest::ComponentContainer<Kest::Object>::Instance().Find<Kest::Win10Window>();
    m_cursor = CreateAppCursor();
    m_coreWindow = window;
    if (window) {
        m_displayScale = static_cast<float>(window->GetRawPixelsPerViewPixel());
        m_keyDownToken = window->KeyDown.Add([this](int key) { OnWindowKeyDown(key); });
        m_keyUpToken = window->KeyUp.Add([this](int key) { OnWindowKeyUp(key); });
        m_characterToken = window->CharacterReceived.Add([this](uint32_t code) { OnWindowCharacterReceived(code); });
    }
    if (textBox) {
        m_textBox = textBox;
        m_textChangedToken = textBox->TextChanged.Add([this](Kest::PlatformTextBox&) { OnTextChanged(); });
        m_compositionStartedToken
            = textBox->TextCompositionStarted.Add([this](Kest::PlatformTextBox&) { OnTextCompositionStarted(); });
        m_compositionEndedToken
            = textBox->TextCompositionEnded.Add([this](Kest::PlatformTextBox&) { OnTextCompositionEnded(); });
    }
    m_languageToken = Kest::TextServicesManager::ForCurrentView().InputLanguageChanged.Add(
        [this](const std::string& tag) { OnInputLanguageChanged(tag); });
    if (window) {
        m_pointerThread = Kest::AsyncAction::Run([this](Kest::AsyncAction&) { RunPointerInputLoop(); },
                                                 Kest::AsyncAction::Priority::High);
    }
}

void Win10Input::RunPointerInputLoop()
{
    std::shared_ptr<Kest::IndependentInputSource> source;
    {
        std::lock_guard<std::mutex> lock(m_sourceLock);
        if (m_stopPointerThread || !m_coreWindow)
            return;
        source = m_coreWindow->CreateIndependentInputSource();
        source->PointerPressed.Add([this](const Kest::PointerPoint& p) { OnPointerPressed(p); });
        source->PointerMoved.Add([this](const Kest::PointerPoint& p) { OnPointerMoved(p); });
        source->PointerReleased.Add([this](const Kest::PointerPoint& p) { OnPointerReleased(p); });
        source->PointerWheelChanged.Add([this](const Kest::PointerPoint& p) { OnPointerWheelChanged(p); });
        source->PointerEntered.Add([this](const Kest::PointerPoint& p) { OnPointerEntered(p); });
        source->PointerExited.Add([this](const Kest::PointerPoint& p) { OnPointerExited(p); });
        source->SetPointerCursor(m_cursor);
        m_pointerSource = source;
    }
    m_sourceReady.notify_all();
    source->ProcessEvents();
}

bool Win10Input::WaitForPointerSource(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_sourceLock);
    return m_sourceReady.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [this] { return m_pointerSource != nullptr; });
}

std::shared_ptr<Kest::IndependentInputSource> Win10Input::GetPointerSource() const
{
    std::lock_guard<std::mutex> lock(m_sourceLock);
    return m_pointerSource;
}

void Win10Input::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;

    // The pointer thread goes first: its handlers use the queue and its lock,
    // which are released below.
    std::shared_ptr<Kest::AsyncAction> thread;
    {
        std::lock_guard<std::mutex> lock(m_sourceLock);
        m_stopPointerThread = true;
        if (m_pointerSource)
            m_pointerSource->Quit();
        thread = std::move(m_pointerThread);
    }
    if (thread) {
        thread->Cancel();
        thread->Wait();
    }
    {
        std::lock_guard<std::mutex> lock(m_sourceLock);
        m_pointerSource.reset();
    }

    if (m_coreWindow) {
        m_coreWindow->KeyDown.Remove(m_keyDownToken);
        m_coreWindow->KeyUp.Remove(m_keyUpToken);
        m_coreWindow->CharacterReceived.Remove(m_characterToken);
    }
    if (m_textBox) {
        m_textBox->TextChanged.Remove(m_textChangedToken);
        m_textBox->TextCompositionStarted.Remove(m_compositionStartedToken);
        m_textBox->TextCompositionEnded.Remove(m_compositionEndedToken);
    }
    if (m_languageToken)
        Kest::TextServicesManager::ForCurrentView().InputLanguageChanged.Remove(m_languageToken);

    std::vector<InputEvent*> records;
    {
        std::lock_guard<Kest::CriticalSection> lock(m_queueLock);
        records.swap(m_queue);
        m_ownQueued.clear();
    }
    for (InputEvent* record : records)
        delete record;
    m_cursor = 0;
    m_coreWindow = nullptr;
    m_textBox = nullptr;
    m_touchTable.reset();
}

size_t Win10Input::GetQueuedCount() const
{
    std::lock_guard<Kest::CriticalSection> lock(m_queueLock);
    return m_queue.size();
}

void Win10Input::Queue(InputEvent* record, bool ownTextRecord)
{
    m_queue.push_back(record);
    if (ownTextRecord)
        m_ownQueued.push_back(record);
}

void Win10Input::DispatchEvents()
{
    if (m_disposed || !Kest::GameAppBase::Instance())
        return;
    std::vector<InputEvent*> records;
    {
        std::lock_guard<Kest::CriticalSection> lock(m_queueLock);
        records.swap(m_queue);
        // Handed on from here: the text box can no longer take them back.
        m_ownQueued.clear();
    }
    for (InputEvent* record : records)
        record->Dispatch();
    for (InputEvent* record : records)
        delete record;
}

// Pointer input

bool Win10Input::IsMouseOrPen(const Kest::PointerPoint& point) const
{
    return point.deviceType == Kest::PointerDeviceType::Mouse || point.deviceType == Kest::PointerDeviceType::Pen;
}

void Win10Input::TransformPosition(const Kest::PointerPoint& point, float& x, float& y) const
{
    x = point.x * m_displayScale;
    y = point.y * m_displayScale;
    if (Kest::GameAppBase::Instance() && m_window) {
        const float scale = m_window->GetScaleFactor();
        x *= scale;
        y *= scale;
    }
}

void Win10Input::QueuePointer(InputEventKind kind, const Kest::PointerPoint& point, int32_t button)
{
    float x = 0.0f;
    float y = 0.0f;
    TransformPosition(point, x, y);
    if (IsMouseOrPen(point))
        Queue(new MouseEvent(kind, x, y, button));
    else
        Queue(new TouchEvent(kind, x, y, point.pointerId, m_touchTable.get()));
}

void Win10Input::OnPointerPressed(const Kest::PointerPoint& point)
{
    if (!m_window)
        return;
    std::lock_guard<Kest::CriticalSection> lock(m_queueLock);
    if (IsMouseOrPen(point)) {
        m_lastPressedButton = GetPointerButton(point);
        QueuePointer(InputEventKind::MouseDown, point, m_lastPressedButton);
    } else if (point.deviceType == Kest::PointerDeviceType::Touch) {
        QueuePointer(InputEventKind::TouchBegin, point, 0);
    }
}

void Win10Input::OnPointerMoved(const Kest::PointerPoint& point)
{
    if (!m_window)
        return;
    std::lock_guard<Kest::CriticalSection> lock(m_queueLock);
    if (IsMouseOrPen(point))
        QueuePointer(InputEventKind::MouseMove, point, 0);
    else if (point.deviceType == Kest::PointerDeviceType::Touch)
        QueuePointer(InputEventKind::TouchMove, point, 0);
}

void Win10Input::OnPointerReleased(const Kest::PointerPoint& point)
{
    if (!m_window)
        return;
    std::lock_guard<Kest::CriticalSection> lock(m_queueLock);
    if (IsMouseOrPen(point))
        QueuePointer(InputEventKind::MouseUp, point, m_lastPressedButton);
    else if (point.deviceType == Kest::PointerDeviceType::Touch)
        QueuePointer(InputEventKind::TouchEnd, point, 0);
}

void Win10Input::OnPointerEntered(const Kest::PointerPoint& point)
{
    if (!m_window || !IsMouseOrPen(point))
        return;
    std::lock_guard<Kest::CriticalSection> lock(m_queueLock);
    QueuePointer(InputEventKind::MouseEnter, point, 0);
}

void Win10Input::OnPointerExited(const Kest::PointerPoint& point)
{
    if (!m_window || !IsMouseOrPen(point))
        return;
    std::lock_guard<Kest::CriticalSection> lock(m_queueLock);
    QueuePointer(InputEventKind::MouseLeave, point, 0);
}

void Win10Input::OnPointerWheelChanged(const Kest::PointerPoint& point)
{
    if (point.isHorizontalMouseWheel)
        return;
    std::lock_guard<Kest::CriticalSection> lock(m_queueLock);
    Queue(new MouseWheelEvent(static_cast<float>(point.mouseWheelDelta / 120.0)));
}

// Keys and characters

void Win10Input::OnWindowKeyDown(int32_t virtualKey)
{
    std::lock_guard<Kest::CriticalSection> lock(m_queueLock);
    Queue(new KeyEvent(virtualKey, 0));
}

void Win10Input::OnWindowKeyUp(int32_t virtualKey)
{
    std::lock_guard<Kest::CriticalSection> lock(m_queueLock);
    Queue(new KeyEvent(virtualKey, 1));
}

void Win10Input::OnWindowCharacterReceived(uint32_t keyCode)
{
    if (m_languageKind != InputLanguageKind::Other)
        return;
    std::lock_guard<Kest::CriticalSection> lock(m_queueLock);
    Queue(new CharEvent(keyCode));
}

void Win10Input::OnTextChanged()
{
    if (m_languageKind != InputLanguageKind::Other)
        ProcessTextBoxText();
}

void Win10Input::OnTextCompositionEnded()
{
    if (m_languageKind == InputLanguageKind::Korean)
        ProcessTextBoxText();
    m_composing = false;
}

void Win10Input::OnInputLanguageChanged(const std::string& languageTag)
{
    m_languageKind = ClassifyInputLanguage(languageTag);
    {
        std::lock_guard<Kest::CriticalSection> lock(m_queueLock);
        m_sentCount = 0;
        // What the box handed on so far is the engine's now.
        m_ownQueued.clear();
    }
    if (m_languageKind == InputLanguageKind::Korean && m_textBox)
        ClearText();
}

void Win10Input::QueueBackspaces(int32_t n)
{
    const bool own = m_languageKind == InputLanguageKind::Japanese;
    for (int32_t i = 0; i < n; ++i) {
        Queue(new KeyEvent(BackspaceKey, 0), own);
        Queue(new KeyEvent(BackspaceKey, 1), own);
    }
}

void Win10Input::ClearText()
{
    if (m_textBox)
        m_textBox->SetText(std::u16string());
}

int32_t Win10Input::WithdrawOwnRecords()
{
    // The engine holds what the box sent minus what is still waiting: a
    // waiting character never arrived, a waiting Backspace never erased.
    int32_t received = m_sentCount;
    for (InputEvent* record : m_ownQueued) {
        auto it = std::find(m_queue.begin(), m_queue.end(), record);
        if (it == m_queue.end())
            continue;
        m_queue.erase(it);
        if (dynamic_cast<CharEvent*>(record))
            --received;
        else if (auto* key = dynamic_cast<KeyEvent*>(record); key && key->released == 0)
            ++received;
        delete record;
    }
    m_ownQueued.clear();
    return received > 0 ? received : 0;
}

void Win10Input::ProcessTextBoxText()
{
    if (!m_textBox)
        return;
    const std::u16string text = m_textBox->GetText();
    if (text.empty())
        return;
    bool clearText = false;
    {
        std::lock_guard<Kest::CriticalSection> lock(m_queueLock);
        const auto length = static_cast<int32_t>(text.size());
        switch (m_languageKind) {
        case InputLanguageKind::Japanese: {
            // Only the box's own waiting records are replaced; pointer, key
            // and other records queued meanwhile stay and keep their order.
            QueueBackspaces(WithdrawOwnRecords());
            m_sentCount = length;
            for (char16_t unit : text)
                Queue(new CharEvent(unit), true);
            if (!m_composing) {
                // The text is committed: the box starts empty, and nothing of
                // it is to be erased by the next text.
                clearText = true;
                m_sentCount = 0;
                m_ownQueued.clear();
            }
            break;
        }
        case InputLanguageKind::ChineseSimplified: {
            bool queued = false;
            for (char16_t unit : text) {
                // Latin letters and apostrophes are the pinyin being typed.
                if ((unit >= 65 && unit <= 122) || unit == 39)
                    continue;
                Queue(new CharEvent(unit));
                queued = true;
            }
            clearText = queued;
            break;
        }
        case InputLanguageKind::Korean:
            QueueBackspaces(m_sentCount);
            for (char16_t unit : text)
                Queue(new CharEvent(unit));
            m_sentCount = length;
            break;
        case InputLanguageKind::Other:
            break;
        }
    }
    // Emptying the box raises TextChanged again, outside the lock; the empty
    // text then does nothing.
    if (clearText)
        ClearText();
}

}
