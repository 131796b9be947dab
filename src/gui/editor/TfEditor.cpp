/*
 * A modal pixel editor. Its window holds a tool column, the colour strip, an ImageView canvas, and
 * a side column with navigator, position, tool page, grid switch and tool log. Execute puts a
 * picture into the canvas with everything selected, runs the dialog, then takes the whole bitmap
 * back through the document's selected picture and copies it to the clipboard. eventFilter catches
 * the canvas's mouse events and the window's keys and routes them to imgMouseDown, imgMouseMove
 * and imgMouseUp, and to FormKeyDown and FormKeyUp. These act through TPaintTools: its current
 * Kind, its saved tool, and its Active and Pen colours. Holding Space and the picker both switch
 * tools through SaveTool and RestoreTool, and EditorWindow hands out one shared instance.
 */
#include "editor/TfEditor.h"

#include "platform/OwnedDialog.h"
#include "editor/ColorStrip.h"
#include "editor/EditorSwatch.h"
#include "editor/StrokeLine.h"
#include "editor/ViewCanvas.h"
#include "image/ClipboardTransfer.h"
#include "image/ImageView.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tgx {

namespace {

// Zoom steps of a drag with the zoom tool.
constexpr double DragZoomStep = 40.0;

// Tool buttons never take keyboard focus, so Space and letter keys are not taken as button
// presses.
QToolButton* ToolButton(const QString& caption, QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFixedSize(54, 30);
    return button;
}

QString ZoomText(double percent)
{
    // Two decimals: a zoom of 100 reads "100.00".
    return QString::asprintf("%.2f", percent);
}

const char* const EditorStyle = R"(
#pnlTools { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #3a5f8f, stop:1 #2a4670); }
#pnlTools QToolButton { color: white; background: #4d74a8; border: 1px solid #1f3a64; border-radius: 3px; }
#pnlTools QToolButton:checked { background: #f2c14e; color: #1f2a3a; border-color: #8a6a10; }
#pnlTools QToolButton:hover { border-color: #f2c14e; }
#pnlSide { background: #e8eef7; }
#lblPos, #lblZoom { font-weight: bold; }
)";

} // namespace

TfEditor::TfEditor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fEditor"));
    setWindowTitle(tr("TGX - 编辑"));
    setModal(true);
    resize(930, 614);
    setStyleSheet(QLatin1String(EditorStyle));
    // Controls come first: the canvas and tools below are built on img, and the swatches are
    // filled from the tools.
    createControls();

    // FormCreate
    m_canvas = std::make_unique<ViewCanvas>(img);
    Tools = std::make_unique<TPaintTools>(m_canvas.get());
    img->setGridVisible(false);
    img->setGridMinZoom(400);
    MouseIsDown = false;
    SpaceHeld = false;
    // Selections show their outline but are neither filled nor moved or resized by the mouse.
    img->setMarkOuter(false);
    img->setAnimatedSelection(true);
    // The view itself only zooms and scrolls; painting, picking and the wand are handled by this
    // dialog through its event filter.
    img->setMouseInteractions(miZoom | miScroll);
    imgNavigator->setImageView(img);
    pgTools->setCurrentIndex(0);
    // Both swatches start from the tools' initial colours.
    pnlActColor->setColorValue(Tools->Active.Color);
    pnlPenColor->setColorValue(Tools->Pen.Color);
}

TfEditor::~TfEditor()
{
    // The application-wide filter is dropped here as well, so the application never calls the
    // filter of a destroyed dialog.
    qApp->removeEventFilter(this);
}

