/*
 * Builds and runs the update dialog. The constructor lays out labels, a progress bar and three
 * buttons on a styled panel, and ShowUpdate copies the last check's findings from the TUpdate and
 * opens the dialog modally. Both download buttons go through RunCommand into DownloadInstaller or
 * DownloadZip, which check the server's file name and then call download. download waits in a
 * nested QEventLoop on an HttpTransfer while the window keeps handling events. m_transfer is set
 * only during that wait, so Cancel cancels instead of closing, and the download buttons stay
 * disabled until download returns.
 */
#include "update/TfUpdate.h"

#include "app/Config.h"
#include "app/Messages.h"
#include "platform/CommandGuard.h"
#include "platform/Error.h"
#include "update/HttpTransfer.h"
#include "update/TUpdate.h"
#include "update/UpdateAddress.h"
#include "update/VersionFile.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace tgx {

namespace {

constexpr int kWidth = 508;
constexpr int kHeight = 337;
// Without a length from the server the bar takes one step per progress report.
constexpr int kSteps = 1400;
// With a length it shows the share received.
constexpr int kShares = 1000;

// Applied to the panel only; its object-name selectors match the names set in the constructor.
const char* const kStyle =
    "QWidget#pnlUpdate { background: #3a3a3a; }"
    "QLabel { color: #e4e4e4; background: transparent; }"
    "QLabel#lblRemoteVersion { color: #7dff7d; font-weight: bold; }"
    "QPlainTextEdit { color: #e4e4e4; background: #2b2b2b; border: 1px solid #555555; }"
    "QProgressBar { color: #e4e4e4; background: #2b2b2b; border: 1px solid #555555; text-align: center; }"
    "QProgressBar::chunk { background: #4f8f4f; }"
    "QPushButton { color: #f0f0f0; background: #505050; border: 1px solid #6a6a6a; padding: 4px 14px; }"
    "QPushButton:hover { background: #5e5e5e; }"
    "QPushButton:disabled { color: #8a8a8a; }";

} // namespace

TfUpdate::TfUpdate(TUpdate* updater, QWidget* mainWindow, QWidget* parent)
    : QDialog(parent), m_updater(updater), m_mainWindow(mainWindow),
      m_http(std::make_unique<QNetworkAccessManager>())
{
    setObjectName(QStringLiteral("fUpdate"));
    setWindowTitle(tr("TGX - 升级"));
    setFixedSize(kWidth, kHeight);
    // The look is set on the panel that holds the controls, not on the window, so that the file
    // dialog and message boxes opened over it keep their own look.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlUpdate"));
    // Lets a plain QWidget paint the style sheet's background.
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QString::fromLatin1(kStyle));
    auto* outer = new QVBoxLayout(this);
    // With no margins the panel fills the whole dialog.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblRemoteVersion = new QLabel(this);
    lblRemoteVersion->setObjectName(QStringLiteral("lblRemoteVersion"));
    lblText = new QPlainTextEdit(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setReadOnly(true);
    pbar = new QProgressBar(this);
    pbar->setObjectName(QStringLiteral("pbar"));
    // Starts in step mode; showProgress switches the range once a length is known.
    pbar->setRange(0, kSteps);
    pbar->setValue(0);
    pbar->setTextVisible(false);
    btnInstaller = new QPushButton(tr("下载安装器"), this);
    btnZip = new QPushButton(tr("下载Zip"), this);
    btnCancel = new QPushButton(tr("取消"), this);
    // No button is auto-default, so pressing Enter starts no download and does not cancel.
    btnInstaller->setAutoDefault(false);
    btnZip->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    connect(btnInstaller, &QPushButton::clicked, this,
            [this] { RunCommand([this] { DownloadInstaller(); }); });
    connect(btnZip, &QPushButton::clicked, this, [this] { RunCommand([this] { DownloadZip(); }); });
    // Goes to the overridden reject, so Cancel during a download cancels it; Escape takes the same
    // path.
    connect(btnCancel, &QPushButton::clicked, this, &TfUpdate::reject);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->addWidget(new QLabel(tr("你的版本:"), this), 0, 0);
    grid->addWidget(lblVersion, 0, 1);
    grid->addWidget(new QLabel(tr("升级版本:"), this), 1, 0);
    grid->addWidget(lblRemoteVersion, 1, 1);
    grid->addWidget(new QLabel(tr("信息:"), this), 2, 0, Qt::AlignTop);
    grid->addWidget(lblText, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnInstaller);
    buttons->addWidget(btnZip);
    buttons->addStretch();
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    layout->addLayout(grid);
    layout->addWidget(pbar);
    layout->addLayout(buttons);

    // The default hooks; the file dialog returns "" when the user cancels.
    chooseZipFile = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, QString(), suggested, QStringLiteral("Zip (*.zip)"));
    };
    openDocument = [](const QUrl& file) { return QDesktopServices::openUrl(file); };
}

TfUpdate::~TfUpdate() = default;

void TfUpdate::ShowUpdate()
{
    lblVersion->setText(m_updater->LocalVersionText());
    lblRemoteVersion->setText(m_updater->RemoteVersionText());
    lblText->setPlainText(m_updater->InfoText());
    exec();
}

