/*
 * The main window for one texture pack. It builds its controls on pnlBody, backs them with a
 * PackDocument that holds the pack and the shown image, and applies the stored settings. The
 * construction order matters: the document comes before the controls, because the image view is
 * given the document's image, and the settings come after the controls and menus they touch. An
 * application-wide event filter handles key releases as commands, drops onto the image, focus loss
 * of the floating image tree, and resizes. Those resizes keep the image and preview square and the
 * splitters in halves. Closing asks for confirmation, may discard the pack's work, and empties the
 * scratch folder.
 */
#include "packwindow/TfTexturePack.h"

#include "app/Config.h"
#include "app/Messages.h"
#include "image/ImageView.h"
#include "pack/TexturePack.h"
#include "packwindow/ColorSwatch.h"
#include "packwindow/PackDocument.h"
#include "packwindow/PackWindowLook.h"
#include "packwindow/PackWindowManager.h"
#include "packwindow/TileList.h"
#include "platform/CommandGuard.h"
#include "platform/Cursors.h"
#include "platform/Error.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDir>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tgx {

namespace {

QLabel* HeaderLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The "role" dynamic property gives style sheet selectors something to match header labels on.
    label->setProperty("role", QStringLiteral("header"));
    return label;
}

// A header row of labels over a half of the window, starting with its caption.
QWidget* HeaderStrip(const QString& caption, QWidget* parent)
{
    auto* header = new QWidget(parent);
    // Callers cast this layout back to QHBoxLayout to add more labels after the caption, so it has
    // to stay a horizontal box layout.
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(HeaderLabel(caption, header));
    return header;
}

QLabel* ValueLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setProperty("role", QStringLiteral("value"));
    // The values can be selected with the mouse and copied.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QToolButton* Button(const QString& caption, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(caption);
    // With no focus taken by a click, the focused widget stays the same. The key-release handling
    // in eventFilter depends on which widget has focus.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(PlainButtonStyleSheet());
    return button;
}

// A control that takes typed text, whose keys are never the window's commands.
bool IsTextField(const QWidget* widget)
{
    // inherits() also matches subclasses. A null widget, meaning nothing has focus, is not a text
    // field.
    return widget && (widget->inherits("QLineEdit") || widget->inherits("QTextEdit") ||
                      widget->inherits("QPlainTextEdit") || widget->inherits("QAbstractSpinBox"));
}

// Both parts of the splitter the same size.
void HalveSplitter(QSplitter* splitter)
{
    const int total = splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
    // The second part takes the remainder, so the two always sum to the total: for 501, the parts
    // are 250 and 251.
    splitter->setSizes({total / 2, total - total / 2});
}

// A view's background as its check box says: the swatch's colour, or a chessboard on white.
void ApplyBackground(ImageView& view, bool useColour, const QColor& colour)
{
    // When unchecked, the view shows a chessboard on white and ignores the swatch colour. The
    // swatch keeps its colour for when the box is checked again.
    view.setBackgroundColor(useColour ? colour : QColor(Qt::white));
    view.setBackgroundStyle(useColour ? ImageView::BackgroundStyle::Solid
                                      : ImageView::BackgroundStyle::Chessboard);
}

// Asks for a view's background colour, starting at the swatch's. On OK the swatch and the view take
// it (the view's style stays) and the answer is true.
bool ChooseBackground(QWidget* owner, ImageView& view, ColorSwatch& swatch)
{
    const QColor colour = QColorDialog::getColor(swatch.color(), owner);
    // QColorDialog gives an invalid colour on cancel, so a cancel leaves the swatch and the view
    // untouched. Storing the colour in the settings is left to the caller.
    if (!colour.isValid())
        return false;
    swatch.setColor(colour);
    view.setBackgroundColor(colour);
    return true;
}

} // namespace

