// Saving the shown image into the working folder and the pack into its archive.
#include "app/Messages.h"
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
#include "packwindow/PackFileWatch.h"
#include "packwindow/TfTexturePack.h"
#include "platform/CommandGuard.h"
#include "platform/DesktopTools.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>

namespace tgx {

namespace {

// How long a save runs before its progress shows, and how long its confirmation stays.
constexpr int ProgressAfterMs = 500;
constexpr int ConfirmationMs = 6000;

} // namespace

void TfTexturePack::createSaveFeedback(QWidget* bar)
{
    lblSaveStatus = new QLabel(bar);
    lblSaveStatus->setObjectName(QStringLiteral("lblSaveStatus"));
    lblSaveStatus->hide();
    pbSave = new QProgressBar(bar);
    pbSave->setObjectName(QStringLiteral("pbSave"));
    pbSave->setRange(0, 100);
    pbSave->setFixedWidth(180);
    pbSave->setMaximumHeight(14);
    pbSave->setTextVisible(false);
    pbSave->hide();
    m_saveStatusTimer = new QTimer(this);
    m_saveStatusTimer->setSingleShot(true);
    m_saveStatusTimer->setInterval(ConfirmationMs);
    connect(m_saveStatusTimer, &QTimer::timeout, this, &TfTexturePack::hideSaveStatus);
    // The next action takes the confirmation away.
    connect(m_doc, &PackDocument::tilePicked, this, &TfTexturePack::hideSaveStatus);
    connect(m_doc, &PackDocument::imageShown, this, &TfTexturePack::hideSaveStatus);
}

void TfTexturePack::showSaveStatus(const QString& text)
{
    lblSaveStatus->setText(text);
    lblSaveStatus->show();
    m_saveStatusTimer->start();
}

void TfTexturePack::hideSaveStatus()
{
    if (lblSaveStatus)
        lblSaveStatus->hide();
}

void TfTexturePack::SaveImage()
{
    const QString file = QFileInfo(m_doc->shownPath()).fileName();
    if (!m_doc->SaveImage()) {
        messages().information(tr("Nothing to save."));
        return;
    }
    // The 3D block shows the saved terrain.png.
    ReloadPreviewTexture();
    showSaveStatus(tr("Saved %1 (保存材质 puts it into the archive)").arg(file));
}

void TfTexturePack::SavePackCommand()
{
    if (!m_doc->packModified()) {
        messages().information(tr("Nothing to save."));
        return;
    }
    // Another program (a download, a folder sync) may have replaced the archive since it was
    // opened: it is overwritten only when the user says so, and then goes to the backups.
    if (pack()->ArchiveChangedOnDisk() &&
        messages().warning(tr("The texturepack \"%1\" was changed by another program since it was "
                              "opened or last saved.\r\nOverwrite it anyway? The changed archive is "
                              "kept among the backups.")
                               .arg(pack()->PackPath),
                           MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    // A save that takes long shows its progress in the bottom bar; the user's clicks wait for it.
    hideSaveStatus();
    const BusyCursor busy;
    QElapsedTimer clock;
    clock.start();
    const auto progress = [this, &clock](double done) {
        if (clock.elapsed() >= ProgressAfterMs) {
            pbSave->setValue(int(done * 100));
            pbSave->show();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        return true;
    };
    // A failed backup stops the save before the archive is touched; it is told as the save's
    // error, with the backup's own message as the reason.
    bool saved = false;
    RunCommand(tr("Could not save the pack.\r\nError: "), tr("\r\nPlease be shure that minecraft is NOT running."),
               [&] { saved = m_doc->SavePack(progress); });
    pbSave->hide();
    if (!saved)
        return;
    // The archive written here is no change by another program.
    if (m_files)
        m_files->checkArchive();
    const TTexturePack::SaveOutcome& outcome = pack()->LastSave;
    if (!outcome.written) {
        showSaveStatus(tr("Saved %1: the archive already held every change").arg(pack()->PackFileName));
        return;
    }
    QString text = tr("Saved %1: %2 entries").arg(pack()->PackFileName).arg(outcome.entries);
    if (!outcome.backup.isEmpty())
        text += tr(", the previous archive kept as %1").arg(QFileInfo(outcome.backup).fileName());
    showSaveStatus(text);
}

} // namespace tgx
