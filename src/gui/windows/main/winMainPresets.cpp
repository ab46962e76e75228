/*
 * Saves and loads the form as preset files picked through file dialogs, both built by PresetDialog
 * from the settings file type. SavePreset reads each combo's text in ComboControls order, the
 * custom-accessories text and the ticked accessory names into one PresetValues, turns it into
 * bytes and writes them over the chosen file. LoadPreset reads and parses the file under a memory
 * limit and checks that the texts it would show fit in memory. Only then does it fill the combos,
 * the custom field and the check boxes and empty the output window. A failure in either ends in a
 * message.
 */
#include "windows/main/winMain.h"

#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Memory.h"
#include "presets/FileTypes.h"
#include "presets/PresetDocument.h"
#include "windows/output/winPrompt.h"

namespace {

// Throws instead of returning null, so PresetDialog can bind the result to a reference.
const vesmira::FileType& PresetFileType() {
    const vesmira::FileType* type = vesmira::FileTypeGroup1::Settings();
    if (!type)
        throw platform::NilObjectError(QStringLiteral("The preset file type"));
    return *type;
}

platform::FileDialogRequest PresetDialog(platform::FileDialogRequest::Kind kind, const QString& title) {
    const vesmira::FileType& type = PresetFileType();
    platform::FileDialogRequest request;
    request.kind = kind;
    request.title = title;
    request.folder = platform::Dialogs::DocumentsFolder();
    // Only a save dialog suggests a name; an open dialog starts with none.
    if (kind == platform::FileDialogRequest::Kind::Save)
        request.suggestedName = QStringLiteral("preset.vsr");
    request.filter = vesmira::DialogFilter(type);
    request.defaultSuffix = vesmira::DefaultSuffix(type);
    return request;
}

} // namespace

void winMain::SavePreset() {
    const std::optional<QString> chosen = platform::Dialogs::ChooseFile(
        PresetDialog(platform::FileDialogRequest::Kind::Save, QStringLiteral("Save Preset")));
    if (!chosen)
        return;
    try {
        vesmira::PresetValues values;
        const QList<platform::ComboBox*> combos = ComboControls();
        // Fields pair with combos by index; QList::value gives a null pointer for an index past
        // the list's end instead of failing.
        for (std::size_t i = 0; i < values.fields.size(); ++i)
            values.fields[i] = ComboText(combos.value(static_cast<qsizetype>(i)));
        const platform::TextField* custom = txtAccessoriesCustom();
        // A missing custom field is saved as an empty text.
        values.accessoriesCustom = custom ? custom->text() : QString();
        values.accessories = AccessoryNamesSelected();
        const QByteArray bytes = vesmira::PresetBytes(values);
        platform::WriteFileReplacing(*chosen, bytes);
    } catch (const std::exception& failure) {
        platform::Dialogs::ShowMessage(QStringLiteral("Unable to save preset: ") + QString::fromUtf8(failure.what()));
    }
}

void winMain::LoadPreset() {
    const std::optional<QString> chosen = platform::Dialogs::ChooseFile(
        PresetDialog(platform::FileDialogRequest::Kind::Open, QStringLiteral("Load Preset")));
    if (!chosen)
        return;
    try {
        // Everything is read and checked before the form changes, so a bad file changes nothing.
        const vesmira::PresetValues values =
            vesmira::ParsePreset(platform::ReadRegularFile(*chosen, vesmira::PresetLoadMemory));
        // Showing a text lays it out whole, which takes far more than reading it did. Counted on the texts the form
        // shows, so that what it never shows costs nothing here.
        quint64 shown = platform::ShownTextMemory(values.accessoriesCustom);
        for (const QString& field : values.fields)
            shown += platform::ShownTextMemory(field);
        if (platform::ExceedsAvailableMemory(shown))
            throw platform::PlatformError(platform::TooLargeToLoad);
        const QList<platform::ComboBox*> combos = ComboControls();
        for (std::size_t i = 0; i < values.fields.size(); ++i)
            SetComboValue(combos.value(static_cast<qsizetype>(i)), values.fields[i]);
        if (platform::TextField* custom = txtAccessoriesCustom())
            custom->setText(values.accessoriesCustom);
        ApplyAccessoriesFrom(&values.accessories);
        // Empties the output window, so a prompt generated from the earlier form is not left
        // showing beside the loaded values.
        winPrompt::instance()->ClearOutputs();
    } catch (const std::bad_alloc&) {
        platform::Dialogs::ShowMessage(QStringLiteral("Unable to load preset: ") + platform::TooLargeToLoad);
    } catch (const std::exception& failure) {
        platform::Dialogs::ShowMessage(QStringLiteral("Unable to load preset: ") + QString::fromUtf8(failure.what()));
    }
}
