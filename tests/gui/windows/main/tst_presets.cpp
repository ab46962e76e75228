#include "app/App.h"
#include "form/FormData.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Memory.h"
#include "platform/SystemFiles.h"
#include "presets/FileTypes.h"
#include "presets/PresetDocument.h"
#include "windows/main/winMain.h"
#include "windows/output/winPrompt.h"

#include "support/TestWindows.h"
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <QTest>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <sys/fsuid.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// What the form shows: every field's raw text, the custom accessories, the ticked names.
struct FormState {
    QStringList fields;
    QString custom;
    QStringList ticked;
    bool operator==(const FormState&) const = default;
};

char* toString(const FormState& s) {
    return qstrdup(
        qPrintable(u"fields %1 | custom '%2' | ticked %3"_s.arg(s.fields.join(u'|'), s.custom, s.ticked.join(u','))));
}

// Every name under a folder, hidden ones included: a failed save must leave no file of its own behind.
QStringList Listing(const QString& folder) {
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next();
    names.sort();
    return names;
}

// The system's own text for an error number, in the language the test runs in: the program passes it on as it is.
QString SystemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The permission bits of a file, or a value that no file has.
mode_t Mode(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

// While it lives, files are reached with the rights of the unprivileged user "nobody"; the rest of the process keeps
// its own.
class AsNobody {
public:
    AsNobody() {
        ::setfsgid(65534);
        ::setfsuid(65534);
        dropped = ::setfsuid(static_cast<uid_t>(-1)) == 65534;
    }
    ~AsNobody() {
        ::setfsuid(0);
        ::setfsgid(0);
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;
    bool dropped = false;
};

// Who saves: the test's own process; the user nobody; or the user nobody in a user namespace that maps no one else.
enum class Actor { Process, Nobody, NobodyInUserNamespace };

// Owners of a shared folder and of a link in it, other than root, nobody and each other.
constexpr uid_t FolderOwner = 4242;
constexpr uid_t OtherUser = 4343;

// The ways a save can make its new file: without a name until it is whole; with a hidden name from the start, as
// where the file system has no unnamed files; and without a name that the system then cannot give it (a partial
// /proc, linking refused), after which the text goes again to a named file.
struct Route {
    const char* name;
    platform::UnnamedFileFault fault;
};
constexpr Route UnnamedRoute{"unnamed new file", {}};
constexpr Route NamedRoute{"named new file", {EOPNOTSUPP, 0}};
constexpr Route UnlinkableRoute{"unnamed new file that may not be linked", {0, EPERM}};
constexpr Route PartialProcRoute{"unnamed new file that /proc cannot name", {0, ENOENT}};

// The names in `after` that are not in `before`, as file names.
QStringList Added(const QStringList& after, const QStringList& before) {
    QStringList added;
    for (const QString& path : after)
        if (!before.contains(path))
            added << QFileInfo(path).fileName();
    return added;
}

} // namespace

Q_DECLARE_METATYPE(platform::UnnamedFileFault)
Q_DECLARE_METATYPE(Actor)

class tst_Presets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        vesmira::FileTypeGroup1::_Initialize();
        // Qt's own file dialog keeps its history in the user's settings; tests keep theirs apart.
        QStandardPaths::setTestModeEnabled(true);
    }

    void init() {
        QVERIFY(dir.isValid());
        messages.clear();
        requests.clear();
        answer.reset();
        platform::Dialogs::SetMessageSink([this](const QString& text) { messages << text; });
        questions.clear();
        replace = false;
        platform::Dialogs::SetReplaceAnswer([this](const QString& title, const QString& path) {
            questions << title + u": "_s + QFileInfo(path).fileName();
            return replace;
        });
        platform::Dialogs::SetFileAnswer([this](const platform::FileDialogRequest& request) {
            requests << request;
            return answer;
        });
        window = winMain::instance();
    }
    void cleanup() {
        platform::SetWriteCall({});
        platform::SetUnnamedFileFault({});
        CloseAllWindows();
    }

    void dialogsAskForPresetFiles() {
        window->SavePreset();
        window->LoadPreset();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].kind, platform::FileDialogRequest::Kind::Save);
        QCOMPARE(requests[0].title, u"Save Preset"_s);
        QCOMPARE(requests[0].suggestedName, u"preset.vsr"_s);
        QCOMPARE(requests[0].filter, u"Settings (*.vsr)"_s);
        QCOMPARE(requests[0].folder, platform::Dialogs::DocumentsFolder());
        QCOMPARE(requests[1].kind, platform::FileDialogRequest::Kind::Open);
        QCOMPARE(requests[1].title, u"Load Preset"_s);
        QCOMPARE(requests[1].filter, u"Settings (*.vsr)"_s);
        QVERIFY(messages.isEmpty());
    }

    void cancelChangesNothing() {
        fill();
        const FormState before = state();
        window->GeneratePrompt();
        window->SavePreset();
        window->LoadPreset();
        QCOMPARE(state(), before);
        QVERIFY(messages.isEmpty());
        QVERIFY(!winPrompt::existing()->txtPromptOutput()->toPlainText().isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    void roundTripKeepsEveryValue() {
        fill();
        for (QCheckBox* box : window->accessoryCheckboxes)
            box->setChecked(true);
        const QString path = dir.filePath(u"all.vsr"_s);
        answer = path;
        window->SavePreset();
        QVERIFY(messages.isEmpty());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(!bytes.contains('\n'));
        QVERIFY(bytes.endsWith('}'));
        const auto doc = nlohmann::ordered_json::parse(bytes.toStdString());
        QCOMPARE(doc.size(), std::size_t{19});
        QCOMPARE(doc.begin().key(), std::string("style"));
        QCOMPARE(doc["style"].get<std::string>(), std::string("Anime \"cinematic\""));
        QCOMPARE(doc["accessories"].size(), std::size_t{14});

        const FormState saved = trimmed(state());
        window->ClearForm();
        window->LoadPreset();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        QCOMPARE(state(), saved);
    }

    // No field has a length limit, on load or on save.
    void longFieldsLoadAndSaveBackByteForByte() {
        const QString longText(40000, u'x');
        vesmira::PresetValues values;
        values.fields[0] = longText;
        values.fields[16] = longText;
        values.accessoriesCustom = longText;
        const QByteArray stored = vesmira::PresetBytes(values);
        answer = write(u"long.vsr"_s, stored);
        window->LoadPreset();
        QVERIFY(messages.isEmpty());
        QCOMPARE(window->cmbStyle()->currentText().size(), 40000);
        answer = dir.filePath(u"saved.vsr"_s);
        window->SavePreset();
        QFile saved(*answer);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), stored);
    }

    // A name typed without an extension gets ".vsr". The dialog has asked about the name as typed, so replacing a
    // file under the longer name needs a question of its own, also when that name is a link to nothing yet.
    void savingTypedNameGetsTheExtension_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("replaceAnswer");
        QTest::addColumn<QStringList>("expectedQuestions");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("new name") << u"hero"_s << u"hero.vsr"_s << QString() << false << QStringList() << true;
        QTest::newRow("name ending in a dot, kept")
            << u"hero."_s << u"hero..vsr"_s << u"file"_s << false << QStringList{u"Save Preset: hero..vsr"_s} << false;
        QTest::newRow("name ending in a dot, replaced")
            << u"hero."_s << u"hero..vsr"_s << u"file"_s << true << QStringList{u"Save Preset: hero..vsr"_s} << true;
        QTest::newRow("name with the extension, asked by the dialog only")
            << u"hero.vsr"_s << u"hero.vsr"_s << u"file"_s << false << QStringList() << true;
        QTest::newRow("dangling link, kept") << u"hero"_s << u"hero.vsr"_s << u"dangling link"_s << false
                                             << QStringList{u"Save Preset: hero.vsr"_s} << false;
        QTest::newRow("dangling link, replaced: its target is written")
            << u"hero"_s << u"hero.vsr"_s << u"dangling link"_s << true << QStringList{u"Save Preset: hero.vsr"_s}
            << true;
    }
    void savingTypedNameGetsTheExtension() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QFETCH(QString, existing);
        QFETCH(bool, replaceAnswer);
        QFETCH(QStringList, expectedQuestions);
        QFETCH(bool, replaced);
        const QString path = dir.filePath(saved);
        QFile::remove(path);
        QFile::remove(dir.filePath(u"elsewhere.vsr"_s));
        if (existing == u"file")
            write(saved, "keep me");
        else if (existing == u"dangling link")
            QVERIFY(::symlink(QFile::encodeName(dir.filePath(u"elsewhere.vsr"_s)).constData(),
                              QFile::encodeName(path).constData()) == 0);
        replace = replaceAnswer;
        answer = dir.filePath(typed);
        window->SavePreset();
        QCOMPARE(questions, expectedQuestions);
        QVERIFY(messages.isEmpty());
        const QByteArray now = Content(path);
        QCOMPARE(now.startsWith("{\"style\""), replaced);
        if (existing == u"file" && !replaced)
            QCOMPARE(now, QByteArray("keep me"));
        if (existing == u"dangling link")
            QVERIFY(QFileInfo(path).isSymLink());
    }

    // Qt's own save dialog, as a user drives it: whatever the dialog itself does with the name, the file that would
    // be replaced is asked about exactly once.
    void theSaveDialogAsksOnceBeforeReplacing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("dialogQuestions");
        QTest::addColumn<QStringList>("programQuestions");
        QTest::newRow("typed without the extension")
            << u"hero"_s << QStringList() << QStringList{u"Save Preset: hero.vsr"_s};
        QTest::newRow("typed with the extension") << u"hero.vsr"_s << QStringList{u"hero.vsr"_s} << QStringList();
    }
    void theSaveDialogAsksOnceBeforeReplacing() {
        QFETCH(QString, typed);
        QFETCH(QStringList, dialogQuestions);
        QFETCH(QStringList, programQuestions);
        const QString path = write(u"hero.vsr"_s, "keep me");
        write(u"heroine.vsr"_s, "keep me too");
        platform::Dialogs::SetFileAnswer({});
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
        QStringList asked;
        bool typedIn = false;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked << (box->text().contains(u"hero.vsr"_s) ? u"hero.vsr"_s : box->text());
                box->button(QMessageBox::No)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                if (typedIn) { // the dialog was told not to replace: give up
                    dialog->reject();
                    return;
                }
                auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
                if (!name) {
                    dialog->reject();
                    return;
                }
                name->setText(dir.filePath(typed));
                typedIn = true;
                // Later, so that this timer is free to answer a question the dialog may ask meanwhile.
                QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
            }
        });
        driver.start(20);
        // Inside the application's own event loop: once a window has been closed, the program has been told to quit,
        // and a modal dialog outside that loop would return at once.
        QTimer::singleShot(0, this, [this] {
            window->SavePreset();
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
        driver.stop();
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
        QVERIFY(typedIn);
        QCOMPARE(asked, dialogQuestions);
        QCOMPARE(questions, programQuestions);
        QVERIFY(messages.isEmpty());
        QCOMPARE(Content(path), QByteArray("keep me"));
    }

    // A new file gets the mode that the user's umask gives new files.
    void freshFormSavesEmptyTexts() {
        answer = dir.filePath(u"fresh.vsr"_s);
        const mode_t mask = ::umask(027);
        window->SavePreset();
        ::umask(mask);
        QCOMPARE(Mode(*answer), mode_t(0640));
        QFile file(*answer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith(R"({"style":"","race":"",)"));
        QVERIFY(bytes.endsWith(R"("accessoriesCustom":"","accessories":[]})"));
    }

    void loadingSetsTheForm_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("custom");
        QTest::addColumn<QStringList>("ticked");
        const QStringList empty(17);
        QTest::newRow("empty file") << QByteArray() << empty << QString() << QStringList();
        QTest::newRow("blanks only") << QByteArray(" \n\t ") << empty << QString() << QStringList();
        QTest::newRow("empty object") << QByteArray("{}") << empty << QString() << QStringList();
        QTest::newRow("top-level null") << QByteArray("null") << empty << QString() << QStringList();
        QStringList some = empty;
        some[0] = u"  Noir "_s;
        some[2] = u"Female"_s;
        QTest::newRow("keys in another order, unknown and missing keys")
            << QByteArray(R"({"extra":1,"gender":"Female","accessoriesCustom":" a,,b ","style":"  Noir "})") << some
            << u" a,,b "_s << QStringList();
        QStringList typed = empty;
        typed[3] = u"42"_s;
        typed[4] = u"true"_s;
        typed[5] = u"1.5"_s;
        QTest::newRow("numbers, booleans and nulls")
            << QByteArray(R"({"age":42,"profession":true,"face":1.5,"race":null,"accessories":null})") << typed
            << QString() << QStringList();
        QTest::newRow("accessory names")
            << QByteArray(R"({"accessories":["ring","  MASK ","Hat","Ring",7,null,"Sun glasses"]})") << empty
            << QString() << QStringList{u"Ring"_s, u"Mask"_s};
        QTest::newRow("accessories an empty object")
            << QByteArray(R"({"accessories":{}})") << empty << QString() << QStringList();
        QStringList unicode = empty;
        unicode[16] = u"keine Unsch\u00e4rfe \\ \"x\""_s;
        QTest::newRow("non-ASCII and escapes") << QByteArray("{\"negative\":\"keine Unsch\xc3\xa4rfe \\\\ \\\"x\\\"\"}")
                                               << unicode << QString() << QStringList();
    }
    void loadingSetsTheForm() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, fields);
        QFETCH(QString, custom);
        QFETCH(QStringList, ticked);
        fill();
        window->GeneratePrompt();
        window->LoadPreset(); // cancelled: nothing happens
        answer = write(u"case.vsr"_s, content);
        window->LoadPreset();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        QCOMPARE(state(), (FormState{fields, custom, ticked}));
        winPrompt* output = winPrompt::existing();
        QVERIFY(output->isVisible()); // stays where it was, emptied
        QCOMPARE(output->txtPromptOutput()->toPlainText(), QString());
        QCOMPARE(output->txtJsonOutput()->toPlainText(), QString());
        QCOMPARE(window->cmbRace()->count(), 14);
    }

    void loadingAfterExitBuildsAHiddenEmptyOutputWindow() {
        window->GeneratePrompt();
        winPrompt::existing()->close();
        answer = write(u"ok.vsr"_s, "{}");
        window->LoadPreset();
        QVERIFY(winPrompt::existing());
        QVERIFY(!winPrompt::existing()->isVisible());
    }

    void badFilesChangeNothing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("invalid JSON") << QByteArray("{\"style\":") << u"parse error"_s;
        QTest::newRow("top-level array") << QByteArray("[1,2]") << QString();
        QTest::newRow("top-level text") << QByteArray("\"style\"") << QString();
        QTest::newRow("accessories a text") << QByteArray(R"({"style":"X","accessories":"Ring"})") << u"accessories"_s;
        QTest::newRow("accessories a non-empty object")
            << QByteArray(R"({"style":"X","accessories":{"a":"Ring"}})") << u"accessories"_s;
        QTest::newRow("field holding an object") << QByteArray(R"({"style":"X","face":{"a":1}})") << u"face"_s;
        QTest::newRow("field holding an array") << QByteArray(R"({"negative":[1]})") << u"negative"_s;
        QTest::newRow("custom holding an array")
            << QByteArray(R"({"accessoriesCustom":["a"]})") << u"accessoriesCustom"_s;
        QTest::newRow("invalid UTF-8") << QByteArray("{\"style\":\"\xff\xfe\"}") << u"UTF-8"_s;
        QTest::newRow("unclosed 5 MB string")
            << QByteArray("{\"style\":\"") + QByteArray(5 * 1024 * 1024, 'a') << u"missing closing quote"_s;
    }
    void badFilesChangeNothing() {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        answer = write(u"bad.vsr"_s, content);
        expectUnchangedAfterLoad(expected);
    }

    // Only a regular file is read: a pipe would block for good and a device feed the program without end.
    void unreadableFilesChangeNothing_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing file") << u"missing.vsr"_s << SystemText(ENOENT);
        QTest::newRow("a folder") << u"folder.vsr"_s << u"a folder"_s;
        QTest::newRow("read error") << u"/proc/self/mem"_s << QString();
        QTest::newRow("a pipe") << u"pipe.vsr"_s << u"a pipe"_s;
        QTest::newRow("a link to a device") << u"zero.vsr"_s << u"a device"_s;
        QTest::newRow("loading needs more memory than is available")
            << u"huge.vsr"_s << u"the file is too large to load"_s;
    }
    void unreadableFilesChangeNothing() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        makeSpecialFiles();
        answer = path.startsWith(u'/') ? path : dir.filePath(path);
        QElapsedTimer timer;
        timer.start();
        expectUnchangedAfterLoad(expected);
        QVERIFY(timer.elapsed() < 1000);
    }

    // A load that would need more memory than is available now is refused before the form changes: reading the file,
    // and then laying out every text the form shows, are each counted. The system's figure is set by the test.
    void loadingCountsTheMemoryItNeeds_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<quint64>("available");
        QTest::addColumn<bool>("loads");
        // A file whose size makes the reader's need a whole number of kilobytes, as the system counts.
        const QByteArray unknown = "{\"notes\":\"" + QByteArray(102400 - 12, 'x') + "\"}";
        QCOMPARE(unknown.size() % 128, 0);
        const quint64 reading = vesmira::PresetLoadMemory(quint64(unknown.size()));
        QTest::newRow("reading takes just what is available") << unknown << reading << true;
        QTest::newRow("reading takes a kilobyte more than is available") << unknown << reading - 1024 << false;

        const QString style(40000, u'a');
        const QString negative(40000, u'\u00e9');
        const QString custom(4000, u'c');
        vesmira::PresetValues values;
        values.fields[0] = style;
        values.fields[16] = negative;
        values.accessoriesCustom = custom;
        const QByteArray texts = vesmira::PresetBytes(values);
        const quint64 showing =
            platform::ShownTextMemory(style) + platform::ShownTextMemory(negative) + platform::ShownTextMemory(custom);
        QVERIFY(showing > vesmira::PresetLoadMemory(quint64(texts.size())));
        QTest::newRow("showing the texts takes just what is available") << texts << showing << true;
        QTest::newRow("showing the texts takes a kilobyte more than is available") << texts << showing - 1024 << false;
    }
    void loadingCountsTheMemoryItNeeds() {
        QFETCH(QByteArray, content);
        QFETCH(quint64, available);
        QFETCH(bool, loads);
        QCOMPARE(available % 1024, quint64(0));
        const QByteArray info = "MemTotal:       999999999 kB\nMemFree:               1 kB\nMemAvailable:   " +
                                QByteArray::number(available / 1024) + " kB\n";
        QTemporaryDir system;
        QVERIFY(QDir(system.path()).mkpath(u"proc"_s));
        QFile meminfo(system.filePath(u"proc/meminfo"_s));
        QVERIFY(meminfo.open(QIODevice::WriteOnly) && meminfo.write(info) == info.size());
        meminfo.close();
        platform::SetSystemRoot(system.path());
        const auto reset = qScopeGuard([] { platform::SetSystemRoot({}); });
        answer = write(u"large.vsr"_s, content);
        if (!loads) {
            expectUnchangedAfterLoad(platform::TooLargeToLoad);
            return;
        }
        fill();
        window->LoadPreset();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        const vesmira::PresetValues expected = vesmira::ParsePreset(content);
        QCOMPARE(window->cmbStyle()->currentText(), expected.fields[0]);
        QCOMPARE(window->cmbNegative()->currentText(), expected.fields[16]);
        QCOMPARE(window->txtAccessoriesCustom()->text(), expected.accessoriesCustom);
    }

    // Whatever stops a save, the old file stays as it was and no file of the save's own is left behind. Some cases
    // need a user whom folder permissions stop, which root is not.
    void failedSavesKeepTheOldFile_data() {
        QTest::addColumn<platform::UnnamedFileFault>("fault");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("asNobody");
        QTest::addColumn<QString>("expected");
        for (const Route& route : {UnnamedRoute, NamedRoute, UnlinkableRoute}) {
            const auto row = [&route](const char* name) -> QTestData& {
                return QTest::addRow("%s, %s", name, route.name) << route.fault;
            };
            row("target is a folder") << u"folder.vsr"_s << false << u"a folder"_s;
            row("folder is a file") << u"plain.txt/new.vsr"_s << false << SystemText(ENOTDIR);
            row("target is a pipe") << u"pipe.vsr"_s << false << u"a pipe"_s;
            row("folder takes no new file, though the file itself is writable")
                << u"locked/old.vsr"_s << true << u"permission denied: no new file may be created in this folder"_s;
            row("new file may not take the old one's place")
                << u"sticky/old.vsr"_s << true << u"permission denied: the file may not be replaced"_s;
            row("a read-only file in the user's own folder")
                << u"mine/old.vsr"_s << true << u"permission denied: the file is read-only"_s;
        }
    }
    void failedSavesKeepTheOldFile() {
        QFETCH(platform::UnnamedFileFault, fault);
        QFETCH(QString, target);
        QFETCH(bool, asNobody);
        QFETCH(QString, expected);
        makeSpecialFiles();
        QStringList kept{write(u"plain.txt"_s, "keep me")};
        if (asNobody) {
            if (::geteuid() != 0)
                QSKIP("only root can act as the user nobody");
            // A folder where only root may create files, holding a preset that "nobody" may write; a shared folder
            // where "nobody" may create files and write root's, but not replace them; and a folder that "nobody"
            // owns, holding a read-only preset of its own.
            QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
            QVERIFY(QDir(dir.path()).mkpath(u"locked"_s) && QDir(dir.path()).mkpath(u"sticky"_s) &&
                    QDir(dir.path()).mkpath(u"mine"_s));
            QVERIFY(::chmod(QFile::encodeName(dir.filePath(u"sticky"_s)).constData(), 01777) == 0);
            QVERIFY(::chown(QFile::encodeName(dir.filePath(u"mine"_s)).constData(), 65534, 65534) == 0);
            kept << write(u"locked/old.vsr"_s, "keep me") << write(u"sticky/old.vsr"_s, "keep me")
                 << write(u"mine/old.vsr"_s, "keep me");
            QVERIFY(::chown(QFile::encodeName(kept[1]).constData(), 65534, 65534) == 0);
            QVERIFY(::chmod(QFile::encodeName(kept[1]).constData(), 0666) == 0);
            QVERIFY(::chmod(QFile::encodeName(kept[2]).constData(), 0666) == 0);
            QVERIFY(::chown(QFile::encodeName(kept[3]).constData(), 65534, 65534) == 0);
            QVERIFY(::chmod(QFile::encodeName(kept[3]).constData(), 0444) == 0);
        }
        const QStringList before = Listing(dir.path());
        fill();
        answer = dir.filePath(target);
        platform::SetUnnamedFileFault(fault);
        if (!saveAs(asNobody))
            QSKIP("this process cannot act as the user nobody");
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(u"Unable to save preset: "_s), qPrintable(messages[0]));
        QVERIFY2(messages[0].contains(expected), qPrintable(messages[0]));
        QCOMPARE(Listing(dir.path()), before);
        QVERIFY(QFileInfo(dir.filePath(u"folder.vsr"_s)).isDir());
        struct stat pipe {};
        QVERIFY(::stat(QFile::encodeName(dir.filePath(u"pipe.vsr"_s)).constData(), &pipe) == 0 &&
                S_ISFIFO(pipe.st_mode));
        for (const QString& path : kept)
            QCOMPARE(Content(path), QByteArray("keep me"));
    }

    // Links are followed as the system resolves them: a link's ".." is taken from the link's own real folder, and
    // the new file is made in the folder of the file that it replaces. In a sticky folder that everyone may write,
    // only a link of the user's own or of the folder's owner is followed: every link on the way, not only the last as
    // the system's protected-links setting checks, and whatever that setting says. An owner that a user namespace
    // does not map shows there as the overflow user, as every such owner does, and is neither. Rows that give files
    // other owners, or act as a user whom folder permissions stop (which root is not), need root; the folder's owner
    // and the other user are neither nobody nor root.
    void savingFollowsLinksExceptStrangersInSharedFolders_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<Actor>("actor");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a link with \"..\" reached through a linked folder")
            << u"home/Documents/hero.vsr"_s << Actor::Process << u"data/shared/hero.vsr"_s << QString();
        QTest::newRow("a link into a folder that takes no new file, which the message names")
            << u"open/into-locked.vsr"_s << Actor::Nobody << QString()
            << u"Unable to save preset: permission denied: no new file may be created in the folder {root}/locked"_s;
        QTest::newRow("a link from a folder that takes no new file")
            << u"locked/into-open.vsr"_s << Actor::Nobody << u"open/mine.vsr"_s << QString();
        QTest::newRow("another user's link in a shared sticky folder, to a file of the user's")
            << u"shared/planted.vsr"_s << Actor::Nobody << QString()
            << u"Unable to save preset: permission denied: the link belongs to another user"_s;
        QTest::newRow("another user's dangling link in a shared sticky folder")
            << u"shared/dangling.vsr"_s << Actor::Nobody << QString()
            << u"Unable to save preset: permission denied: the link belongs to another user"_s;
        QTest::newRow("another user's link to a folder, on the way through a shared sticky folder")
            << u"shared/planted-folder/mine.vsr"_s << Actor::Nobody << QString()
            << u"Unable to save preset: permission denied: the link to the folder belongs to another user"_s;
        QTest::newRow("the user's own link in a shared sticky folder")
            << u"shared/own.vsr"_s << Actor::Nobody << u"open/mine.vsr"_s << QString();
        QTest::newRow("the folder owner's link in a shared sticky folder")
            << u"shared/owners.vsr"_s << Actor::Nobody << u"open/mine.vsr"_s << QString();
        QTest::newRow("another user's link in a sticky folder that not everyone may write")
            << u"team/others.vsr"_s << Actor::Nobody << u"open/mine.vsr"_s << QString();
        QTest::newRow("another user's link in a shared sticky folder, both owners unmapped in a user namespace")
            << u"shared/planted.vsr"_s << Actor::NobodyInUserNamespace << QString()
            << u"Unable to save preset: permission denied: the link belongs to another user"_s;
        QTest::newRow("another user's link to a folder, on the way, both owners unmapped in a user namespace")
            << u"shared/planted-folder/mine.vsr"_s << Actor::NobodyInUserNamespace << QString()
            << u"Unable to save preset: permission denied: the link to the folder belongs to another user"_s;
        QTest::newRow("the folder owner's link, unmapped in a user namespace")
            << u"shared/owners.vsr"_s << Actor::NobodyInUserNamespace << QString()
            << u"Unable to save preset: permission denied: the link belongs to another user"_s;
        QTest::newRow("the user's own link in a shared sticky folder whose owner a user namespace does not map")
            << u"shared/own.vsr"_s << Actor::NobodyInUserNamespace << u"open/mine.vsr"_s << QString();
        QTest::newRow("40 links, one of them to a folder")
            << u"chain-folder/1.vsr"_s << Actor::Process << u"open/mine.vsr"_s << QString();
        QTest::newRow("41 links, one of them to a folder")
            << u"chain-folder/0.vsr"_s << Actor::Process << QString()
            << u"Unable to save preset: "_s + SystemText(ELOOP);
    }
    void savingFollowsLinksExceptStrangersInSharedFolders() {
        QFETCH(QString, target);
        QFETCH(Actor, actor);
        QFETCH(QString, written);
        QFETCH(QString, expected);
        // Only rows that act as nobody need files of other owners.
        const bool owners = actor != Actor::Process;
        if (owners && ::geteuid() != 0)
            QSKIP("only root can give files to other users and act as the user nobody");
        QTemporaryDir scratch(dir.filePath(u"links-XXXXXX"_s));
        QVERIFY(scratch.isValid());
        const QDir root(scratch.path());
        for (const QString& folder : {dir.path(), scratch.path()})
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        // Every link made, which a save must leave as it is.
        QStringList links;
        const auto link = [&root, &links](const QString& to, const QString& name, std::optional<uid_t> owner = {}) {
            const QByteArray path = QFile::encodeName(root.filePath(name));
            links << name;
            return ::symlink(QFile::encodeName(to).constData(), path.constData()) == 0 &&
                   (!owner || ::lchown(path.constData(), *owner, *owner) == 0);
        };
        const auto setOwnerAndMode = [&root](const QString& name, uid_t owner, mode_t mode) {
            const QByteArray path = QFile::encodeName(root.filePath(name));
            return ::chown(path.constData(), owner, owner) == 0 && ::chmod(path.constData(), mode) == 0;
        };
        // Documents is a link to another folder, which holds a link to "../shared": the system's ".." leads to
        // data/shared, while the path's text would lead to home/shared. "nobody" may create files in open, not in
        // locked, and may write the presets in both. shared is a sticky folder that everyone may write, like /tmp,
        // and team a sticky one that only its owner and group may.
        for (const QString& folder : {u"data/shared"_s, u"data/docs"_s, u"home/shared"_s, u"open"_s, u"locked"_s,
                                      u"shared"_s, u"team"_s, u"chain"_s})
            QVERIFY(root.mkpath(folder));
        QVERIFY(::chmod(QFile::encodeName(root.filePath(u"open"_s)).constData(), 0777) == 0);
        const QStringList presets{u"data/shared/hero.vsr"_s, u"home/shared/hero.vsr"_s, u"open/mine.vsr"_s,
                                  u"locked/mine.vsr"_s};
        for (const QString& preset : presets) {
            QFile file(root.filePath(preset));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("keep me") == 7);
            QVERIFY(!owners || ::chown(QFile::encodeName(file.fileName()).constData(), 65534, 65534) == 0);
        }
        QVERIFY(link(u"../shared/hero.vsr"_s, u"data/docs/hero.vsr"_s));
        QVERIFY(link(root.filePath(u"data/docs"_s), u"home/Documents"_s));
        QVERIFY(link(u"../locked/mine.vsr"_s, u"open/into-locked.vsr"_s));
        QVERIFY(link(u"../open/mine.vsr"_s, u"locked/into-open.vsr"_s));
        if (owners) {
            QVERIFY(setOwnerAndMode(u"shared"_s, FolderOwner, 01777));
            QVERIFY(setOwnerAndMode(u"team"_s, FolderOwner, 01775));
            QVERIFY(link(u"../open/mine.vsr"_s, u"shared/planted.vsr"_s, OtherUser));
            QVERIFY(link(u"../open/new.vsr"_s, u"shared/dangling.vsr"_s, OtherUser));
            QVERIFY(link(u"../open"_s, u"shared/planted-folder"_s, OtherUser));
            QVERIFY(link(u"../open/mine.vsr"_s, u"shared/own.vsr"_s, 65534));
            QVERIFY(link(u"../open/mine.vsr"_s, u"shared/owners.vsr"_s, FolderOwner));
            QVERIFY(link(u"../open/mine.vsr"_s, u"team/others.vsr"_s, OtherUser));
        }
        // chain/0.vsr leads to chain/1.vsr and so on up to chain/39.vsr, which leads to the preset: 40 links from
        // chain/0.vsr, and 41 when reached through the linked folder chain-folder.
        QVERIFY(link(u"chain"_s, u"chain-folder"_s));
        for (int i = 0; i < 39; ++i)
            QVERIFY(link(QString::number(i + 1) + u".vsr"_s, u"chain/"_s + QString::number(i) + u".vsr"_s));
        QVERIFY(link(u"../open/mine.vsr"_s, u"chain/39.vsr"_s));
        const QStringList before = Listing(root.path());
        answer = root.filePath(target);
        if (actor == Actor::NobodyInUserNamespace) {
            const QString unable = saveInUserNamespace(true);
            if (!unable.isEmpty())
                QSKIP(qPrintable(unable));
        } else if (!saveAs(actor == Actor::Nobody)) {
            QSKIP("this process cannot act as the user nobody");
        }
        expected.replace(u"{root}"_s, QFileInfo(root.path()).canonicalFilePath());
        QCOMPARE(messages, expected.isEmpty() ? QStringList() : QStringList{expected});
        for (const QString& preset : presets) {
            const QByteArray now = Content(root.filePath(preset));
            QVERIFY2(preset == written ? now.startsWith("{\"style\"") : now == "keep me", qPrintable(preset));
        }
        for (const QString& name : links)
            QVERIFY2(QFileInfo(root.filePath(name)).isSymLink(), qPrintable(name));
        QCOMPARE(Listing(root.path()), before);
    }

    // Every owner that a user namespace does not map shows there as the overflow user, whom the system shows in place
    // of any owner it cannot name: an id that the namespace's map leaves out, or the overflow id where the map leaves
    // any id out, is then neither the user nor a folder's owner, whoever it may stand for. The map and the overflow id
    // are set by the test; the sticky folder that everyone may write and the link in it are the user's own.
    void savingTakesUnmappedOwnersForStrangers_data() {
        QTest::addColumn<QString>("map");      // {user} is the user's id, {other} another; none to read where null
        QTest::addColumn<QString>("overflow"); // as map
        QTest::addColumn<bool>("followed");
        QTest::addColumn<bool>("inUserNamespace"); // the system's own figures, in a namespace that has no map yet
        QTest::newRow("every id mapped, as outside any namespace: the overflow id is a user of its own")
            << u"         0          0 4294967295\n"_s << u"{user}\n"_s << true << false;
        QTest::newRow("an id mapped by one of several lines, not the overflow id")
            << u"{other} 100000 1\n{user} 200000 1\n"_s << u"{other}"_s << true << false;
        QTest::newRow("the overflow id, in no line of the map")
            << u"{other} 100000 1000\n"_s << u"{user}"_s << false << false;
        QTest::newRow("the overflow id, mapped by a map that leaves other ids out")
            << u"{user} 100000 1\n"_s << u"{user}"_s << false << false;
        QTest::newRow("an id in no line of the map, not the overflow id")
            << u"{other} 100000 1\n"_s << u"{other}"_s << false << false;
        QTest::newRow("a line that cannot be read maps nothing")
            << u"0 0 4294967295x\n"_s << u"{user}"_s << false << false;
        QTest::newRow("no map to read: the overflow id is taken as unmapped")
            << QString() << u"{user}"_s << false << false;
        QTest::newRow("no map to read: another id is taken as it shows") << QString() << u"{other}"_s << true << false;
        QTest::newRow("no overflow id to read: the system's default, 65534")
            << u"{user} 100000 1\n"_s << QString() << (::geteuid() != 65534) << false;
        QTest::newRow("a user namespace that has no map yet: the user's own files show as the overflow user's")
            << QString() << QString() << false << true;
    }

    void savingTakesUnmappedOwnersForStrangers() {
        QFETCH(QString, map);
        QFETCH(QString, overflow);
        QFETCH(bool, followed);
        QFETCH(bool, inUserNamespace);
        const uid_t user = ::geteuid();
        QTemporaryDir system;
        QVERIFY(QDir(system.path()).mkpath(u"proc/self"_s) && QDir(system.path()).mkpath(u"proc/sys/fs"_s));
        const auto put = [&system, user](const QString& name, const QString& text) {
            QFile file(system.filePath(name));
            const QByteArray bytes = QString(text)
                                         .replace(u"{user}"_s, QString::number(user))
                                         .replace(u"{other}"_s, QString::number(user + 1))
                                         .toLatin1();
            return text.isNull() || (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        };
        QVERIFY(put(u"proc/self/uid_map"_s, map) && put(u"proc/sys/fs/overflowuid"_s, overflow));
        QTemporaryDir scratch(dir.filePath(u"ids-XXXXXX"_s));
        QVERIFY(scratch.isValid());
        const QDir root(scratch.path());
        QVERIFY(root.mkpath(u"shared"_s));
        QVERIFY(::chmod(QFile::encodeName(root.filePath(u"shared"_s)).constData(), 01777) == 0);
        const QString preset = root.filePath(u"mine.vsr"_s);
        QFile file(preset);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("keep me") == 7);
        file.close();
        const QString link = root.filePath(u"shared/mine.vsr"_s);
        QVERIFY(QFile::link(u"../mine.vsr"_s, link));
        const QStringList before = Listing(root.path());
        answer = link;
        if (inUserNamespace) {
            const QString unable = saveInUserNamespace(false);
            if (!unable.isEmpty())
                QSKIP(qPrintable(unable));
        } else {
            platform::SetSystemRoot(system.path());
            const auto reset = qScopeGuard([] { platform::SetSystemRoot({}); });
            window->SavePreset();
        }
        QCOMPARE(messages, followed ? QStringList()
                                    : QStringList{u"Unable to save preset: permission denied: the link belongs to "
                                                  u"another user"_s});
        QCOMPARE(Content(preset).startsWith("{\"style\""), followed);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(Listing(root.path()), before);
    }

    // A write that the system refuses part-way is a failure, also when it only shows as the written bytes are handed
    // to the system; the old preset stays as it was and the message gives the real reason.
    void aWriteThatFailsKeepsTheOldFile_data() {
        QTest::addColumn<platform::UnnamedFileFault>("fault");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("expected");
        for (const Route& route : {UnnamedRoute, NamedRoute, UnlinkableRoute}) {
            const auto row = [&route](const char* name) -> QTestData& {
                return QTest::addRow("%s, %s", name, route.name) << route.fault;
            };
            row("past the largest file size allowed")
                << u"file size limit"_s << u"Unable to save preset: "_s + SystemText(EFBIG);
            row("the disk fills up part-way") << u"disk full"_s << u"Unable to save preset: the disk is full"_s;
            row("a write that takes nothing, with no reason")
                << u"no progress"_s << u"Unable to save preset: not everything could be written to the file"_s;
        }
    }
    void aWriteThatFailsKeepsTheOldFile() {
        QFETCH(platform::UnnamedFileFault, fault);
        QFETCH(QString, failure);
        QFETCH(QString, expected);
        platform::SetUnnamedFileFault(fault);
        const QString path = write(u"old.vsr"_s, "keep me");
        const QStringList before = Listing(dir.path());
        answer = path;
        fill();
        if (failure == u"disk full") {
            platform::SetWriteCall([](int fd, const char* data, qint64 size) -> qint64 {
                if (::lseek(fd, 0, SEEK_CUR) > 0) {
                    errno = ENOSPC;
                    return -1;
                }
                return ::write(fd, data, static_cast<size_t>(qMin<qint64>(size, 10)));
            });
        } else if (failure == u"no progress") {
            platform::SetWriteCall([](int, const char*, qint64) -> qint64 { return 0; });
        }
        rlimit original{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &original) == 0);
        rlimit limit = original;
        if (failure == u"file size limit")
            limit.rlim_cur = 16;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
        window->SavePreset();
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &original) == 0);
        QCOMPARE(messages, QStringList{expected});
        QCOMPARE(Content(path), QByteArray("keep me"));
        QCOMPARE(Listing(dir.path()), before);
    }

    // Replacing keeps the old file's permissions. The new text goes to a file of its own beside the old one, also
    // when the old name is as long as the file system allows. Where the file system allows, that file has no name
    // while it is written, so that a program killed meanwhile leaves nothing behind; elsewhere, and where the system
    // cannot name it once written, the text goes to a file with a short hidden name. Root may replace a read-only
    // file.
    void savingOverAPresetReplacesItWhole_data() {
        QTest::addColumn<platform::UnnamedFileFault>("fault");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        for (const Route& route : {UnnamedRoute, NamedRoute, UnlinkableRoute, PartialProcRoute}) {
            const auto row = [&route](const char* name) -> QTestData& {
                return QTest::addRow("%s, %s", name, route.name) << route.fault;
            };
            row("short name") << u"old.vsr"_s << 0640;
            row("255-byte name") << QString(251, u'x') + u".vsr"_s << 0640;
            row("255-byte name of two-byte letters") << QString(125, u'\u00e9') + u"x.vsr"_s << 0640;
            row("read-only, replaced by root") << u"old.vsr"_s << 0444;
        }
    }
    void savingOverAPresetReplacesItWhole() {
        QFETCH(platform::UnnamedFileFault, fault);
        QFETCH(QString, name);
        QFETCH(int, mode);
        if (mode == 0444 && ::geteuid() != 0)
            QSKIP("only root may replace a read-only file");
        QCOMPARE(QFile::encodeName(name).size(), name == u"old.vsr" ? 7 : 255);
        const QString path = write(name, QByteArray(5000, 'x'));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
        const QStringList before = Listing(dir.path());
        const int unnamed = ::open(QFile::encodeName(dir.path()).constData(), O_WRONLY | O_TMPFILE, 0600);
        if (unnamed >= 0)
            ::close(unnamed);
        // How each new file that was written showed in the folder while it was written.
        QStringList filesWritten;
        platform::SetWriteCall([&](int fd, const char* data, qint64 size) -> qint64 {
            const QStringList added = Added(Listing(dir.path()), before);
            const bool hidden = added.size() == 1 && added[0].startsWith(u".vesmira-"_s) && added[0].size() < 20;
            filesWritten << (added.isEmpty() ? u"no name"_s : hidden ? u"a short hidden name"_s : added.join(u'|'));
            return ::write(fd, data, static_cast<size_t>(size));
        });
        QStringList expectedFiles{u"no name"_s};
        if (unnamed < 0 || fault.making != 0)
            expectedFiles = QStringList{u"a short hidden name"_s};
        else if (fault.naming != 0)
            expectedFiles << u"a short hidden name"_s;
        platform::SetUnnamedFileFault(fault);
        answer = path;
        for (int save = 0; save < 2; ++save) {
            filesWritten.clear();
            window->SavePreset();
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
            const QByteArray bytes = Content(path);
            QVERIFY(bytes.startsWith("{\"style\""));
            QVERIFY(bytes.endsWith("[]}"));
            QCOMPARE(Mode(path), mode_t(mode));
            QCOMPARE(Listing(dir.path()), before);
            QCOMPARE(filesWritten, expectedFiles);
        }
    }