TfTexturePack::TfTexturePack(PackWindowManager* windows) : m_windows(windows)
{
    resize(1180, 760);
    // The window's look is set on the panel that holds its controls, not on the window itself, so
    // that message boxes and file or colour dialogs opened over the window keep their own look.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pnlBody = new QWidget(this);
    pnlBody->setObjectName(QStringLiteral("packWindowRoot"));
    pnlBody->setStyleSheet(PackWindowStyleSheet());
    outer->addWidget(pnlBody);
    // The document must exist before createControls, because createImageHalf gives the image view
    // m_doc->image().
    m_doc = new PackDocument(this);
    createControls();
    connectToDocument();
    // This runs after createControls, because it sets check boxes, swatches and menu items made
    // there.
    applyCreationSettings();
    // Key releases anywhere in the window reach the window first (and then the focused control).
    qApp->installEventFilter(this);
    connectToOtherWindows();
}

TfTexturePack::~TfTexturePack()
{
    // The application-wide filter is removed first, so no event is routed into a window that is
    // being destroyed.
    qApp->removeEventFilter(this);
    // The window manager tells of the window's own going while the QWidget part is destroyed,
    // when this is no TfTexturePack any more: nothing of the manager reaches it from here on.
    if (m_windows)
        disconnect(m_windows, nullptr, this, nullptr);
    // A wait for an external editor ends with the window, as a cancel; the waiting call finds
    // the window gone and returns.
    EditWaiting = false;
    if (m_editWait)
        m_editWait->quit();
    ReleasePreviewContext();
}

bool TfTexturePack::packModified() const
{
    return m_doc->packModified();
}

bool TfTexturePack::imageModified() const
{
    // With no shown image, the image counts as unmodified whatever the document's flag says.
    return m_doc->shownImage() && m_doc->imageModified();
}

TTexturePack* TfTexturePack::pack() const
{
    return m_doc->pack();
}

TImageItem* TfTexturePack::shownImage() const
{
    return m_doc->shownImage();
}

void TfTexturePack::setCatalogueDir(const QString& folder)
{
    // Only stores the folder in the document. Nothing is reloaded here.
    m_doc->CatalogueDir = folder;
}

// ---------------------------------------------------------------- creation

void TfTexturePack::createControls()
{
    // From top to bottom: the top bar, the archive-changed bar, the body with the views and tile
    // list, then the bottom bar.
    auto* root = new QVBoxLayout(pnlBody);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(createTopBar());
    root->addWidget(createArchiveChangedBar());

    auto* body = new QWidget(this);
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(4, 4, 4, 4);
    bodyLayout->setSpacing(4);

    spltMain = new QSplitter(Qt::Horizontal, body);
    spltMain->setChildrenCollapsible(false);
    spltMain->addWidget(createImageHalf());
    // The right part of the main splitter is a vertical splitter, with the tile preview above the
    // 3D preview pane. The tile list sits beside the splitter at a fixed width.
    spltViews = new QSplitter(Qt::Vertical, spltMain);
    spltViews->setChildrenCollapsible(false);
    spltViews->addWidget(createPreviewHalf());
    spltViews->addWidget(createPreviewPane());
    spltMain->addWidget(spltViews);
    // Equal stretch factors split extra width evenly between the two parts.
    spltMain->setStretchFactor(0, 1);
    spltMain->setStretchFactor(1, 1);
    bodyLayout->addWidget(spltMain, 1);
    bodyLayout->addWidget(createTileListPanel());
    root->addWidget(body, 1);
    root->addWidget(createBottomBar());

    // The image half may take 20 % to 50 % of the width.
    connect(spltMain, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = spltMain->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        // For a total of 1000, the image half stays between 200 and 500. A drag to 700 is set back
        // to 500 and 500.
        const int left = std::clamp(sizes.value(0), total / 5, total / 2);
        if (left != sizes.value(0))
            spltMain->setSizes({left, total - left});
    });
    // These four widgets have their resizes handled in eventFilter: the two splitters are halved
    // again, and the two panels place their square views.
    spltMain->installEventFilter(this);
    spltViews->installEventFilter(this);
    pnlMainImg->installEventFilter(this);
    pnlPreview->installEventFilter(this);

    // The image tree, the menus and the edit-stop panel are made after the body. nameControls
    // needs the menu items that createImageMenu makes, so it runs after it.
    createImageTreePanel();
    createImageMenu();
    createEditStopPanel();
    nameControls();
    installShortcuts();
}

