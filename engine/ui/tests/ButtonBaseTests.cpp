#include "engine/core/MetainfoSink.h"
#include "engine/ui/BaseNamedObjectProxy.h"
#include "engine/ui/ButtonBase.h"
#include "engine/ui/tests/RecordingWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

namespace Kest {
namespace {

using Testing::Join;
using Testing::Journal;

class RecordingButtonListener : public ButtonListener {
public:
    explicit RecordingButtonListener(Journal* journal) : m_journal(journal) {}

    void OnClick(int id) override
    {
        Log("click " + std::to_string(id));
        if (onClickId)
            onClickId();
    }
    void OnClick(ButtonBase* button) override { Log("click btn" + std::to_string(button->GetId())); }
    void OnLockedClick(int id) override { Log("locked " + std::to_string(id)); }
    void OnLockedClick(ButtonBase* button) override { Log("locked btn" + std::to_string(button->GetId())); }
    void OnPress(int id) override { Log("press " + std::to_string(id)); }
    void OnPress(ButtonBase* button) override { Log("press btn" + std::to_string(button->GetId())); }
    void OnRelease(int id) override { Log("release " + std::to_string(id)); }
    void OnRelease(ButtonBase* button) override { Log("release btn" + std::to_string(button->GetId())); }

    std::function<void()> onClickId;

private:
    void Log(const std::string& text) { m_journal->push_back(text); }

    Journal* m_journal;
};

using NamedButton = NamedWidget<ButtonBase, void>;

// Runs "down b | up b | leave | enter | lock | unlock | block | unblock" steps
// straight on the button, the way the widget manager delivers them.
void RunSteps(NamedButton& button, const std::string& script)
{
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line, ';')) {
        std::istringstream in(line);
        std::string op;
        int b = 0;
        in >> op >> b;
        if (op == "down")
            button.OnPointerDown(1, 1, b);
        else if (op == "up")
            button.OnPointerUp(1, 1, b);
        else if (op == "leave")
            button.OnPointerLeave();
        else if (op == "enter")
            button.OnPointerEnter();
        else if (op == "lock")
            button.SetLocked(true);
        else if (op == "unlock")
            button.SetLocked(false);
        else if (op == "block")
            button.SetNamedObjectState(BaseNamedObjectProxy::Blocked);
        else if (op == "unblock")
            button.SetNamedObjectState(BaseNamedObjectProxy::Released);
        else if (!op.empty())
            ADD_FAILURE() << "unknown step " << line;
    }
}

TEST(ButtonBase, EventsFollowTheClickProtocol)
{
    struct Case {
        const char* script;
        const char* events;
        bool pressedAfter;
    };
    const Case cases[] = {
        { "down 1; up 1", "press 7; press btn7; click 7; click btn7; release 7; release btn7", false },
        { "down 1", "press 7; press btn7", true }, // no auto-repeat while held
        { "down 2; up 2; down 3", "", false },     // only the primary button counts
        { "down 1; leave; enter; up 1", "press 7; press btn7; release 7; release btn7", false },
        { "up 1", "", false },                      // the press began elsewhere
        { "leave", "", false },
        { "lock; up 1", "locked 7; locked btn7", false },
        { "lock; down 1; up 1; leave", "locked 7; locked btn7", false },
        { "down 1; lock; up 1", "press 7; press btn7; locked 7; locked btn7", true },
        { "down 1; lock; up 1; leave", "press 7; press btn7; locked 7; locked btn7", false },
        { "block; down 1; up 1", "", false },
        { "block; lock; up 1", "", false },
        { "down 1; block; up 1", "press 7; press btn7", true },
        { "block; down 1; unblock; up 1", "", false },
        { "block; leave; unblock; down 1; up 1",
          "press 7; press btn7; click 7; click btn7; release 7; release btn7", false },
    };
    for (const Case& c : cases) {
        Journal journal;
        RecordingButtonListener listener(&journal);
        NamedButton button(7, &listener);
        RunSteps(button, c.script);
        EXPECT_EQ(Join(journal), c.events) << c.script;
        EXPECT_EQ(button.IsPressed(), c.pressedAfter) << c.script;
    }
}