private:
    // Saves the form from a child process in a new user namespace: as the user nobody, in a namespace that maps nobody
    // alone, as a rootless container maps its user, so that every other owner shows there as the overflow user; or
    // as the process's own user, in a namespace that has no map yet, so that every owner does. The messages that the
    // save shows come back through a pipe. Gives back why the system cannot do that, or nothing once it has saved.
    QString saveInUserNamespace(bool asNobody) {
        int channel[2];
        if (::pipe2(channel, O_CLOEXEC) != 0)
            return u"no pipe to the child process"_s;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            const auto put = [](const char* path, const char* text) {
                const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
                const bool done = fd >= 0 && ::write(fd, text, std::strlen(text)) == ssize_t(std::strlen(text));
                if (fd >= 0)
                    ::close(fd);
                return done;
            };
            char state = 's';
            // Dumpable again once the user is changed, so that it may write its own maps.
            if (asNobody && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                             ::setresuid(65534, 65534, 65534) != 0 || ::prctl(PR_SET_DUMPABLE, 1) != 0))
                state = 'n';
            else if (::unshare(CLONE_NEWUSER) != 0 ||
                     (asNobody && (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", "0 65534 1") ||
                                   !put("/proc/self/gid_map", "0 65534 1"))))
                state = 'u';
            else
                window->SavePreset();
            const QByteArray report = state + messages.join(u'\n').toUtf8();
            const bool sent = ::write(channel[1], report.constData(), size_t(report.size())) == report.size();
            ::_exit(sent ? 0 : 1);
        }
        ::close(channel[1]);
        if (child < 0) {
            ::close(channel[0]);
            return u"no child process"_s;
        }
        QByteArray report;
        char buffer[4096];
        pollfd wait{channel[0], POLLIN, 0};
        QElapsedTimer timer;
        timer.start();
        for (ssize_t got = 1; got > 0 && timer.elapsed() < 30000;)
            if (::poll(&wait, 1, 1000) > 0 && (got = ::read(channel[0], buffer, sizeof buffer)) > 0)
                report.append(buffer, got);
        ::close(channel[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (report.startsWith('n'))
            return u"this process cannot act as the user nobody"_s;
        if (report.startsWith('u'))
            return u"this system lets no process make a user namespace"_s;
        if (!report.startsWith('s'))
            messages << u"the child process reported nothing"_s;
        else if (report.size() > 1)
            messages = QString::fromUtf8(report.mid(1)).split(u'\n');
        return {};
    }
    // Saves the form, with the rights of the user nobody where asked; false when the process cannot take them.
    bool saveAs(bool asNobody) {
        std::optional<AsNobody> nobody;
        if (asNobody) {
            nobody.emplace();
            if (!nobody->dropped)
                return false;
        }
        window->SavePreset();
        return true;
    }
    void fill() {
        const QStringList values{u" Anime \"cinematic\" "_s,
                                 u"Elf"_s,
                                 u"Female"_s,
                                 u"Adult"_s,
                                 u"Mage"_s,
                                 u"Serene"_s,
                                 u"Bun"_s,
                                 u"Silver"_s,
                                 u"Gray"_s,
                                 u"Sitting"_s,
                                 u"Hands in lap"_s,
                                 u"Robes"_s,
                                 u"None"_s,
                                 u"Boots"_s,
                                 u"Library"_s,
                                 u"back\\slash, a: b"_s,
                                 u"Gr\u00fc\u00dfe \u65e5\u672c"_s};
        const QList<platform::ComboBox*> combos = window->ComboControls();
        for (int i = 0; i < 17; ++i)
            combos[i]->setEditText(values[i]);
        window->txtAccessoriesCustom()->setText(u"  cape , , staff,"_s);
        window->chkRing()->setChecked(true);
        window->chkMask()->setChecked(true);
    }
    FormState state() const {
        FormState s;
        for (platform::ComboBox* combo : window->ComboControls())
            s.fields << combo->currentText();
        s.custom = window->txtAccessoriesCustom()->text();
        s.ticked = window->AccessoryNamesSelected();
        return s;
    }
    static FormState trimmed(FormState s) {
        for (QString& field : s.fields)
            field = field.trimmed();
        return s;
    }
    // A folder, a pipe and a link to a device, each named like a preset.
    void makeSpecialFiles() {
        QVERIFY(QDir(dir.path()).mkpath(u"folder.vsr"_s));
        const QString pipe = dir.filePath(u"pipe.vsr"_s);
        QVERIFY(QFileInfo::exists(pipe) || ::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        const QString zero = dir.filePath(u"zero.vsr"_s);
        QVERIFY(QFileInfo(zero).isSymLink() || QFile::link(u"/dev/zero"_s, zero));
        // Sparse, so it takes no room on the disk. It fits in the machine's memory, but loading it needs more than
        // the whole of it, and so more than is available.
        QFile huge(dir.filePath(u"huge.vsr"_s));
        const qint64 memory = qint64(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGE_SIZE);
        const qint64 size = memory / 6;
        QVERIFY(vesmira::PresetLoadMemory(quint64(size)) > quint64(memory));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(size));
    }
    QString write(const QString& name, const QByteArray& content) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write the fixture");
        return file.fileName();
    }
    void expectUnchangedAfterLoad(const QString& expected) {
        fill();
        window->GeneratePrompt();
        winPrompt* output = winPrompt::existing();
        output->txtPromptOutput()->setPlainText(u"kept"_s);
        const FormState before = state();
        window->LoadPreset();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(u"Unable to load preset: "_s), qPrintable(messages[0]));
        QVERIFY2(messages[0].contains(expected), qPrintable(messages[0]));
        QVERIFY(messages[0].size() > u"Unable to load preset: "_s.size());
        QVERIFY2(messages[0].size() < 300, qPrintable(messages[0].left(300)));
        QCOMPARE(state(), before);
        QCOMPARE(output->txtPromptOutput()->toPlainText(), u"kept"_s);
        QVERIFY(output->isVisible());
    }

    QTemporaryDir dir;
    winMain* window = nullptr;
    QStringList messages;
    QList<platform::FileDialogRequest> requests;
    std::optional<QString> answer;
    QStringList questions;
    bool replace = false;
};

int main(int argc, char** argv) {
    // The program's own application object, so that a file-size limit meets the program as a user's run does.
    App app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_Presets test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_presets.moc"