void TfEditor::createControls()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createToolColumn());

    pnlColorStrip = new ColorStrip(this);
    pnlColorStrip->setObjectName(QStringLiteral("pnlColorStrip"));
    pnlColorStrip->setFixedWidth(21);
    pnlColorStrip->setToolTip(tr("Colour strip: a click takes the colour under the pointer for the pen"));
    // Hovering the strip shows the colour in the ink swatch; a press makes that colour the pen
    // colour.
    connect(pnlColorStrip, &ColorStrip::pointerColor, this, [this](const QColor& c) { stripColor(c); });
    connect(pnlColorStrip, &ColorStrip::pressed, this, [this] { stripPressed(); });
    layout->addWidget(pnlColorStrip);

    img = new ImageView(this);
    img->setObjectName(QStringLiteral("img"));
    img->setAccessibleName(tr("Canvas"));
    img->setBackgroundStyle(ImageView::BackgroundStyle::Chessboard);
    img->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter on the canvas delivers its mouse events to imgMouseDown, imgMouseMove and
    // imgMouseUp.
    img->installEventFilter(this);
    connect(img, &ImageView::zoomedIn, this, [this](double z) { lblZoom->setText(ZoomText(z)); });
    connect(img, &ImageView::zoomedOut, this, [this](double z) { lblZoom->setText(ZoomText(z)); });
    // A right click shows the zoom menu in every tool, after what the click itself does (zooming
    // out, clearing the wand's selection).
    connect(img, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmenZoom->popup(img->mapToGlobal(pos)); });
    layout->addWidget(img, 1);
    layout->addWidget(createSideColumn());
    createZoomMenu();
}

QWidget* TfEditor::createToolColumn()
{
    pnlTools = new QWidget(this);
    pnlTools->setObjectName(QStringLiteral("pnlTools"));
    pnlTools->setAttribute(Qt::WA_StyledBackground);
    pnlTools->setFixedWidth(62);
    auto* column = new QVBoxLayout(pnlTools);
    column->setContentsMargins(4, 6, 4, 6);
    column->setSpacing(5);

    btnToolZoom = ToolButton(tr("Zoom"), pnlTools, "btnToolZoom");
    btnToolMove = ToolButton(tr("Move"), pnlTools, "btnToolMove");
    btnToolPen = ToolButton(tr("Pen"), pnlTools, "btnToolPen");
    btnToolErasor = ToolButton(tr("Erasor"), pnlTools, "btnToolErasor");
    btnToolWand = ToolButton(tr("Wand"), pnlTools, "btnToolWand");
    btnUpdate = ToolButton(tr("Update"), pnlTools, "btnUpdate");
    m_toolGroup = new QButtonGroup(this);
    m_toolGroup->setExclusive(true);
    // The group is exclusive, so one tool button is checked at a time; the Select functions check
    // their button, so keyboard choices show in the column too.
    for (QToolButton* button :
         {btnToolZoom, btnToolMove, btnToolPen, btnToolErasor, btnToolWand, btnUpdate}) {
        button->setCheckable(true);
        m_toolGroup->addButton(button);
    }
    // The tools' captions are single words; their tooltips say what each does.
    btnToolZoom->setToolTip(tr("Zoom (Z): a click zooms in, a right click zooms out, a drag down or up "
                               "zooms in or out"));
    btnToolMove->setToolTip(tr("Move: drag the picture (hold Space for it in any tool)"));
    btnToolPen->setToolTip(tr("Pen: paints in the pen colour inside the selection"));
    btnToolErasor->setToolTip(tr("Eraser: makes pixels transparent inside the selection"));
    btnToolWand->setToolTip(tr("Wand (W): selects the area of similar colour; a right click or Esc "
                               "removes the selection, Delete clears what it holds"));
    connect(btnToolZoom, &QToolButton::clicked, this, [this] { SelectZoomTool(); });
    connect(btnToolMove, &QToolButton::clicked, this, [this] { SelectMoveTool(); });
    connect(btnToolPen, &QToolButton::clicked, this, [this] { SelectPenTool(); });
    connect(btnToolErasor, &QToolButton::clicked, this, [this] { SelectEraserTool(); });
    // The wand button only sets the tool; the W key goes through SelectWandTool, which also checks
    // the button and shows the empty page.
    connect(btnToolWand, &QToolButton::clicked, this, [this] { Tools->SetTool(tkWand); });
    // "Update" hands the picture back to the pack, as closing the window does.
    btnUpdate->setToolTip(tr("Put the picture back into the pack"));
    connect(btnUpdate, &QToolButton::clicked, this, [this] { close(); });
    for (QToolButton* button : {btnToolZoom, btnToolMove, btnToolPen, btnToolErasor, btnToolWand})
        column->addWidget(button);

    column->addSpacing(6);
    pnlActColor = new EditorSwatch(pnlTools);
    pnlActColor->setObjectName(QStringLiteral("pnlActColor"));
    pnlActColor->setFixedSize(54, 24);
    pnlActColor->setRole(tr("Drawing colour"));
    column->addWidget(pnlActColor);
    pnlGetInk = new EditorSwatch(pnlTools);
    pnlGetInk->setObjectName(QStringLiteral("pnlGetInk"));
    pnlGetInk->setFixedSize(54, 24);
    pnlGetInk->setRole(tr("Colour under the pointer"));
    // Hidden until the picker is chosen or the pointer moves over the strip.
    pnlGetInk->hide();
    column->addWidget(pnlGetInk);
    btnToolGetInk = ToolButton(tr("Picker"), pnlTools, "btnToolGetInk");
    btnToolGetInk->setToolTip(tr("Picker: a click on a pixel or on the colour strip takes its colour "
                                 "for the pen"));
    // The picker is not in the exclusive group: it saves the current tool, so a pick can return to
    // it.
    connect(btnToolGetInk, &QToolButton::clicked, this, [this] { SelectPicker(); });
    column->addWidget(btnToolGetInk);
    column->addStretch(1);
    column->addWidget(btnUpdate);
    return pnlTools;
}

