#pragma once

#include "platform/Window.h"
#include "windows/output/PromptLayout.h"

// The output window: the prompt text and the indented JSON text of the last Generate, each editable and each
// with a button that copies it, trimmed, to the clipboard. Built hidden; Generate fills and shows it.
class winPrompt : public platform::Window {
    Q_OBJECT
public:
    // The one output window, built hidden and empty when there is none.
    static winPrompt* instance();
    static winPrompt* existing();

    // Control accessors, one per control in tab order, each returning its kind.
    VESMIRA_PROMPT_CONTROLS(VESMIRA_CONTROL_ACCESSOR)

    void btnPromptCopy_Pressed(platform::PushButton* button);
    void btnJsonCopy_Pressed(platform::PushButton* button);
    void btnExit_Pressed(platform::PushButton* button);

    // Whether this class itself handles the window event of that name. Qt has no such query by name, so the
    // answer is the class's own list; nothing in the program asks.
    bool IsEventImplemented(const QString& eventName) const;
    void ClearOutputs();
    void DisplayPrompt(const QString& promptText, const QString& jsonText);

protected:
    void Layout() override;
    void CreateControls() override;
    void Opening() override;

private:
    void _CreateControls0();
    void CopyTextArea(const QPlainTextEdit* area);
};