void TfTexturePack::nameControls()
{
    // Each pointer here is dereferenced, so every listed control must already exist when this
    // runs. The object names let style sheets and tests find the controls.
    const std::pair<QObject*, const char*> controls[] = {
        {btnImgName, "btnImgName"},
        {btnSelectGroup, "btnSelectGroup"},
        {pmenSelectGroup, "pmenSelectGroup"},
        {btnSearch, "btnSearch"},
        {chkLink, "chkLink"},
        {btnStartMinecraft, "btnStartMinecraft"},
        {btnSaveImage, "btnSaveImage"},
        {btnSavePack, "btnSavePack"},
        {spltMain, "spltMain"},
        {spltViews, "spltViews"},
        {lblRoot, "lblRoot"},
        {lblImageName, "lblImageName"},
        {img, "img"},
        {btnResolution, "btnResolution"},
        {pmenRes, "pmenRes"},
        {chkBkColImg, "chkBkColImg"},
        {pnlBkColImg, "pnlBkColImg"},
        {lblDesc, "lblDesc"},
        {imgp, "imgp"},
        {lblID, "lblID"},
        {lblWidth, "lblWidth"},
        {lblPos, "lblPos"},
        {chkBkColImgP, "chkBkColImgP"},
        {pnlBkColImgP, "pnlBkColImgP"},
        {chk3D, "chk3D"},
        {chkRotate, "chkRotate"},
        {pnlBkColOpenGl, "pnlBkColOpenGl"},
        {pnlPreviewTools, "pnlPreviewTools"},
        {pnlPreviewOpenGL, "pnlPreviewOpenGL"},
        {edtSearch, "edtSearch"},
        {cxTiles, "cxTiles"},
        {lblImageSize, "lblImageSize"},
        {lblTileSize, "lblTileSize"},
        {cxList, "cxList"},
        {pmenImg, "pmenImg"},
        {menCopyTo, "menCopyTo"},
        {pmenTileEditor, "pmenTileEditor"},
        {menReplaceTileWithFile, "menReplaceTileWithFile"},
        {menDeleteSelection, "menDeleteSelection"},
        {menImgCopyTo, "menImgCopyTo"},
        {pmenImgEditor, "pmenImgEditor"},
        {menReplaceImageWithFile, "menReplaceImageWithFile"},
        {menMarkOuter, "menMarkOuter"},
        {menAnimSelection, "menAnimSelection"},
        {menIntEdt, "menIntEdt"},
    };
    for (const auto& [control, name] : controls)
        control->setObjectName(QLatin1String(name));

    // The main views, as screen readers (and scripted tests) find them.
    const std::pair<QWidget*, const char*> views[] = {
        {img, QT_TR_NOOP("Image view")},
        {imgp, QT_TR_NOOP("Tile preview")},
        {pnlPreviewOpenGL, QT_TR_NOOP("3D preview")},
        {cxTiles, QT_TR_NOOP("Tile list")},
        {edtSearch, QT_TR_NOOP("Tile filter")},
        {cxList, QT_TR_NOOP("Image list")},
    };
    for (const auto& [view, name] : views)
        view->setAccessibleName(tr(name));
}

QWidget* TfTexturePack::createTopBar()
{
    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto* layout = new QHBoxLayout(pnlTop);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(6);

    layout->addWidget(new QLabel(tr("图像:"), pnlTop));
    btnImgName = Button(QString(), pnlTop);
    // The button is checkable, and a click toggles the floating image tree.
    btnImgName->setCheckable(true);
    btnImgName->setMinimumWidth(140);
    connect(btnImgName, &QToolButton::clicked, this, [this] { toggleImageTree(); });
    layout->addWidget(btnImgName);

    btnSelectGroup = Button(tr("选择群组"), pnlTop);
    pmenSelectGroup = new QMenu(btnSelectGroup);
    btnSelectGroup->setMenu(pmenSelectGroup);
    btnSelectGroup->setPopupMode(QToolButton::InstantPopup);
    // The group button starts disabled with an empty menu.
    btnSelectGroup->setEnabled(false);
    layout->addWidget(btnSelectGroup);

    btnSearch = Button(tr("搜索"), pnlTop);
    connect(btnSearch, &QToolButton::clicked, this, [this] { RunCommand([this] { SearchCommand(); }); });
    layout->addWidget(btnSearch);

    chkLink = new QCheckBox(tr("激活链接"), pnlTop);
    chkLink->setFocusPolicy(Qt::NoFocus);
    // toggled also fires when the box is checked from code, unlike the clicked signal that the
    // background boxes use.
    connect(chkLink, &QCheckBox::toggled, this, [this] { LinkClicked(); });
    layout->addWidget(chkLink);
    layout->addStretch(1);

    btnStartMinecraft = Button(tr("开始Minecraft"), pnlTop);
    connect(btnStartMinecraft, &QToolButton::clicked, this,
            [this] { RunCommand([this] { StartGameCommand(); }); });
    layout->addWidget(btnStartMinecraft);
    btnSaveImage = Button(tr("保存图像"), pnlTop);
    connect(btnSaveImage, &QToolButton::clicked, this, [this] { RunCommand([this] { SaveImage(); }); });
    layout->addWidget(btnSaveImage);
    btnSavePack = Button(tr("保存材质"), pnlTop);
    connect(btnSavePack, &QToolButton::clicked, this, [this] { RunCommand([this] { SavePackCommand(); }); });
    layout->addWidget(btnSavePack);
    return pnlTop;
}