QWidget* TfEditor::createSideColumn()
{
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("pnlSide"));
    side->setAttribute(Qt::WA_StyledBackground);
    side->setFixedWidth(150);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);

    imgNavigator = new NavigatorView(side);
    imgNavigator->setObjectName(QStringLiteral("imgNavigator"));
    imgNavigator->setFixedSize(105, 105);
    imgNavigator->setToolTip(tr("Navigator: a click shows that part, a double click fits the picture"));
    connect(imgNavigator, &NavigatorView::navigatorDoubleClicked, this, [this] { img->fit(); });
    column->addWidget(imgNavigator, 0, Qt::AlignRight);

    auto* posRow = new QHBoxLayout;
    posRow->addWidget(new QLabel(tr("Pos: "), side));
    lblPos = new QLabel(side);
    lblPos->setObjectName(QStringLiteral("lblPos"));
    posRow->addWidget(lblPos, 1);
    column->addLayout(posRow);

    // The tool's page: nothing for the wand, the pen colour, the zoom.
    pgTools = new QStackedWidget(side);
    pgTools->setObjectName(QStringLiteral("pgTools"));
    // Page indices used by the Select functions: 0 is empty, 1 holds the pen colour, 2 the zoom.
    pgTools->addWidget(new QWidget(pgTools));
    auto* penPage = new QWidget(pgTools);
    auto* penLayout = new QHBoxLayout(penPage);
    penLayout->setContentsMargins(0, 0, 0, 0);
    penLayout->addWidget(new QLabel(tr("PenColor:"), penPage));
    pnlPenColor = new EditorSwatch(penPage);
    pnlPenColor->setObjectName(QStringLiteral("pnlPenColor"));
    pnlPenColor->setFixedSize(36, 20);
    pnlPenColor->setRole(tr("Pen colour (click to choose one)"));
    connect(pnlPenColor, &EditorSwatch::clicked, this, [this] { pnlPenColorClick(); });
    penLayout->addWidget(pnlPenColor);
    penLayout->addStretch(1);
    pgTools->addWidget(penPage);
    auto* zoomPage = new QWidget(pgTools);
    auto* zoomLayout = new QHBoxLayout(zoomPage);
    zoomLayout->setContentsMargins(0, 0, 0, 0);
    zoomLayout->addWidget(new QLabel(tr("Zoom:"), zoomPage));
    lblZoom = new QLabel(ZoomText(100.0), zoomPage);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    zoomLayout->addWidget(lblZoom, 1);
    pgTools->addWidget(zoomPage);
    pgTools->setFixedHeight(28);
    column->addWidget(pgTools);

    chkGrid = new QCheckBox(tr("显示网格"), side);
    chkGrid->setObjectName(QStringLiteral("chkGrid"));
    chkGrid->setFocusPolicy(Qt::NoFocus);
    // The grid switch only toggles the canvas grid; it has no effect on the bitmap.
    connect(chkGrid, &QCheckBox::toggled, this, [this](bool on) { img->setGridVisible(on); });
    column->addWidget(chkGrid);

    memToolLog = new QPlainTextEdit(side);
    memToolLog->setObjectName(QStringLiteral("memToolLog"));
    memToolLog->setReadOnly(true);
    memToolLog->setFocusPolicy(Qt::NoFocus);
    // The log starts with the one line it has always shown; tool names follow it.
    memToolLog->setPlainText(QStringLiteral("Memo1"));
    column->addWidget(memToolLog, 1);
    return side;
}

