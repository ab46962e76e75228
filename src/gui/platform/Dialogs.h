#pragma once

#include <QString>

#include <functional>
#include <optional>

// Modal file dialogs and message boxes go through here, so that tests can answer them without a person.
namespace platform {

struct FileDialogRequest {
    enum class Kind { Save, Open };
    Kind kind = Kind::Open;
    QString title;
    QString folder;
    QString suggestedName; // save only
    QString filter;        // e.g. "Settings (*.vsr)"
    QString defaultSuffix; // added to a save name typed without one, e.g. "vsr"; the dialog itself never adds it
};

class Dialogs {
public:
    using FileAnswer = std::function<std::optional<QString>(const FileDialogRequest&)>;
    using MessageSink = std::function<void(const QString& text)>;
    using ReplaceAnswer = std::function<bool(const QString& title, const QString& path)>;

    // Gives the chosen file's path, or nothing when the user cancels. A save name without an extension gets the
    // request's default suffix, after asking before it replaces an existing file of that name.
    static std::optional<QString> ChooseFile(const FileDialogRequest& request);
    // A modal message with one button.
    static void ShowMessage(const QString& text);
    // Asks, as the save dialog does, whether an existing file may be replaced; true for yes.
    static bool ConfirmReplace(const QString& title, const QString& path);

    // The user's Documents folder, looked up afresh at each call.
    static QString DocumentsFolder();

    // Test seams: while set, no real dialog is shown.
    static void SetFileAnswer(FileAnswer answer);
    static void SetMessageSink(MessageSink sink);
    static void SetReplaceAnswer(ReplaceAnswer answer);
};

} // namespace platform
