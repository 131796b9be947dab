#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QLabel;
class QNetworkAccessManager;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace tgx {

class HttpTransfer;
class TUpdate;

// The update window "TGX - 升级": this and the newer version, the update server's information
// text, and the downloads of the installer and of the ZIP archive with their progress. Made once
// at start-up and shown modally from the main window.
class TfUpdate : public QDialog
{
    Q_OBJECT
public:
    // `mainWindow` is closed when the user starts a downloaded installer.
    TfUpdate(TUpdate* updater, QWidget* mainWindow, QWidget* parent = nullptr);
    ~TfUpdate() override;

    // The update server's address (scheme and host), for the download addresses.
    void setServer(const QString& server) { m_server = server; }
    // How long the server may stay silent before a download fails (10 s unless changed).
    void setTimeout(int ms) { m_timeoutMs = ms; }

    // Fills the labels from the last check and shows the window modally.
    void ShowUpdate();
    // "下载安装器": the installer into the updates folder; when its digest is the one the version
    // file gives, the user may start it (the program then closes).
    void DownloadInstaller();
    // "下载Zip": the ZIP archive to a file the user chooses; the user may open it.
    void DownloadZip();
    bool isDownloading() const;

    // Where the ZIP goes: the save dialog, starting at `suggested`; "" when cancelled. Tests
    // replace it.
    std::function<QString(const QString& suggested)> chooseZipFile;
    // Opens a file with the desktop's program for it (an installer, the ZIP); tests replace it.
    std::function<bool(const QUrl& file)> openDocument;

    QLabel* lblVersion = nullptr;
    QLabel* lblRemoteVersion = nullptr;
    QPlainTextEdit* lblText = nullptr;
    QProgressBar* pbar = nullptr;
    QPushButton* btnInstaller = nullptr;
    QPushButton* btnZip = nullptr;
    QPushButton* btnCancel = nullptr;

Q_SIGNALS:
    // A download has started (tests cut it off from here).
    void downloadStarted();

public Q_SLOTS:
    // "取消": cancels a running download, else closes the window.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Fetches `fileName` from the server into `target` in a nested event loop, the window staying
    // responsive; raises Error saying why when the download fails or is cancelled. With
    // `acceptSha256` the file is kept only when that accepts its digest.
    void download(const QString& fileName, const QString& target,
                  const std::function<bool(const QByteArray&)>& acceptSha256 = {});
    void showProgress(qint64 received, qint64 total);
    void setDownloading(bool downloading);

    TUpdate* m_updater;
    QWidget* m_mainWindow;
    std::unique_ptr<QNetworkAccessManager> m_http;
    HttpTransfer* m_transfer = nullptr;
    QString m_server;
    int m_timeoutMs = 10000;
};

} // namespace tgx