void TfEditor::createZoomMenu()
{
    pmenZoom = new QMenu(this);
    pmenZoom->setObjectName(QStringLiteral("pmenZoom"));
    QMenu* zoom = pmenZoom->addMenu(tr("Zoom"));
    menFitWindow = zoom->addAction(tr("Fit Window"));
    menFitWindow->setObjectName(QStringLiteral("menFitWindow"));
    connect(menFitWindow, &QAction::triggered, this, [this] { FitWindow(); });
    menZoomOriginal = zoom->addAction(tr("原始尺寸"));
    menZoomOriginal->setObjectName(QStringLiteral("menZoomOriginal"));
    connect(menZoomOriginal, &QAction::triggered, this, [this] { ActualSize(); });
}

// ---------------------------------------------------------------- running

bool TfEditor::Execute(Bitmap& picture)
{
    img->blank();
    // The canvas has its size before the picture is fitted to it.
    layout()->activate();
    // Auto-fit is on only while the picture is set, so later zooms are not undone by refitting.
    img->setAutoFit(true);
    // The picture comes at its own size and is all selected, so the pen paints at once and the
    // result goes back at the size it came.
    if (!picture.isNull())
        img->setBitmap(picture);
    img->selectAll();
    img->setAutoFit(false);
    Drawing = false;
    MouseIsDown = false;
    if (SpaceHeld) {
        // Space was still down when the window last closed.
        Tools->RestoreTool();
        Tools->SetTool(Tools->Kind);
        SpaceHeld = false;
    }
    // Runs modally until the window closes, either through the Update button or the window's
    // close; the result is ignored, and Execute returns true in every case.
    ExecOwned(*this);
    // Any wand selection left from editing is replaced by the whole bitmap, so the picture handed
    // back covers the full image.
    img->select(img->bitmap().rect());
    picture = img->document()->selectedPicture();
    CopyBitmapToClipboard(picture);
    return true;
}

void TfEditor::showEvent(QShowEvent* event)
{
    // Keys reach the window before its controls while it is shown.
    qApp->installEventFilter(this);
    QDialog::showEvent(event);
}

