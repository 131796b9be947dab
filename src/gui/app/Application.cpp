#include "app/Application.h"

#include "app/CommandLine.h"
#include "app/Config.h"
#include "app/InterfaceTranslation.h"
#include "app/Messages.h"
#include "app/TfAbout.h"
#include "app/TfEditorOptions.h"
#include "app/TfMain.h"
#include "app/TfOptions.h"
#include "editor/TfEditor.h"
#include "pack/TfOpen.h"
#include "packwindow/TfSearch.h"
#include "platform/CommandGuard.h"
#include "platform/Cursors.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramInfo.h"
#include "platform/ProgramLook.h"
#include "platform/ScreenFit.h"
#include "update/TUpdate.h"
#include "update/TfUpdate.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <cstdio>

static void initResources()
{
    Q_INIT_RESOURCE(tgx);
}

namespace tgx {

namespace {

// The general error handler: an error no command caught is shown in a message box and the
// program goes on.
class TgxApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        bool handled = false;
        RunCommand([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

} // namespace

int RunApplication(int argc, char** argv)
{
    // Answered before anything is created, so "--version" never touches the user's folders.
    const CommandLine early = ParseCommandLine(argc, argv);
    if (early.showVersion) {
        // The version text as the program file itself carries it.
        std::printf("TGX %s\n", GetFileVersionText(ProgramFile()).toLocal8Bit().constData());
        return 0;
    }
    if (early.showHelp) {
        std::printf("%s", CommandLineHelp().toLocal8Bit().constData());
        return 0;
    }

    // The global parts: the program folder, the message boxes, the cursors, the update checker,
    // the configuration store (which may tell the user that the game folder is missing).
    // The program file is found through the system, not argv[0], which may be a bare name from PATH.
    InitProgramDir();
    TgxApplication app(argc, argv);
    initResources();
    QApplication::setApplicationName(QStringLiteral("Tegula"));
    QApplication::setDesktopFileName(QStringLiteral("tgx"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tgx/tgx.png")));
    ApplyProgramLook(app);
    // Arguments after Qt has taken its own (-platform, -display...).
    const QStringList archives = ParseCommandLine(QApplication::arguments()).archives;

    static MessageBoxes messageBoxes;
    setMessages(&messageBoxes);
    RegisterCursors();
    TUpdate Updater(GetFileVersionText(ProgramFile()));
    CreateConfig();
    // The interface language is a setting; the store is read again in English so that what it
    // tells at start-up is in the interface's language too.
    if (InstallInterfaceLanguage(Config().Language) && !Config().StartErrors.isEmpty())
        CreateConfig();
    // What the store could not do at start-up is told before any window opens.
    for (const QString& error : Config().StartErrors)
        messages().error(error);
    // Every window opens within the free area of its screen.
    ScreenFitter screenFitter;
    app.installEventFilter(&screenFitter);

    int result = 0;
    {
        // The windows, hidden, in their fixed order; the main window first.
        TfMain fMain;
        auto* fOptions = new TfOptions(nullptr, &fMain);
        auto* fOpen = new TfOpen(&fMain);
        auto* fUpdate = new TfUpdate(&Updater, &fMain, &fMain);
        auto* fEditorOptions = new TfEditorOptions(&fMain);
        auto* fEditor = new TfEditor(&fMain);
        SetEditorWindow(fEditor);
        auto* fAbout = new TfAbout(&fMain);
        auto* fSearch = new TfSearch(&fMain);
        SetSearchWindow(fSearch);
        fOptions->setEditorDialog(fEditorOptions);
        fMain.setDialogs(fOptions, fOpen, fAbout);
        fMain.setUpdate(&Updater, fUpdate);
        Config().SetPackWindowHost(&fMain.packWindows());
        fMain.FormCreate();

        QObject::connect(&fMain, &TfMain::closed, &app, &QApplication::quit, Qt::QueuedConnection);
        app.setQuitOnLastWindowClosed(false);
        fMain.show();

        // Archives named on the command line open once the main window is up, as the open
        // command would open them.
        QTimer::singleShot(0, &fMain, [archives] { OpenArchivesFromCommandLine(archives); });

        result = app.exec();

        SetSearchWindow(nullptr);
        SetEditorWindow(nullptr);
        Config().SetPackWindowHost(nullptr);
    }
    DestroyConfig();
    setMessages(nullptr);
    return result;
}

} // namespace tgx
