#pragma once

#include "platform/Window.h"

// The output window: the prompt text and the indented JSON text of the last Generate, each editable and each
// with a button that copies it, trimmed, to the clipboard. Built hidden; Generate fills and shows it.
class winPrompt : public platform::Window {
    Q_OBJECT
public:
    // The one output window, built hidden and empty when there is none.
    static winPrompt* instance();
    static winPrompt* existing();

    platform::Label* lblPromptOutput() const { return controlAs<platform::Label>(QStringLiteral("lblPromptOutput")); }
    platform::TextArea* txtPromptOutput() const {
        return controlAs<platform::TextArea>(QStringLiteral("txtPromptOutput"));
    }
    platform::Label* lblJsonOutput() const { return controlAs<platform::Label>(QStringLiteral("lblJsonOutput")); }
    platform::TextArea* txtJsonOutput() const { return controlAs<platform::TextArea>(QStringLiteral("txtJsonOutput")); }
    platform::PushButton* btnPromptCopy() const {
        return controlAs<platform::PushButton>(QStringLiteral("btnPromptCopy"));
    }
    platform::PushButton* btnJsonCopy() const { return controlAs<platform::PushButton>(QStringLiteral("btnJsonCopy")); }
    platform::PushButton* btnExit() const { return controlAs<platform::PushButton>(QStringLiteral("btnExit")); }

    void btnPromptCopy_Pressed(platform::PushButton* button);
    void btnJsonCopy_Pressed(platform::PushButton* button);
    void btnExit_Pressed(platform::PushButton* button);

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