void TfEditor::hideEvent(QHideEvent* event)
{
    // Outside the shown time the filter is removed, so other windows' events cost nothing here.
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

// ---------------------------------------------------------------- tools

void TfEditor::SelectZoomTool()
{
    Tools->SetTool(tkZoom);
    btnToolZoom->setChecked(true);
    // The zoom page shows the current percentage.
    pgTools->setCurrentIndex(2);
}

void TfEditor::SelectMoveTool()
{
    Tools->SetTool(tkScroll);
    btnToolMove->setChecked(true);
}

void TfEditor::SelectWandTool()
{
    Tools->SetTool(tkWand);
    btnToolWand->setChecked(true);
    pgTools->setCurrentIndex(0);
}

void TfEditor::SelectPenTool()
{
    Tools->SetTool(tkPen);
    btnToolPen->setChecked(true);
    pgTools->setCurrentIndex(1);
}

void TfEditor::SelectEraserTool()
{
    Tools->SetTool(tkEraser);
    btnToolErasor->setChecked(true);
}

void TfEditor::SelectPicker()
{
    // The current tool is saved, so a pick on a pixel or a press on the strip returns to it.
    Tools->SaveTool();
    Tools->SetTool(tkPicker);
    pnlGetInk->show();
}

void TfEditor::FitWindow()
{
    img->setAutoFit(true);
    img->update();
    img->setScrollBarsVisible(false);
    img->setScrollBarsVisible(true);
    // Auto-fit is on just for this refresh and is switched off again, so later zooms stay as set.
    img->setAutoFit(false);
}

void TfEditor::ActualSize()
{
    img->setZoom(100);
}

void TfEditor::showActiveColor()
{
    pnlActColor->setColorValue(Tools->Active.Color);
}

void TfEditor::pnlPenColorClick()
{
    const QColor chosen = QColorDialog::getColor(ColorOfValue(pnlPenColor->colorValue()), this);
    // Invalid when the colour dialog is cancelled; the pen then keeps its colour.
    if (!chosen.isValid())
        return;
    // The colour chosen for the pen is the pen's colour from now on.
    pnlPenColor->setColorValue(ValueOfColor(chosen));
    Tools->SetPenColor(ValueOfColor(chosen));
    showActiveColor();
}

void TfEditor::stripColor(const QColor& color)
{
    pnlGetInk->show();
    pnlGetInk->setColorValue(ValueOfColor(color));
}

void TfEditor::stripPressed()
{
    // In picker mode the saved tool comes back; in any other tool the press only sets the pen
    // colour.
    if (Tools->Kind == tkPicker)
        Tools->RestoreTool();
    Tools->SetPenColor(pnlGetInk->colorValue());
    pnlPenColor->setColorValue(Tools->Pen.Color);
    showActiveColor();
}

// ---------------------------------------------------------------- mouse

void TfEditor::imgMouseDown(QPoint pixel, QPoint client, Qt::MouseButton button,
                            Qt::KeyboardModifiers modifiers)
{
    MouseIsDown = true;
    if (Tools->Kind == tkPicker) {
        // A colour is taken only from a pixel of the picture.
        if (!img->bitmap().valid(pixel.x(), pixel.y()))
            return;
        pnlGetInk->setRole(tr("Colour under the pointer"));
        pnlGetInk->hide();
        Tools->RestoreTool();
        const uint32_t c = img->bitmap().pixel(pixel.x(), pixel.y());
        // Only the low three bytes are kept, the channels ColorOfValue reads: 0xFF1E140A becomes
        // 0x1E140A.
        Tools->SetPenColor(c & 0x00FFFFFFu);
        pnlPenColor->setColorValue(Tools->Pen.Color);
        showActiveColor();
        return;
    }
    // The press position is the base for the zoom drag in imgMouseMove.
    DragX = client.x();
    DragY = client.y();
    if (Tools->Kind == tkPen || Tools->Kind == tkEraser) {
        Drawing = true;
        m_strokeAt = pixel;
        // With Ctrl held, the press starts the stroke without painting its first pixel; a pixel
        // outside the selection is never painted.
        if (!modifiers.testFlag(Qt::ControlModifier) && img->selection().contains(pixel))
            Tools->Active.DrawPixel(pixel.x(), pixel.y());
    }
    // The wand's selection is cleared on a right press; the context menu follows after.
    if (Tools->Kind == tkWand && button == Qt::RightButton)
        img->deselect();
}

void TfEditor::paintStrokeTo(QPoint pixel)
{
    // Every pixel on the line from the last position is painted, so a fast stroke has no gaps.
    const Selection& mask = img->selection();
    for (const QPoint& p : StrokeLine(m_strokeAt, pixel))
        if (mask.contains(p))
            Tools->Active.DrawPixel(p.x(), p.y());
    // The next move draws from here, so consecutive segments join.
    m_strokeAt = pixel;
}

void TfEditor::imgMouseMove(QPoint pixel, QPoint client)
{
    // Shown 1-based: pixel (0,0) reads "1  x  1".
    lblPos->setText(QString::asprintf("%d  x  %d", pixel.x() + 1, pixel.y() + 1));
    if (Tools->Kind == tkPicker && img->bitmap().valid(pixel.x(), pixel.y()))
        pnlGetInk->setColorValue(img->bitmap().pixel(pixel.x(), pixel.y()) & 0x00FFFFFFu);
    if ((Tools->Kind == tkPen || Tools->Kind == tkEraser) && Drawing)
        paintStrokeTo(pixel);
    if (Tools->Kind == tkZoom && MouseIsDown) {
        const int dx = client.x() - DragX;
        const int dy = client.y() - DragY;
        // Moving from (10,10) to (12,13) gives dx 2 and dy 3, so the zoom rises by 40, e.g. from
        // 100 to 140. Mixed signs, such as down and left, change nothing. The base moves every
        // time, so each step counts once.
        if (dx > 0 && dy > 0)
            img->setZoom(img->zoom() + DragZoomStep);
        else if (dx < 0 && dy < 0)
            img->setZoom(img->zoom() - DragZoomStep);
        DragX = client.x();
        DragY = client.y();
    }
}

void TfEditor::imgMouseUp()
{
    // Every release ends the stroke, whatever the tool is now: Space may have switched to the
    // hand while the button was down.
    MouseIsDown = false;
    Drawing = false;
}

// ---------------------------------------------------------------- keys

void TfEditor::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        if (Tools->Kind == tkWand)
            img->deselect();
        break;
    case Qt::Key_Space:
        // Held Space sends repeated presses; the flag makes the tool be saved only on the first
        // one.
        if (!SpaceHeld) {
            SpaceHeld = true;
            Tools->SaveTool();
            memToolLog->appendPlainText(TPaintTools::ToolName(Tools->SavedKind));
            Tools->SetTool(tkScroll);
        }
        break;
    case Qt::Key_Delete:
        if (Tools->Kind == tkWand)
            Tools->ClearSelection();
        break;
    case Qt::Key_W:
        SelectWandTool();
        break;
    case Qt::Key_Z:
        SelectZoomTool();
        break;
    default:
        break;
    }
}

