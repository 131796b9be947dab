// Files of the open pack changed by other programs: the shown image's working file (taken in, or
// asked about when both sides changed) and the archive (a bar that offers to open it again).
#include "app/Config.h"
#include "app/Messages.h"
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
#include "packwindow/PackFileWatch.h"
#include "packwindow/TfTexturePack.h"
#include "platform/CommandGuard.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace tgx {

QWidget* TfTexturePack::createArchiveChangedBar()
{
    pnlArchiveChanged = new QFrame(this);
    pnlArchiveChanged->setObjectName(QStringLiteral("pnlArchiveChanged"));
    pnlArchiveChanged->setStyleSheet(QStringLiteral("QFrame#pnlArchiveChanged { background: #5A4A22; }"
                                                    "QLabel { color: #F0E0B0; }"));
    auto* layout = new QHBoxLayout(pnlArchiveChanged);
    layout->setContentsMargins(8, 3, 8, 3);
    auto* text = new QLabel(tr("材质文件已被其他程序更改"), pnlArchiveChanged);
    text->setToolTip(tr("Another program changed the archive since it was opened or saved here"));
    auto* reopen = new QToolButton(pnlArchiveChanged);
    reopen->setObjectName(QStringLiteral("btnReopen"));
    reopen->setText(tr("重新打开"));
    reopen->setToolTip(tr("Close this window and open the archive as it is now"));
    auto* dismiss = new QToolButton(pnlArchiveChanged);
    dismiss->setText(QStringLiteral("×"));
    dismiss->setToolTip(tr("Hide this bar (saving still asks before it overwrites the archive)"));
    layout->addWidget(text, 1);
    layout->addWidget(reopen);
    layout->addWidget(dismiss);
    pnlArchiveChanged->hide();
    connect(reopen, &QToolButton::clicked, this, &TfTexturePack::ReopenPack);
    connect(dismiss, &QToolButton::clicked, pnlArchiveChanged, &QWidget::hide);
    return pnlArchiveChanged;
}

void TfTexturePack::watchPackFiles()
{
    m_files = new PackFileWatch(*m_doc, this);
    // Both sides changed the shown image: keeping the picture here is the default, and the other
    // program's version is kept beside it.
    m_files->KeepOwnPicture = [this](const QString& file, const QString& sideCopy) {
        return messages().warning(tr("%1 was changed by another program, and the image has unsaved changes "
                                     "here.\r\nYes = Keep the picture shown here (the other version is kept as "
                                     "%2)\r\nNo = Show the other program's version")
                                      .arg(QFileInfo(file).fileName(), QFileInfo(sideCopy).fileName()),
                                  MessageButtons::YesNoKeep) != MessageAnswer::No;
    };
    connect(m_files, &PackFileWatch::archiveChangedOnDisk, this,
            [this](bool changed) { pnlArchiveChanged->setVisible(changed); });
    connect(m_files, &PackFileWatch::error, this, [](const QString& text) { messages().error(text); });
    m_files->follow();
}

void TfTexturePack::ReopenPack()
{
    const QString path = pack() ? pack()->PackPath : QString();
    if (path.isEmpty() || !close())
        return;
    // The pack's folders are free once this window is gone.
    connect(this, &QObject::destroyed, qApp, [path] {
        QTimer::singleShot(0, qApp, [path] { RunCommand([&] { Config().OpenTexturePack(path); }); });
    });
}

} // namespace tgx
