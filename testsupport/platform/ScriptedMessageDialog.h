#pragma once

#include "platform/linux/MessageDialog.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace Kest::Testing {

// A message box that keeps every dialog shown and answers with the buttons a
// test scripted, in order, by label. A dialog shown while nothing is scripted
// stays open until the test chooses one of its buttons. As with the system's
// box, a dialog shown from a button's handler is answered after that handler
// returns, never inside it.
class ScriptedMessageDialog : public MessageDialog {
public:
    struct Dialog {
        std::string title;
        std::string content;
        std::vector<Command> commands;
        int defaultIndex { 0 };
        int cancelIndex { 0 };
        // The chosen button, or -1 while the dialog is open.
        int chosen { -1 };

        std::vector<std::string> Labels() const;
    };

    // Adds answers for the dialogs still to come.
    void Script(std::vector<std::string> labels);
    // Chooses a button of the last dialog that is still open; a label that
    // dialog lacks fails the test.
    void Choose(const std::string& label);

    const std::vector<Dialog>& Dialogs() const { return m_dialogs; }
    // The last dialog shown; fails the test when there was none.
    const Dialog& Last() const;
    void Clear();

    void Show(const std::string& title, const std::string& content, std::vector<Command> commands, int defaultIndex,
              int cancelIndex) override;

private:
    void Answer(size_t index, const std::string& label);

    std::vector<Dialog> m_dialogs;
    std::deque<std::string> m_script;
    std::deque<std::pair<size_t, std::string>> m_queue;
    bool m_answering { false };
};

}
