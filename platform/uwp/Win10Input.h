#pragma once

#include "platform/linux/PointerPoint.h"
#include "engine/core/CriticalSection.h"
#include "platform/uwp/InputEvent.h"
#include "platform/uwp/TouchIdTable.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Kest {
class AsyncAction;
class CoreWindow;
class IndependentInputSource;
class PlatformTextBox;
class UiElement;
class Win10Window;
}

namespace TheVesker_WindowsStore {

// The class of an input language, which decides where characters come from.
enum class InputLanguageKind : int32_t { Other = 0, Japanese = 1, ChineseSimplified = 2, Korean = 3 };

// The kind of a language tag: "zh-Hans" anywhere is Simplified Chinese,
// exactly "ja" Japanese, exactly "ko" Korean (all case-sensitive); anything
// else, and no language, is Other.
InputLanguageKind ClassifyInputLanguage(const std::string& languageTag);

// The button code of a mouse or pen point: 1 left, else 2 right, else 4
// middle, else the point's pointer id.
int32_t GetPointerButton(const Kest::PointerPoint& point);

// The application's own cursor (its cursor resource 101).
int CreateAppCursor();

// Carries every piece of user input into the engine. Each platform handler
// turns one event into a record and appends it to one queue under one lock;
// once per frame DispatchEvents hands the records, in arrival order, to the
// engine application's input listeners. Pointer events arrive on a thread of
// their own; keys, characters and input-method text on the UI thread.
class Win10Input {
public:
    static constexpr int AppCursorId = 101;

    Win10Input();
    ~Win10Input();
    Win10Input(const Win10Input&) = delete;
    Win10Input& operator=(const Win10Input&) = delete;

    // Once, on the UI thread, after the surface and the engine window exist.
    // Any of the three may be null (tests hand in only what they drive).
    void Initialize(Kest::CoreWindow* window, Kest::UiElement* panel, Kest::PlatformTextBox* textBox);
    // Once per frame on the UI thread.
    void DispatchEvents();
    // Stops the pointer thread first, then releases everything; later calls
    // of Initialize and DispatchEvents do nothing.
    void Dispose();
    bool IsDisposed() const { return m_disposed; }

    // Pointer handlers (pointer thread).
    void OnPointerPressed(const Kest::PointerPoint& point);
    void OnPointerMoved(const Kest::PointerPoint& point);
    void OnPointerReleased(const Kest::PointerPoint& point);
    void OnPointerWheelChanged(const Kest::PointerPoint& point);
    void OnPointerEntered(const Kest::PointerPoint& point);
    void OnPointerExited(const Kest::PointerPoint& point);

    // Key, character, text-box and language handlers (UI thread).
    void OnWindowKeyDown(int32_t virtualKey);
    void OnWindowKeyUp(int32_t virtualKey);
    void OnWindowCharacterReceived(uint32_t keyCode);
    void OnTextChanged();
    void OnTextCompositionStarted() { m_composing = true; }
    void OnTextCompositionEnded();
    void OnInputLanguageChanged(const std::string& languageTag);

    // Hands the text box's text on, by language kind.
    void ProcessTextBoxText();
    // n pairs of Backspace press and release; the caller holds the queue lock.
    void QueueBackspaces(int32_t n);

    // State for the shell and its tests.
    void SetWindow(Kest::Win10Window* window) { m_window = window; }
    void SetDisplayScale(float scale) { m_displayScale = scale; }
    float GetDisplayScale() const { return m_displayScale; }
    InputLanguageKind GetInputLanguageKind() const { return m_languageKind; }
    int32_t GetSentCount() const { return m_sentCount; }
    bool IsComposing() const { return m_composing; }
    int32_t GetLastPressedButton() const { return m_lastPressedButton; }
    size_t GetQueuedCount() const;
    // Blocks until the pointer thread has made its input source (tests).
    bool WaitForPointerSource(int timeoutMs) const;
    std::shared_ptr<Kest::IndependentInputSource> GetPointerSource() const;

private:
    // Appends a record; the caller holds the queue lock. Records from the
    // text box are its own: the text box may take them back while queued.
    void Queue(InputEvent* record, bool ownTextRecord = false);
    void QueuePointer(InputEventKind kind, const Kest::PointerPoint& point, int32_t button);
    void TransformPosition(const Kest::PointerPoint& point, float& x, float& y) const;
    bool IsMouseOrPen(const Kest::PointerPoint& point) const;
    // Takes this box's records that are still queued back out of the queue;
    // answers how many characters the engine has received from it since.
    int32_t WithdrawOwnRecords();
    void ClearText();
    void RunPointerInputLoop();

    Kest::Win10Window* m_window { nullptr };
    std::unique_ptr<TouchIdTable> m_touchTable;
    Kest::CoreWindow* m_coreWindow { nullptr };
    Kest::PlatformTextBox* m_textBox { nullptr };
    float m_displayScale { 1.0f };
    InputLanguageKind m_languageKind { InputLanguageKind::Other };
    int32_t m_sentCount { 0 };
    bool m_composing { false };

    mutable Kest::CriticalSection m_queueLock;
    std::vector<InputEvent*> m_queue;
    // Records of the text box still in the queue (under the queue lock).
    std::vector<InputEvent*> m_ownQueued;

    // The pointer thread and the source it services, under m_sourceLock.
    mutable std::mutex m_sourceLock;
    mutable std::condition_variable m_sourceReady;
    std::shared_ptr<Kest::IndependentInputSource> m_pointerSource;
    std::shared_ptr<Kest::AsyncAction> m_pointerThread;
    bool m_stopPointerThread { false };

    int m_cursor { 0 };
    // Written and read on the pointer thread only.
    int32_t m_lastPressedButton { 1 };
    bool m_initialized { false };
    bool m_disposed { false };

    // Subscriptions, ended by Dispose so that no handler outlives the object.
    int64_t m_keyDownToken { 0 };
    int64_t m_keyUpToken { 0 };
    int64_t m_characterToken { 0 };
    int64_t m_textChangedToken { 0 };
    int64_t m_compositionStartedToken { 0 };
    int64_t m_compositionEndedToken { 0 };
    int64_t m_languageToken { 0 };
};

}