QWidget* TfTexturePack::createImageHalf()
{
    pnlSplitMainLeft = new QWidget(this);
    auto* layout = new QVBoxLayout(pnlSplitMainLeft);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    QWidget* header = HeaderStrip(tr("  图像:  "), pnlSplitMainLeft);
    auto* headerLayout = static_cast<QHBoxLayout*>(header->layout());
    lblRoot = HeaderLabel(QString(), header);
    headerLayout->addWidget(lblRoot);
    // The header reads caption, root, a backslash, then the image name, which takes the spare
    // width.
    headerLayout->addWidget(HeaderLabel(QStringLiteral(" \\ "), header));
    lblImageName = HeaderLabel(QString(), header);
    headerLayout->addWidget(lblImageName, 1);
    layout->addWidget(header);

    pnlMainImg = new QWidget(pnlSplitMainLeft);
    img = new ImageView(pnlMainImg);
    img->setDocument(m_doc->image());
    img->setScrollBarsVisible(false);
    // The view's own mouse handling is off. Presses reach the window through mousePressedAt and
    // are handled as commands.
    img->setMouseInteractions(miNone);
    // A picture file dropped onto the image replaces the tile under the pointer.
    img->setAcceptDrops(true);
    img->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(img, &ImageView::mousePressedAt, this,
            [this](QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                RunCommand([&] { imgMousePressed(pixel, button, modifiers); });
            });
    connect(img, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmenImg->popup(img->mapToGlobal(pos)); });
    layout->addWidget(pnlMainImg, 1);

    // The tool row sits right below the square image (placed by layoutMainImagePanel).
    pnlImgTools = new QWidget(pnlMainImg);
    QWidget* tools = pnlImgTools;
    auto* toolsLayout = new QHBoxLayout(tools);
    toolsLayout->setContentsMargins(0, 2, 0, 2);
    btnResolution = Button(tr("更改分辨率"), tools);
    pmenRes = new QMenu(btnResolution);
    btnResolution->setMenu(pmenRes);
    btnResolution->setPopupMode(QToolButton::InstantPopup);
    toolsLayout->addWidget(btnResolution);
    toolsLayout->addStretch(1);
    chkBkColImg = new QCheckBox(tr("背景"), tools);
    chkBkColImg->setFocusPolicy(Qt::NoFocus);
    connect(chkBkColImg, &QCheckBox::clicked, this, [this] {
        // The check box writes its state straight into the settings and repaints the view. Because
        // it listens to clicked, setChecked calls made from code do neither.
        Config().UseBkColImg = chkBkColImg->isChecked();
        applyImageBackground();
    });
    toolsLayout->addWidget(chkBkColImg);
    pnlBkColImg = new ColorSwatch(tools);
    connect(pnlBkColImg, &ColorSwatch::clicked, this, [this] { chooseImageBackground(); });
    toolsLayout->addWidget(pnlBkColImg);
    return pnlSplitMainLeft;
}