// Example: for an available area of 1920x1080 at the origin, the 508x337 window's top-left lands
// at (706, 371).
void TfUpdate::showEvent(QShowEvent* event)
{
    // Centred on the screen, every time it opens.
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

bool TfUpdate::isDownloading() const
{
    // Non-null only while download's nested loop runs.
    return m_transfer != nullptr;
}

void TfUpdate::reject()
{
    // The window stays open: the transfer ends, the loop quits and download raises the
    // cancellation error.
    if (m_transfer) {
        m_transfer->cancel();
        return;
    }
    QDialog::reject();
}

void TfUpdate::DownloadInstaller()
{
    // Also turns away re-entry from inside the nested event loop.
    if (isDownloading())
        return;
    pbar->setValue(0);
    const QString file = m_updater->SetupFile;
    if (file.isEmpty())
        throw Error(tr("The update server names no installer to download."));
    // The name comes from the server: it may only name a file inside the updates folder.
    if (!IsPlainFileName(file))
        throw Error(tr("The update server names the installer \"%1\", which is not a plain file name. "
                       "Nothing was downloaded.")
                        .arg(file));
    // The digests are copied, so the acceptor keeps the values from the click even if a new check
    // clears Sha256 in the meantime.
    const QHash<QString, QByteArray> digests = m_updater->Sha256;
    if (!digests.contains(file))
        throw Error(tr("The installer \"%1\" cannot be verified: the update server gives no SHA-256 digest "
                       "for it. Nothing was downloaded.")
                        .arg(file));
    const QString target = Config().UpdatesDir + file;
    download(file, target,
             [digests, file](const QByteArray& digest) { return DigestMatches(digests, file, digest); });
    // A full bar after success, whatever the last report showed.
    pbar->setValue(pbar->maximum());
    // Answering no leaves the installer in the updates folder and the window open.
    if (messages().warning(tr("Install update now?"), MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    if (!openDocument(QUrl::fromLocalFile(target)))
        throw Error(tr("The installer \"%1\" could not be started.").arg(QDir::toNativeSeparators(target)));
    if (m_mainWindow)
        m_mainWindow->close();
    // Calls QDialog::reject directly, because the override would only cancel a transfer.
    QDialog::reject();
}

void TfUpdate::DownloadZip()
{
    if (isDownloading())
        return;
    pbar->setValue(0);
    const QString file = m_updater->ZipFile;
    if (file.isEmpty())
        throw Error(tr("The update server names no ZIP archive to download."));
    // The suggested name comes from the server: it may only name a file in the documents folder.
    if (!IsPlainFileName(file))
        throw Error(tr("The update server names the ZIP archive \"%1\", which is not a plain file name. "
                       "Nothing was downloaded.")
                        .arg(file));
    // A cancelled save dialog gives "", and the method returns without an error.
    const QString target = chooseZipFile(Config().DocumentsDir + file);
    if (target.isEmpty())
        return;
    // With no acceptor, the archive is kept without a digest check.
    download(file, target);
    pbar->setValue(pbar->maximum());
    const QString question =
        tr("Zipfile saved to \"%1\". Open the file now?").arg(QDir::toNativeSeparators(target));
    // Raises only when the user said yes and the open failed.
    if (messages().question(question) == MessageAnswer::Yes &&
        !openDocument(QUrl::fromLocalFile(target)))
        throw Error(tr("The file \"%1\" could not be opened.").arg(QDir::toNativeSeparators(target)));
}

void TfUpdate::download(const QString& fileName, const QString& target,
                        const std::function<bool(const QByteArray&)>& acceptSha256)
{
    // The transfer lives only for this call, which is why m_transfer is cleared again before any
    // exit after the loop.
    HttpTransfer transfer(m_http.get());
    transfer.setIdleTimeout(m_timeoutMs);
    connect(&transfer, &HttpTransfer::progress, this, &TfUpdate::showProgress);
    QEventLoop loop;
    connect(&transfer, &HttpTransfer::finished, &loop, &QEventLoop::quit);
    pbar->setRange(0, kSteps);
    pbar->setValue(0);
    // If the temporary file cannot be made, the Error leaves here before m_transfer is set or the
    // buttons are disabled.
    transfer.startToFile(DownloadAddress(m_server, fileName), target, acceptSha256);
    m_transfer = &transfer;
    setDownloading(true);
    Q_EMIT downloadStarted();
    // A transfer that has already ended skips the loop, since a quit before exec would be lost.
    if (transfer.isRunning())
        loop.exec();
    m_transfer = nullptr;
    setDownloading(false);
    // Every outcome other than Done becomes an Error; plain failures carry the transfer's reason.
    switch (transfer.outcome()) {
    case HttpTransfer::Outcome::Done:
        return;
    case HttpTransfer::Outcome::DigestMismatch:
        throw Error(tr("The downloaded installer could not be verified."));
    case HttpTransfer::Outcome::Cancelled:
        throw Error(tr("The download of \"%1\" was cancelled. Nothing was saved.").arg(fileName));
    default:
        throw Error(
            tr("The download of \"%1\" failed: %2 Nothing was saved.").arg(fileName, transfer.errorText()));
    }
}

void TfUpdate::showProgress(qint64 received, qint64 total)
{
    if (total > 0) {
        if (pbar->maximum() != kShares)
            pbar->setRange(0, kShares);
        // Example: 300 of 1200 bytes gives 300*1000/1200 = 250 of 1000. received is capped at
        // total, so the bar never goes past the end.
        pbar->setValue(int(qMin<qint64>(received, total) * kShares / total));
    } else {
        if (pbar->maximum() != kSteps)
            pbar->setRange(0, kSteps);
        // Without a length, each report adds one step, and the bar stays full after 1400 reports.
        pbar->setValue(qMin(pbar->value() + 1, kSteps));
    }
}

void TfUpdate::setDownloading(bool downloading)
{
    // Cancel stays enabled so that it can cancel the download.
    btnInstaller->setEnabled(!downloading);
    btnZip->setEnabled(!downloading);
}

} // namespace tgx
