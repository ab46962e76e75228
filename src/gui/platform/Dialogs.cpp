#include "platform/Dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

namespace platform {

namespace {

Dialogs::FileAnswer& FileAnswerSlot() {
    static Dialogs::FileAnswer answer;
    return answer;
}

Dialogs::MessageSink& MessageSinkSlot() {
    static Dialogs::MessageSink sink;
    return sink;
}

Dialogs::ReplaceAnswer& ReplaceAnswerSlot() {
    static Dialogs::ReplaceAnswer answer;
    return answer;
}

std::optional<QString> ShowFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(nullptr, request.title, request.folder, request.filter);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (request.kind == FileDialogRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!request.suggestedName.isEmpty())
            dialog.selectFile(request.suggestedName);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // No default suffix: a native dialog would add it only after it has asked about the name as typed, so the file
    // then replaced is asked about by nobody. ChooseFile adds it, and asks.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> Dialogs::ChooseFile(const FileDialogRequest& request) {
    const std::optional<QString> chosen = FileAnswerSlot() ? FileAnswerSlot()(request) : ShowFileDialog(request);
    if (!chosen || request.kind != FileDialogRequest::Kind::Save || request.defaultSuffix.isEmpty() ||
        !QFileInfo(*chosen).suffix().isEmpty())
        return chosen;
    // A name given without an extension gets the default one. The dialog asked about the name as given; the file
    // that would be replaced is another one, so it is asked about here, a link to nothing included.
    const QString path = *chosen + QLatin1Char('.') + request.defaultSuffix;
    const QFileInfo target(path);
    if ((target.exists() || target.isSymLink()) && !ConfirmReplace(request.title, path))
        return std::nullopt;
    return path;
}

void Dialogs::ShowMessage(const QString& text) {
    if (MessageSinkSlot()) {
        MessageSinkSlot()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vesmira"), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool Dialogs::ConfirmReplace(const QString& title, const QString& path) {
    if (ReplaceAnswerSlot())
        return ReplaceAnswerSlot()(title, path);
    QMessageBox box(QMessageBox::Warning, title,
                    QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Yes;
}

QString Dialogs::DocumentsFolder() {
    // A fresh account may have no Documents folder yet; the home folder is the next best place to start.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() || !QDir(folder).exists() ? QDir::homePath() : folder;
}

void Dialogs::SetFileAnswer(FileAnswer answer) {
    FileAnswerSlot() = std::move(answer);
}

void Dialogs::SetMessageSink(MessageSink sink) {
    MessageSinkSlot() = std::move(sink);
}

void Dialogs::SetReplaceAnswer(ReplaceAnswer answer) {
    ReplaceAnswerSlot() = std::move(answer);
}

} // namespace platform