QWidget* TfTexturePack::createPreviewHalf()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    QWidget* header = HeaderStrip(tr("  方块:  "), panel);
    auto* headerLayout = static_cast<QHBoxLayout*>(header->layout());
    lblDesc = HeaderLabel(QString(), header);
    headerLayout->addWidget(lblDesc, 1);
    layout->addWidget(header);

    auto* row = new QHBoxLayout;
    pnlPreview = new QWidget(panel);
    // The preview keeps a square in its panel (placed on resize).
    imgp = new ImageView(pnlPreview);
    imgp->setScrollBarsVisible(false);
    imgp->setAutoFit(true);
    imgp->setMouseInteractions(miNone);
    imgp->setBackgroundStyle(ImageView::BackgroundStyle::Chessboard);
    row->addWidget(pnlPreview, 1);

    auto* info = new QWidget(panel);
    auto* grid = new QGridLayout(info);
    grid->setContentsMargins(6, 0, 0, 0);
    grid->addWidget(new QLabel(tr("方块ID:"), info), 0, 0);
    lblID = ValueLabel(info);
    grid->addWidget(lblID, 0, 1);
    grid->addWidget(new QLabel(tr("Wx H:"), info), 1, 0);
    lblWidth = ValueLabel(info);
    grid->addWidget(lblWidth, 1, 1);
    grid->addWidget(new QLabel(tr("X x Y :"), info), 2, 0);
    lblPos = ValueLabel(info);
    grid->addWidget(lblPos, 2, 1);
    grid->setRowStretch(3, 1);
    chkBkColImgP = new QCheckBox(tr("Background"), info);
    chkBkColImgP->setFocusPolicy(Qt::NoFocus);
    connect(chkBkColImgP, &QCheckBox::clicked, this, [this] {
        Config().UseBkColImgP = chkBkColImgP->isChecked();
        applyPreviewBackground();
    });
    pnlBkColImgP = new ColorSwatch(info);
    connect(pnlBkColImgP, &ColorSwatch::clicked, this, [this] { choosePreviewBackground(); });
    // The check box and swatch have a row of their own, so the label column stays as narrow as
    // its captions and the values (up to "1920 X 1920" on a 2048-pixel terrain.png) have room.
    auto* background = new QHBoxLayout;
    background->addWidget(chkBkColImgP);
    background->addWidget(pnlBkColImgP);
    background->addStretch(1);
    grid->addLayout(background, 4, 0, 1, 2);
    // Only the value column stretches, so the captions stay as narrow as their text.
    grid->setColumnStretch(1, 1);
    info->setFixedWidth(170);
    row->addWidget(info);
    layout->addLayout(row, 1);
    return panel;
}

QWidget* TfTexturePack::createTileListPanel()
{
    pnlTileList = new QWidget(this);
    // The tile list panel keeps a fixed width of 210, so width changes go to the splitter alone.
    pnlTileList->setFixedWidth(210);
    auto* layout = new QVBoxLayout(pnlTileList);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    edtSearch = new QLineEdit(pnlTileList);
    edtSearch->setClearButtonEnabled(true);
    // Every change to the filter text, including the clear button, refills the tile list.
    connect(edtSearch, &QLineEdit::textChanged, this, [this] { FillTileList(); });
    layout->addWidget(edtSearch);
    cxTiles = new TileList(pnlTileList);
    cxTiles->setColumnCount(2); // cxTileName, cxTileId (hidden)
    // The hidden second column holds the tile id beside the visible name.
    cxTiles->setColumnHidden(1, true);
    cxTiles->setHeaderHidden(true);
    cxTiles->setRootIsDecorated(false);
    cxTiles->setUniformRowHeights(true);
    cxTiles->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(cxTiles, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { RunCommand([&] { tileListClicked(item); }); });
    layout->addWidget(cxTiles, 1);
    return pnlTileList;
}

QWidget* TfTexturePack::createBottomBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("bottomBar"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(new QLabel(tr("图片大小: "), bar));
    lblImageSize = ValueLabel(bar);
    layout->addWidget(lblImageSize);
    layout->addSpacing(24);
    layout->addWidget(new QLabel(tr("砖块大小: "), bar));
    lblTileSize = ValueLabel(bar);
    layout->addWidget(lblTileSize);
    layout->addStretch(1);
    // createSaveFeedback makes lblSaveStatus and pbSave, so it must run before they are added to
    // the layout below.
    createSaveFeedback(bar);
    layout->addWidget(lblSaveStatus);
    layout->addWidget(pbSave);
    return bar;
}

