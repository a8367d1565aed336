#include "testsupport/platform/ScriptedMessageDialog.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kest::Testing {

std::vector<std::string> ScriptedMessageDialog::Dialog::Labels() const
{
    std::vector<std::string> labels;
    for (const Command& command : commands)
        labels.push_back(command.label);
    return labels;
}

void ScriptedMessageDialog::Script(std::vector<std::string> labels)
{
    for (std::string& label : labels)
        m_script.push_back(std::move(label));
}

void ScriptedMessageDialog::Show(const std::string& title, const std::string& content, std::vector<Command> commands,
                                 int defaultIndex, int cancelIndex)
{
    m_dialogs.push_back({ title, content, std::move(commands), defaultIndex, cancelIndex, -1 });
    if (m_script.empty())
        return;
    m_queue.emplace_back(m_dialogs.size() - 1, m_script.front());
    m_script.pop_front();
    if (m_answering)
        return;
    m_answering = true;
    while (!m_queue.empty()) {
        auto [index, label] = std::move(m_queue.front());
        m_queue.pop_front();
        Answer(index, label);
    }
    m_answering = false;
}

void ScriptedMessageDialog::Choose(const std::string& label)
{
    for (size_t i = m_dialogs.size(); i-- > 0;) {
        if (m_dialogs[i].chosen < 0) {
            Answer(i, label);
            return;
        }
    }
    ADD_FAILURE() << "no dialog is open to choose '" << label << "'";
}

const ScriptedMessageDialog::Dialog& ScriptedMessageDialog::Last() const
{
    static const Dialog none;
    if (m_dialogs.empty()) {
        ADD_FAILURE() << "no dialog was shown";
        return none;
    }
    return m_dialogs.back();
}

void ScriptedMessageDialog::Clear()
{
    m_dialogs.clear();
    m_script.clear();
    m_queue.clear();
}

void ScriptedMessageDialog::Answer(size_t index, const std::string& label)
{
    Dialog& dialog = m_dialogs[index];
    for (size_t button = 0; button < dialog.commands.size(); ++button) {
        if (dialog.commands[button].label != label)
            continue;
        dialog.chosen = static_cast<int>(button);
        // A copy: the handler may show a dialog, which grows the record.
        const std::function<void()> handler = dialog.commands[button].invoked;
        if (handler)
            handler();
        return;
    }
    ADD_FAILURE() << "the dialog '" << dialog.title << "' has no button '" << label << "'";
}

}