TEST(ButtonBase, PointerEventsAreNotPassedOnToWidgetListenersOrParents)
{
    struct Heard : WidgetListener {
        void OnWidgetPointerEnter(Widget*) override { ++count; }
        void OnWidgetPointerDown(Widget*, float, float, int) override { ++count; }
        void OnWidgetPointerUp(Widget*, float, float, int) override { ++count; }
        void OnWidgetPointerLeave(Widget*) override { ++count; }
        int count { 0 };
    } heard;
    Journal journal;
    Testing::RecordingWidget parent(&journal, "P");
    parent.SetReceivesChildPointerEvents(true);
    ButtonBase button(1);
    parent.AddChild(&button);
    auto token = button.AddListener(&heard);
    button.OnPointerDown(0, 0, 1);
    button.OnPointerUp(0, 0, 1);
    button.OnPointerLeave();
    EXPECT_EQ(heard.count, 0);
    EXPECT_TRUE(journal.empty());
    button.OnPointerEnter(); // enter keeps the widget behaviour
    EXPECT_EQ(heard.count, 1);
    EXPECT_EQ(Join(journal), "P.enter");
    parent.RemoveChild(&button);
}

TEST(ButtonBase, ListenerBinding)
{
    Journal journal;
    RecordingButtonListener first(&journal);
    RecordingButtonListener second(&journal);
    ButtonBase button(3, &first);
    EXPECT_EQ(first.GetWatcherCount(), 1u);
    button.SetListener(&first);
    EXPECT_EQ(first.GetWatcherCount(), 1u);
    button.SetListener(&second);
    EXPECT_EQ(first.GetWatcherCount(), 0u);
    EXPECT_EQ(second.GetWatcherCount(), 1u);
    button.SetListener(nullptr);
    EXPECT_EQ(second.GetWatcherCount(), 0u);
    button.Click();
    button.LockedClick();
    EXPECT_TRUE(journal.empty());
}

TEST(ButtonBase, AListenerThatDiesFirstLeavesTheButtonSilent)
{
    Journal journal;
    auto listener = std::make_unique<RecordingButtonListener>(&journal);
    auto button = std::make_unique<ButtonBase>(4, listener.get());
    listener.reset();
    EXPECT_EQ(button->GetListener(), nullptr);
    button->OnPointerDown(0, 0, 1);
    button->OnPointerUp(0, 0, 1);
    EXPECT_TRUE(journal.empty());
    button.reset();
}

TEST(ButtonBase, TheButtonFormGoesToTheListenerSetAfterTheIdForm)
{
    Journal journal;
    RecordingButtonListener listener(&journal);
    ButtonBase button(5, &listener);
    listener.onClickId = [&] { button.SetListener(nullptr); };
    button.OnPointerDown(0, 0, 1);
    button.OnPointerUp(0, 0, 1);
    EXPECT_EQ(Join(journal), "press 5; press btn5; click 5");
}

TEST(ButtonBase, ClicksThroughTheWidgetManager)
{
    Journal journal;
    RecordingButtonListener listener(&journal);
    WidgetManager manager(nullptr);
    ButtonBase button(9, &listener);
    button.SetRect(10, 10, 30, 30);
    manager.AddChild(&button);
    manager.OnMouseDown(20, 20, 1);
    manager.OnMouseUp(20, 20, 1);
    button.SetLocked(true);
    manager.OnMouseDown(20, 20, 1);
    manager.OnMouseUp(20, 20, 1);
    EXPECT_EQ(Join(journal), "press 9; press btn9; click 9; click btn9; release 9; release btn9; locked 9; "
                             "locked btn9");
    manager.RemoveChild(&button);
}

struct IdentifierSink : MetainfoSink {
    void BeginObject(const char* className) override { lines.push_back(className); }
    void SetIdentifier(const char* identifier) override { lines.push_back(std::string("id ") + identifier); }
    void WriteFloat(const char* name, float value) override { lines.push_back(name); }
    Journal lines;
};

TEST(ButtonBase, MetainfoCarriesTheIdentifierForm)
{
    ButtonBase button(12);
    IdentifierSink sink;
    button.WriteMetainfo(sink);
    EXPECT_EQ(Join(sink.lines), "ButtonBase; left; top; right; bottom; id i12; left; top; right; bottom");
    EXPECT_TRUE(button.IsKindOf(Widget::StaticMetainfo()));
    EXPECT_EQ(ButtonBase::StaticMetainfo()->parent, Widget::StaticMetainfo());
}

}
}