void TfTexturePack::createImageTreePanel()
{
    // The image tree is a frame that floats on pnlBody outside any layout. It starts hidden, is
    // moved to (51, 29) in applyCreationSettings, and is raised on every window resize.
    pnlList = new QFrame(pnlBody);
    pnlList->setObjectName(QStringLiteral("pnlList"));
    auto* layout = new QVBoxLayout(pnlList);
    layout->setContentsMargins(2, 2, 2, 2);
    cxList = new QTreeWidget(pnlList);
    // cxName, cxURL, cxID, cxType, cxExists: only the name is shown.
    cxList->setColumnCount(5);
    for (int column = 1; column < 5; ++column)
        cxList->setColumnHidden(column, true);
    cxList->setHeaderHidden(true);
    // The filter sees its FocusOut, so clicking elsewhere hides the open tree.
    cxList->installEventFilter(this);
    connect(cxList, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { RunCommand([&] { imageTreeDoubleClicked(item); }); });
    layout->addWidget(cxList);
    pnlList->hide();
}

void TfTexturePack::applyCreationSettings()
{
    TConfig& config = Config();
    SetScreenCursor(crArrow);
    pnlList->move(51, 29);
    EditWaiting = false;

    // Each swatch colour and check mark is set before its apply call, so the view starts with the
    // stored background.
    pnlBkColImg->setColor(ToQColor(config.BkColImg));
    chkBkColImg->setChecked(config.UseBkColImg);
    applyImageBackground();
    pnlBkColImgP->setColor(ToQColor(config.BkColImgP));
    chkBkColImgP->setChecked(config.UseBkColImgP);
    applyPreviewBackground();

    // Each toggle starts at the opposite of its setting and runs once, so the view's option and
    // the check mark both end up as the setting says.
    menMarkOuter->setChecked(!config.SelMarkOuter);
    ToggleMarkOuter();
    menAnimSelection->setChecked(!config.SelAnimate);
    ToggleAnimSelection();
    // The menu item is shown only when the IntEdt setting is on.
    menIntEdt->setVisible(config.IntEdt);

    // Both save buttons start in their unmodified style.
    applySaveButtonStyle(btnSaveImage, false);
    applySaveButtonStyle(btnSavePack, false);
    // The 3D preview: its colour and turning, the stored visibility, then its context.
    pnlBkColOpenGl->setColor(ToQColor(config.BkColOpenGL));
    chkRotate->setChecked(config.OglRotation);
    ApplyPreviewVisible(config.OglPreviewVisible);
    CreatePreviewContext();
}

// ---------------------------------------------------------------- modified state

void TfTexturePack::applySaveButtonStyle(QToolButton* button, bool modified)
{
    button->setStyleSheet(SaveButtonStyleSheet(modified));
    // The "modified" dynamic property goes with the style sheet, so code and tests can read the
    // state from the button.
    button->setProperty("modified", modified);
}

void TfTexturePack::followModified()
{
    // Both buttons are set again from the document's current state each time.
    applySaveButtonStyle(btnSaveImage, imageModified());
    applySaveButtonStyle(btnSavePack, packModified());
}

// ---------------------------------------------------------------- background colours

void TfTexturePack::applyImageBackground()
{
    ApplyBackground(*img, chkBkColImg->isChecked(), pnlBkColImg->color());
}

void TfTexturePack::applyPreviewBackground()
{
    ApplyBackground(*imgp, chkBkColImgP->isChecked(), pnlBkColImgP->color());
}

void TfTexturePack::chooseImageBackground()
{
    // The settings change only when the colour dialog was confirmed.
    if (ChooseBackground(this, *img, *pnlBkColImg))
        Config().BkColImg = FromQColor(pnlBkColImg->color());
}

void TfTexturePack::choosePreviewBackground()
{
    if (ChooseBackground(this, *imgp, *pnlBkColImgP))
        Config().BkColImgP = FromQColor(pnlBkColImgP->color());
}

// ---------------------------------------------------------------- events

