/*
 * Lets the user pick a texture-pack archive for opening. The constructor builds the rows' tree, a
 * hint label and the buttons once. Each Execute clears the earlier outside choice, rebuilds the
 * rows with FillPackList and runs the dialog modally. An archive picked through the browse button
 * or dropped onto the dialog goes into m_taken and accepts at once. After an accept, Execute takes
 * m_taken if set and otherwise the focused row's path.
 */
#include "pack/TfOpen.h"

#include "app/Config.h"
#include "app/Messages.h"
#include "app/Utils.h"
#include "pack/PackIcons.h"
#include "pack/PackList.h"
#include "platform/DesktopTools.h"
#include "platform/DroppedFiles.h"
#include "platform/Error.h"
#include "platform/FileDialogs.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tgx {

namespace {

// The height of every row, set on the text column of each.
constexpr int kRowHeight = 74;

} // namespace

TfOpen::TfOpen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fOpen"));
    setWindowTitle(tr("TGX - 打开材质"));
    resize(540, 560);

    cxTree = new QTreeWidget(this);
    cxTree->setObjectName(QStringLiteral("cxTree"));
    cxTree->setColumnCount(4);
    cxTree->setHeaderHidden(true);
    cxTree->setRootIsDecorated(false);
    // The key column and the last column stay hidden; only the icon and name column and the fixed
    // tile-size column show.
    cxTree->setColumnHidden(cxPack, true);
    cxTree->setColumnHidden(cxPacktext, true);
    cxTree->setIconSize(QSize(PackIconSide, PackIconSide));
    cxTree->setUniformRowHeights(true);
    cxTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxTree->setAllColumnsShowFocus(true);
    cxTree->header()->setStretchLastSection(false);
    // The name column takes the spare width, and the tile-size column stays 60 pixels wide.
    cxTree->header()->setSectionResizeMode(cxText, QHeaderView::Stretch);
    cxTree->header()->setSectionResizeMode(cxTilesize, QHeaderView::Fixed);
    cxTree->setColumnWidth(cxTilesize, 60);
    // Horizontal grid lines between the rows.
    cxTree->setStyleSheet(QStringLiteral("QTreeWidget::item { border-bottom: 1px solid palette(midlight); }"
                                         "QTreeWidget::item:selected { background: palette(highlight);"
                                         " color: palette(highlighted-text); }"));
    QFont rowFont = cxTree->font();
    rowFont.setPointSizeF(rowFont.pointSizeF() * 1.25);
    cxTree->setFont(rowFont);
    // A double click accepts; Execute then reads the focused row, which the click has made
    // current.
    connect(cxTree, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });

    lblHint = new QLabel(this);
    lblHint->setWordWrap(true);
    // Hidden until FillPackList finds the list empty.
    lblHint->hide();

    btnOk = new QPushButton(tr("好的"), this);
    btnCancel = new QPushButton(tr("取消"), this);
    btnBrowse = new QPushButton(tr("浏览..."), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setToolTip(tr("Open a texturepack archive from any folder"));
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Kept in a member, so the browse button asks through whatever is assigned there.
    chooseArchive = [this] { return ChooseFileToOpen(this, tr("TGX - 打开材质"), FileKind::Archive); };
    // takeArchive ignores an empty result, so a cancelled file dialog leaves the dialog open.
    connect(btnBrowse, &QPushButton::clicked, this, [this] { takeArchive(chooseArchive()); });
    // An archive dropped onto the dialog opens like a chosen one.
    setAcceptDrops(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnBrowse);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHint);
    layout->addWidget(cxTree, 1);
    layout->addLayout(buttons);
}

void TfOpen::FillPackList()
{
    // Rows from the previous listing are removed before the folder is read again.
    cxTree->clear();
    // Without a game folder the texture-pack folder would be relative to wherever the program
    // was started; nothing is listed then.
    m_folder = Config().MinecraftDir.isEmpty() ? QString() : Config().TexturePacksDir;
    // This folder is passed to ReadPackIcon for each pack.
    const QString logos = Config().TempDir + QStringLiteral("logos/");
    QStringList unreadable;

    {
        const BusyCursor busy;
        // The busy cursor covers only the reading; the error message below comes after it is
        // restored.
        for (const QString& name : ListPackArchives(m_folder)) {
            auto* row = new QTreeWidgetItem(cxTree);
            QIcon icon;
            // A pack whose icon fails still gets a row; its error is collected for one message at
            // the end.
            try {
                const Bitmap picture = ReadPackIcon(m_folder + name, logos);
                if (!picture.isNull())
                    icon = QIcon(QPixmap::fromImage(BitmapToImage(picture)));
            } catch (const Error& e) {
                unreadable.append(e.message());
            }
            // The hidden column keeps the full file name, which SelectedPackPath joins to the
            // folder; the shown name has no extension.
            row->setText(cxPack, name);
            row->setText(cxText, RemoveExtension(name));
            row->setIcon(cxText, icon.isNull() ? DefaultPackIcon() : icon);
            // A width of -1 leaves the width to the view; only the height is set.
            row->setSizeHint(cxText, QSize(-1, kRowHeight));
        }
    }

    // The first reason that holds is shown: no game folder, then no pack folder, then no archive
    // in it.
    if (m_folder.isEmpty())
        lblHint->setText(tr("尚未设置MINECRAFT文件夹 (设置 > 杂项)。"));
    else if (!QFileInfo(m_folder).isDir())
        lblHint->setText(tr("没有找到材质包文件夹: ") + m_folder);
    else if (cxTree->topLevelItemCount() == 0)
        lblHint->setText(tr("此文件夹中没有材质包 (*.zip): ") + m_folder);
    // With rows present the hint hides, whatever text it last got.
    lblHint->setVisible(cxTree->topLevelItemCount() == 0);

    if (!unreadable.isEmpty())
        messages().error(tr("Some texturepacks could not be read; they are listed without their "
                            "icon:\r\n") +
                         unreadable.join(QStringLiteral("\r\n")));
}

QString TfOpen::SelectedPackPath() const
{
    const QTreeWidgetItem* row = cxTree->currentItem();
    // No focused row gives an empty path, which Execute treats as nothing chosen.
    return row ? m_folder + row->text(cxPack) : QString();
}

void TfOpen::takeArchive(const QString& path)
{
    if (path.isEmpty())
        return;
    // Takes precedence over the focused row when Execute reads the choice.
    m_taken = path;
    accept();
}

void TfOpen::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags carrying no archive are not accepted, so such drops are refused.
    if (!DroppedArchive(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfOpen::dropEvent(QDropEvent* event)
{
    const QString path = DroppedArchive(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    takeArchive(path);
}

bool TfOpen::Execute(QString& path)
{
    // Cleared so a choice from an earlier run is not taken again.
    m_taken.clear();
    FillPackList();
    if (exec() != QDialog::Accepted)
        return false;
    const QString chosen = m_taken.isEmpty() ? SelectedPackPath() : m_taken;
    // OK with no focused row counts as no choice.
    if (chosen.isEmpty())
        return false;
    path = chosen;
    return true;
}

void TfOpen::showEvent(QShowEvent* event)
{
    // Centred on the screen.
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

} // namespace tgx
