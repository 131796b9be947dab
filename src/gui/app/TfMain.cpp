/*
 * Runs the main window: a small fixed-size bar whose buttons open the file menu, a menu of the
 * open pack windows, the options and the About box. A link appears on it when an update check
 * finds a newer version. Packs open through the file menu or a dropped archive, and the window
 * menu is rebuilt each time the pack window manager reports a change. The owner calls setDialogs
 * and setUpdate before FormCreate, which places the window and may start a silent check. Closing
 * checks for unsaved work, closes every pack window, saves the position and emits closed.
 */
#include "app/TfMain.h"

#include "app/Config.h"
#include "app/Gradient.h"
#include "app/Messages.h"
#include "app/TfAbout.h"
#include "app/TfOptions.h"
#include "pack/NewPackCommand.h"
#include "pack/TfOpen.h"
#include "packwindow/PackWindow.h"
#include "platform/CommandGuard.h"
#include "platform/Cursors.h"
#include "platform/DroppedFiles.h"
#include "platform/ProgramInfo.h"
#include "platform/ScreenFit.h"
#include "update/TUpdate.h"
#include "update/TfUpdate.h"
#include "update/UpdateAddress.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tgx {

namespace {

// The window's fixed size, applied after the controls are built so that the layout cannot resize
// it.
constexpr int kMainWidth = 504;
constexpr int kMainHeight = 86;

QToolButton* MakeGlowButton(const QString& caption, QWidget* parent, const char* name)
{
    // The buttons carry no style of their own; the panel's style sheet styles them through its
    // QToolButton rule.
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setMinimumSize(90, 30);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

TfMain::TfMain(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fMain"));
    setWindowTitle(tr("TGX - Tegula"));
    buildControls();
    setFixedSize(kMainWidth, kMainHeight);
    setAcceptDrops(true);
    // Each change that the manager reports rebuilds the window menu.
    connect(&m_packWindows, &PackWindowManager::windowsChanged, this, &TfMain::RefreshWindowMenu);
}

void TfMain::dragEnterEvent(QDragEnterEvent* event)
{
    // Only a drag that DroppedArchive resolves to a path is accepted, so other drops are refused
    // before they land.
    if (!DroppedArchive(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfMain::dropEvent(QDropEvent* event)
{
    const QString path = DroppedArchive(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // The dropped path is made absolute and cleaned, as for command-line archives, before the pack
    // opens.
    RunCommand([&] { Config().OpenTexturePack(QDir::cleanPath(QFileInfo(path).absoluteFilePath())); });
}

TfMain::~TfMain()
{
    // A busy cursor still set by a check the user asked for is taken back, so the override cursor
    // stack stays balanced.
    if (m_checkCursor)
        QGuiApplication::restoreOverrideCursor();
    // HasConfig guards against a store that has already been destroyed.
    if (HasConfig())
        Config().SetPackWindowHost(nullptr);
}

void TfMain::buildControls()
{
    // The controls sit on a panel of their own, so their style does not reach the dialogs and
    // pack windows that the main window owns.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlMain"));
    panel->setStyleSheet(QString::fromLatin1(GlowButtonStyle()) +
                         QStringLiteral("QLabel { color: #c9d1dc; background: transparent; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    btnFileMenu = MakeGlowButton(tr("文件"), panel, "btnFileMenu");
    btnWindowMenu = MakeGlowButton(tr("转到"), panel, "btnWindowMenu");
    btnOptions = MakeGlowButton(tr("设置"), panel, "btnOptions");
    btnAbout = MakeGlowButton(tr("关于"), panel, "btnAbout");

    m_fileMenu = new QMenu(this);
    // The desktop's keys for opening and quitting work in the window itself too (the menu shows
    // them); the actions belong to the window for that.
    QAction* open = m_fileMenu->addAction(tr("打开材质..."));
    open->setObjectName(QStringLiteral("actOpenPack"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &TfMain::OpenTexturePackCommand);
    m_fileMenu->addSeparator();
    connect(m_fileMenu->addAction(tr("创建新材质...")), &QAction::triggered, this,
            &TfMain::CreateTexturePackCommand);
    m_fileMenu->addSeparator();
    QAction* quit = m_fileMenu->addAction(tr("关闭程序"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addAction(open);
    addAction(quit);
    btnFileMenu->setMenu(m_fileMenu);
    // With InstantPopup, a click on the button opens its menu at once; the button has no action of
    // its own.
    btnFileMenu->setPopupMode(QToolButton::InstantPopup);

    pmenWindows = new QMenu(this);
    pmenWindows->setObjectName(QStringLiteral("pmenWindows"));
    btnWindowMenu->setMenu(pmenWindows);
    btnWindowMenu->setPopupMode(QToolButton::InstantPopup);

    connect(btnOptions, &QToolButton::clicked, this, &TfMain::showOptions);
    connect(btnAbout, &QToolButton::clicked, this, &TfMain::showAbout);

    lblVersion = new QLabel(tr("版本 "), panel);
    lblTest = new QLabel(tr("测试"), panel);
    lblUpdate = new QLabel(tr("升级可用的"), panel);
    lblUpdate->setStyleSheet(QStringLiteral("QLabel { color: lime; text-decoration: underline; }"));
    lblUpdate->setCursor(Qt::PointingHandCursor);
    // The label has no click signal; a left-button release on it is caught in eventFilter instead.
    lblUpdate->installEventFilter(this);
    // It stays hidden until a check finds a newer version.
    lblUpdate->hide();

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(btnFileMenu);
    buttons->addWidget(btnWindowMenu);
    buttons->addWidget(btnOptions);
    buttons->addWidget(btnAbout);
    buttons->addStretch();

    auto* labels = new QHBoxLayout;
    labels->addWidget(lblVersion);
    labels->addSpacing(12);
    labels->addWidget(lblUpdate);
    labels->addStretch();
    labels->addWidget(lblTest);

    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(8, 8, 8, 6);
    rows->setSpacing(6);
    rows->addLayout(buttons);
    rows->addLayout(labels);

    // The window menu is also the context menu of the whole window.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmenWindows->popup(mapToGlobal(pos)); });
}

void TfMain::setDialogs(TfOptions* options, TfOpen* open, TfAbout* about)
{
    m_options = options;
    m_open = open;
    m_about = about;
    // Check now asks for a reported check inside RunCommand, so an invalid server address, which
    // CheckForUpdate rethrows in that case, is shown to the user.
    if (m_options)
        connect(m_options, &TfOptions::checkNowRequested, this,
                [this] { RunCommand([this] { CheckForUpdate(true); }); });
}

void TfMain::setUpdate(TUpdate* updater, TfUpdate* window)
{
    // The old updater's connections to this window are cut first, so a replaced updater no longer
    // reports its checks here.
    if (m_updater)
        m_updater->disconnect(this);
    m_updater = updater;
    m_updateWindow = window;
    if (m_updater)
        connect(m_updater, &TUpdate::checkFinished, this, &TfMain::updateCheckFinished);
}

void TfMain::FormCreate()
{
    SetScreenCursor(crSystemArrow);
    // A position remembered from a screen that is no longer there is moved onto one.
    move(PlaceOnScreens(QPoint(Config().MainPosX, Config().MainPosY), frameGeometry().size(),
                        AvailableScreenAreas()));
    lblVersion->setText(tr("Version ") + GetFileVersionText(ProgramFile()));
    // The window opens at once; the update link shows when the check finds a newer version.
    if (Config().CheckForUpdates)
        CheckForUpdate(false);
}

void TfMain::RefreshWindowMenu()
{
    // The old items are removed and deleted, last first; the menu is then rebuilt from OpenPacks
    // in order, and each item's data holds its index.
    const QList<QAction*> items = pmenWindows->actions();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        pmenWindows->removeAction(*it);
        delete *it;
    }
    const QList<PackWindow*>& windows = m_packWindows.OpenPacks();
    for (int i = 0; i < windows.size(); ++i) {
        QAction* item = pmenWindows->addAction(windows[i]->caption());
        item->setData(i);
        // The QPointer turns null if the pack window is destroyed before the item is chosen, and
        // the click then does nothing.
        connect(item, &QAction::triggered, this, [this, window = QPointer<PackWindow>(windows[i])] {
            if (window)
                ActivatePackWindow(window);
        });
    }
}

void TfMain::ActivatePackWindow(PackWindow* window)
{
    // A minimised window is restored first, since raising it alone would leave it minimised.
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

void TfMain::CheckForUpdate(bool report)
{
    if (!m_updater)
        return;
    // Without a server address, only a check the user asked for says anything; the start-up check
    // stays silent.
    if (Config().UpdateServer.isEmpty()) {
        lblUpdate->hide();
        if (report)
            messages().information(
                tr("No update server is set.\r\nEnter its address as \"updateserver\" under [Options] in %1"
                   ", for example updateserver=http://updates.example.org")
                    .arg(Config().ConfigFile));
        return;
    }
    QString server;
    try {
        server = UpdateServerAddress(Config().UpdateServer);
    } catch (const Error&) {
        lblUpdate->hide();
        // Told when the user asks; at start-up the program opens without a word.
        if (report)
            throw;
        return;
    }
    // A check asked for while another runs replaces it and tells the outcome if either was to.
    m_reportCheck = report || (m_reportCheck && m_updater->isChecking());
    // The update window learns the address before the check starts, so it uses the same server.
    if (m_updateWindow)
        m_updateWindow->setServer(server);
    m_updater->Check(VersionFolder(server), VersionFileName());
    // The busy cursor follows m_reportCheck, so a silent check changes neither the pointer nor the
    // button.
    showCheckRunning(m_reportCheck);
}

void TfMain::showCheckRunning(bool running)
{
    // While a check the user asked for runs, the pointer says so and the button waits.
    if (running != m_checkCursor) {
        if (running)
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        else
            QGuiApplication::restoreOverrideCursor();
        m_checkCursor = running;
    }
    if (m_options)
        m_options->btnCheckNow->setEnabled(!running);
}

void TfMain::updateCheckFinished(const QString& error)
{
    // The report flag is read and cleared before any message box runs, so a check started while
    // one is open begins with its own flag.
    const bool report = m_reportCheck;
    m_reportCheck = false;
    showCheckRunning(false);
    if (!error.isEmpty()) {
        lblUpdate->hide();
        if (report)
            messages().error(tr("The update check failed:\r\n") + error);
        return;
    }
    if (m_updater->UpdateAvailable) {
        const QString newer = m_updater->RemoteVersionText();
        lblUpdate->setText(tr("Update %1 available!").arg(newer));
        lblUpdate->show();
        if (report) {
            const QString text = tr("There is a new version available.\r\nYour version : %1\r\n"
                                    "New version : %2\r\n"
                                    "Do you want to proceed to the update-window now?")
                                     .arg(GetFileVersionText(ProgramFile()), newer);
            // Only Yes opens the update window; No leaves the link visible for later.
            if (messages().warning(text, MessageButtons::YesNo) == MessageAnswer::Yes)
                showUpdateWindow();
        }
    } else {
        lblUpdate->hide();
        if (report)
            messages().information(tr("No update found."));
    }
}

void TfMain::showUpdateWindow()
{
    if (m_updateWindow)
        m_updateWindow->ShowUpdate();
}

void TfMain::OpenTexturePackCommand()
{
    if (!m_open)
        return;
    QString path;
    // The pack opens only when Execute returns true.
    if (m_open->Execute(path))
        RunCommand([&] { Config().OpenTexturePack(path); });
}

void TfMain::CreateTexturePackCommand()
{
    QInputDialog prompt(this);
    prompt.setWindowTitle(tr("Create Texturepack"));
    prompt.setLabelText(tr("Name"));
    prompt.setInputMode(QInputDialog::TextInput);
    // Wide enough for its whole title beside the frame's buttons, and for a pack's name.
    prompt.resize(std::max(360, prompt.fontMetrics().horizontalAdvance(prompt.windowTitle()) + 200),
                  prompt.sizeHint().height());
    if (prompt.exec() != QDialog::Accepted)
        return;
    const QString name = prompt.textValue();
    // An empty name creates nothing.
    if (!name.isEmpty())
        CreateTexturePackNamed(name);
}

void TfMain::showOptions()
{
    if (m_options)
        m_options->ShowOptions();
}

void TfMain::showAbout()
{
    if (m_about)
        m_about->exec();
}

bool TfMain::FormCloseQuery()
{
    bool canClose = true;
    // A message box runs events: a window that closes meanwhile is passed over.
    const QList<PackWindow*> windows = m_packWindows.OpenPacks();
    for (PackWindow* window : windows) {
        if (!m_packWindows.OpenPacks().contains(window))
            continue;
        // Every window is checked, not just the first modified one, and a window with both unsaved
        // pack changes and an unsaved image gets two messages.
        if (window->packModified()) {
            messages().error(tr("Your modifications to texturepack \"%1\" have not been saved.\r\n"
                                "Please check for them.")
                                 .arg(window->caption()));
            canClose = false;
        }
        if (window->imageModified()) {
            messages().error(tr("Texturepack \"%1\" has an unsaved image.\r\nPlease check for it.")
                                 .arg(window->caption()));
            canClose = false;
        }
    }
    return canClose;
}

void TfMain::closeEvent(QCloseEvent* event)
{
    // Order of closing: unsaved work is reported first, then each pack window runs its own close
    // query; the position is saved only once both have passed.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // Every pack window is closed through its own close query (which also clears its scratch
    // folder and lets its pack go); one that refuses keeps the program open.
    if (!m_packWindows.CloseAll()) {
        event->ignore();
        return;
    }
    // Settings that cannot be written are told; the program still ends.
    Config().MainPosX = x();
    Config().MainPosY = y();
    RunCommand([] { Config().SaveSettings(); });
    event->accept();
    // closed is what ends the event loop: Application connects it, queued, to quit, since the
    // program does not quit when its last window closes.
    Q_EMIT closed();
}

bool TfMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblUpdate && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        showUpdateWindow();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfMain::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The gradient fills the whole window behind the controls' panel.
    PaintDarkGradient(painter, rect());
}

} // namespace tgx