void TfEditor::FormKeyUp(int key)
{
    // Release only acts after a press set the flag; auto-repeated releases never get here.
    if (key == Qt::Key_Space && SpaceHeld) {
        memToolLog->appendPlainText(TPaintTools::ToolName(Tools->SavedKind));
        Tools->RestoreTool();
        Tools->SetTool(Tools->Kind);
        SpaceHeld = false;
    }
}

void TfEditor::keyPressEvent(QKeyEvent* event)
{
    // Esc does not close the editor: it belongs to the wand.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfEditor::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Each key once, as it reaches the focused control of this window (or the window).
        auto* widget = qobject_cast<QWidget*>(watched);
        const QWidget* focus = QApplication::focusWidget();
        // The filter sees a key on each object it passes, including parents after the focused
        // control ignores it. Only the copy aimed at the focused control counts, or at this window
        // when nothing has focus, so each key acts once.
        if (!widget || widget->window() != this || !(widget == focus || (!focus && widget == this)))
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyPress)
            FormKeyDown(key->key());
        else if (!key->isAutoRepeat())
            FormKeyUp(key->key());
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (watched == img) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint client = mouse->position().toPoint();
            // Client coordinates become bitmap pixels here; the handlers get both.
            const QPoint pixel = img->clientToBitmap(client);
            if (event->type() == QEvent::MouseButtonPress)
                imgMouseDown(pixel, client, mouse->button(), mouse->modifiers());
            else if (event->type() == QEvent::MouseMove)
                imgMouseMove(pixel, client);
            else
                imgMouseUp();
        }
        break;
    default:
        break;
    }
    // No event is eaten: the canvas still zooms and scrolls, and keys still reach their control.
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the one instance

namespace {

QPointer<TfEditor>& EditorInstance()
{
    // QPointer turns null when the dialog is destroyed, so EditorWindow makes a new one the next
    // time.
    static QPointer<TfEditor> instance;
    return instance;
}

} // namespace

TfEditor* EditorWindow()
{
    if (!EditorInstance())
        EditorInstance() = new TfEditor;
    return EditorInstance();
}

void SetEditorWindow(TfEditor* window)
{
    // The given dialog is the one EditorWindow returns from now on.
    EditorInstance() = window;
}

} // namespace tgx
