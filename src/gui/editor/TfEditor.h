#pragma once

#include "editor/PaintTools.h"
#include "image/Bitmap.h"

#include <QDialog>
#include <memory>

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;

namespace tgx {

class ColorStrip;
class EditorSwatch;
class ImageView;
class NavigatorView;
class ViewCanvas;

// The built-in pixel editor "TGX - 编辑": a modal window in which a picture is painted pixel by
// pixel with a pen and an eraser inside a magic-wand selection, with colours taken from the
// picture or from the screen, zoom, scrolling and a navigator. One instance lives for the whole
// run and keeps its tool, zoom, grid, swatches and tool log from one opening to the next.
class TfEditor : public QDialog
{
    Q_OBJECT
public:
    explicit TfEditor(QWidget* parent = nullptr);
    ~TfEditor() override;

    // Runs the editor once on `picture` and gives back the edited picture in it, at the size it
    // came; the result is also put on the clipboard for other programs. A null picture leaves the
    // canvas blank at its previous size. Closing the window in any way keeps the edit. True.
    bool Execute(Bitmap& picture);

    // --- Tools, for the buttons, the keys and tests
    void SelectZoomTool();
    void SelectMoveTool();
    void SelectWandTool();
    void SelectPenTool();
    void SelectEraserTool();
    void SelectPicker();
    void FitWindow();
    void ActualSize();

    TPaintTools& tools() { return *Tools; }
    ImageView* canvas() const { return img; }
    bool drawing() const { return Drawing; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createControls();
    QWidget* createToolColumn();
    QWidget* createSideColumn();
    void createZoomMenu();

    void imgMouseDown(QPoint pixel, QPoint client, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void imgMouseMove(QPoint pixel, QPoint client);
    void imgMouseUp();
    void paintStrokeTo(QPoint pixel);
    void FormKeyDown(int key);
    void FormKeyUp(int key);
    void stripColor(const QColor& color);
    void stripPressed();
    void pnlPenColorClick();
    void showActiveColor();

    std::unique_ptr<ViewCanvas> m_canvas;
    std::unique_ptr<TPaintTools> Tools;
    bool MouseIsDown = false;
    bool SpaceHeld = false;
    bool Drawing = false;
    int DragX = 0;
    int DragY = 0;
    QPoint m_strokeAt; // the last pixel a stroke reached

    QWidget* pnlTools = nullptr;
    QButtonGroup* m_toolGroup = nullptr;
    QToolButton* btnToolZoom = nullptr;
    QToolButton* btnToolMove = nullptr;
    QToolButton* btnToolPen = nullptr;
    QToolButton* btnToolErasor = nullptr;
    QToolButton* btnToolWand = nullptr;
    EditorSwatch* pnlActColor = nullptr;
    EditorSwatch* pnlGetInk = nullptr;
    QToolButton* btnToolGetInk = nullptr;
    QToolButton* btnUpdate = nullptr;
    ColorStrip* pnlColorStrip = nullptr;
    ImageView* img = nullptr;
    NavigatorView* imgNavigator = nullptr;
    QLabel* lblPos = nullptr;
    QStackedWidget* pgTools = nullptr;
    EditorSwatch* pnlPenColor = nullptr;
    QLabel* lblZoom = nullptr;
    QCheckBox* chkGrid = nullptr;
    QPlainTextEdit* memToolLog = nullptr;
    QMenu* pmenZoom = nullptr;
    QAction* menFitWindow = nullptr;
    QAction* menZoomOriginal = nullptr;
};

// The one pixel editor of the program. The application makes it at start-up with
// SetEditorWindow; until then EditorWindow() makes one itself.
TfEditor* EditorWindow();
void SetEditorWindow(TfEditor* window);

} // namespace tgx
