#pragma once

#include "packwindow/PackWindowManager.h"

#include <QWidget>

class QLabel;
class QMenu;
class QToolButton;

namespace tgx {

class TfAbout;
class TfOpen;
class TfOptions;
class TfUpdate;
class TUpdate;

// The main window: a small launcher strip with the File, window, options and About buttons, the
// version label and the update link. It owns every pack window through its window manager;
// closing it ends the program.
class TfMain : public QWidget
{
    Q_OBJECT
public:
    explicit TfMain(QWidget* parent = nullptr);
    ~TfMain() override;

    // The dialogs the buttons open; they are made after the main window, in start-up order.
    void setDialogs(TfOptions* options, TfOpen* open, TfAbout* about);
    // The update checker and the update window (made before and after the main window).
    void setUpdate(TUpdate* updater, TfUpdate* window);

    // The last steps of creation, run once the dialogs exist: cursor, position (moved onto a
    // screen when the remembered one lies off every screen), version, and the start-up update
    // check when it is switched on.
    void FormCreate();

    // The pack windows: the configuration store opens packs through it.
    PackWindowManager& packWindows() { return m_packWindows; }

    // Rebuilds the window menu from the open pack windows (on every opening and closing).
    void RefreshWindowMenu();
    // Starts the update check on the server of the settings; when it ends, the update link shows
    // or hides. With `report` the outcome is also told in a message box, a failure too; without,
    // a failure (the machine is offline) passes silently. Without a server in the settings nothing
    // is requested. The check runs in the background: the window stays responsive.
    void CheckForUpdate(bool report);
    void OpenTexturePackCommand();
    void CreateTexturePackCommand();
    // Brings the pack window to the front, restoring it if minimised.
    void ActivatePackWindow(PackWindow* window);
    // The close query: true when no pack and no shown image is unsaved (one message per finding).
    bool FormCloseQuery();

    QMenu* windowMenu() const { return pmenWindows; }
    QMenu* fileMenu() const { return m_fileMenu; }
    QLabel* versionLabel() const { return lblVersion; }
    QLabel* updateLabel() const { return lblUpdate; }

Q_SIGNALS:
    // The main window has closed: the program ends.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A pack archive dropped onto the window opens.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void showOptions();
    void showAbout();
    void showUpdateWindow();
    void updateCheckFinished(const QString& error);
    void showCheckRunning(bool running);

    QToolButton* btnFileMenu = nullptr;
    QToolButton* btnWindowMenu = nullptr;
    QToolButton* btnOptions = nullptr;
    QToolButton* btnAbout = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblTest = nullptr;
    QLabel* lblUpdate = nullptr;
    QMenu* pmenWindows = nullptr;
    QMenu* m_fileMenu = nullptr;

    TfOptions* m_options = nullptr;
    TfOpen* m_open = nullptr;
    TfAbout* m_about = nullptr;
    TUpdate* m_updater = nullptr;
    TfUpdate* m_updateWindow = nullptr;
    // The running check is to tell its outcome.
    bool m_reportCheck = false;
    bool m_checkCursor = false;
    // Declared last, so the pack windows go first when the main window goes.
    PackWindowManager m_packWindows;
};

} // namespace tgx