bool TfTexturePack::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyRelease: {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // Only the release delivered to a widget of this window, once (not again for its parents).
        // Keys typed into a text field (the tile filter) are text, never commands.
        const QWidget* focus = QApplication::focusWidget();
        const bool typing = IsTextField(focus);
        // The filter sees the release once for each widget it is sent to. Acting only where it
        // reaches the focused widget, or the window itself when nothing has focus, runs the
        // command once. Auto-repeat releases are skipped, so a held key acts a single time.
        if (widget && widget->window() == this && (widget == focus || (!focus && widget == this)) &&
            !typing && !key->isAutoRepeat())
            RunCommand([&] { handleKeyRelease(key->key()); });
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (watched == img)
            return handleImageDrop(static_cast<QDropEvent*>(event));
        break;
    case QEvent::FocusOut:
        // The tree hides when its list loses focus, but only while the tree is showing.
        if (watched == cxList && pnlList->isVisible())
            hideImageTree();
        break;
    case QEvent::Resize:
        if (watched == pnlMainImg)
            layoutMainImagePanel();
        else if (watched == pnlPreview) {
            // A 300 by 200 panel gives a 200 by 200 preview at its top-left corner.
            const int side = std::min(pnlPreview->width(), pnlPreview->height());
            imgp->setGeometry(0, 0, side, side);
        } else if (watched == spltMain || watched == spltViews)
            QMetaObject::invokeMethod(
                this, [splitter = static_cast<QSplitter*>(watched)] { HalveSplitter(splitter); },
                Qt::QueuedConnection);
        break;
    default:
        break;
    }
    // Events go on to their targets after being looked at here, except drag events on the image,
    // which returned above.
    return QWidget::eventFilter(watched, event);
}

void TfTexturePack::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps the floating image tree above the body, which is laid out after it.
    pnlList->raise();
}

void TfTexturePack::layoutMainImagePanel()
{
    // The image keeps a square area as wide as its panel (smaller when the panel is not that high),
    // with the tool row below it.
    const int toolsHeight = pnlImgTools->sizeHint().height();
    // For a 400 by 500 panel with a 30-pixel tool row, side = min(400, 470) = 400. The image is
    // 400 square, with the tools at y = 400. max keeps side at 0 when the panel is shorter than
    // the tool row.
    const int side = std::max(0, std::min(pnlMainImg->width(), pnlMainImg->height() - toolsHeight));
    img->setGeometry(0, 0, side, side);
    pnlImgTools->setGeometry(0, side, side, toolsHeight);
}

// ---------------------------------------------------------------- closing

bool TfTexturePack::CloseQuery()
{
    // The window refuses to close while it is waiting for an external editor.
    if (EditWaiting)
        return false;
    // The image is asked about first, then the pack. Anything but Yes to either question keeps the
    // window open.
    if (imageModified() &&
        messages().warning(tr("Image has been modified. Close texturepack anyway and loose modifications?"),
                           MessageButtons::YesNo) != MessageAnswer::Yes)
        return false;
    if (packModified() &&
        messages().warning(
            tr("Texturepack has been modified. Close texturepack anyway and loose modifications?"),
            MessageButtons::YesNo) != MessageAnswer::Yes)
        return false;
    return true;
}

void TfTexturePack::clearTmpDir()
{
    // Without a pack or a scratch folder path, there is nothing to clear.
    if (!pack() || pack()->TmpDir.isEmpty())
        return;
    // A scratch folder that cannot be cleared is told; the window closes all the same.
    RunCommand([this] {
        // The folder is deleted and then made again, so it exists and is empty afterwards. A
        // failed re-creation throws an Error inside the RunCommand.
        if (QDir(pack()->TmpDir).exists())
            Config().DeleteDirectory(pack()->TmpDir);
        if (!QDir().mkpath(pack()->TmpDir))
            throw Error(tr("Could not create the folder %1").arg(pack()->TmpDir));
    });
}

void TfTexturePack::closeEvent(QCloseEvent* event)
{
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    // The user chose to lose the pack's changes: they are not offered back at the next opening.
    if (packModified())
        RunCommand([this] { m_doc->pack()->DiscardWork(); });
    // clearTmpDir handles its own failures within RunCommand, so the close is accepted either way.
    clearTmpDir();
    event->accept();
}

} // namespace tgx
