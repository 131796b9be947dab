#pragma once

#include "image/Bitmap.h"
#include "image/Selection.h"
#include "image/UndoStack.h"

#include <QObject>
#include <QRect>
#include <QString>

namespace tgx {

// One picture being edited: its pixels, its selection, its undo steps, the file it belongs to and
// whether it differs from that file. Views (the image view, the navigator, the tile preview, the
// 3D preview, the pixel editor) show a document and follow its signals; commands change it
// through these operations and never through a view.
class ImageDocument : public QObject
{
    Q_OBJECT
public:
    explicit ImageDocument(QObject* parent = nullptr);
    ~ImageDocument() override;

    // --- The picture
    const Bitmap& bitmap() const { return m_bitmap; }
    // Replaces the picture; the selection is cleared when the size changes.
    void setBitmap(Bitmap bitmap);
    // For direct pixel writes; call notifyChanged() afterwards (also after a change of size).
    Bitmap& editBitmap() { return m_bitmap; }
    void notifyChanged();
    void notifyChanged(const QRect& area);

    // --- Its file
    // Loads a PNG or ICO file; the document then belongs to it, unmodified and without undo steps.
    // Raises Error naming the file; the document is unchanged then.
    void load(const QString& path);
    // Writes the picture as ICO when the name ends in ".ico", otherwise as PNG, atomically.
    // Raises Error naming the file.
    void save(const QString& path) const;
    const QString& filePath() const { return m_filePath; }
    void setFilePath(const QString& path) { m_filePath = path; }
    bool isModified() const { return m_modified; }
    // Reports modifiedChanged() when the mark changes.
    void setModified(bool modified);

    // --- The selection
    const Selection& selection() const { return m_selection; }
    void setSelection(const Selection& selection);
    void select(const QRect& area);
    void addSelect(const QRect& area);
    void selectAll();
    void deselect();
    // Selects by colour from `seed` (4-connected, within `tolerance`), or adds that region.
    void selectWand(QPoint seed, bool add, int tolerance);
    // The selected pixels as a picture of the selection's bounding rectangle (transparent outside
    // the mask); the whole picture when nothing is selected.
    Bitmap selectedPicture() const;
    // Writes `picture` into the selection, plainly or stretched to its bounding rectangle; with
    // nothing selected, `picture` replaces the picture, size included. Nothing happens for a null
    // picture.
    void paste(const Bitmap& picture, bool stretch);

    // --- Undo (10 steps unless set otherwise)
    void setUndoLimit(int limit) { m_undo.setLimit(limit); }
    int undoLimit() const { return m_undo.limit(); }
    // Saves the whole picture, or only the area about to change, before changing it.
    void saveUndo();
    void saveUndo(const QRect& area);
    bool canUndo() const { return m_undo.canUndo(); }
    // Restores the newest step and keeps it, so undoing twice gives the same picture. An undo that
    // changes pixels marks the document modified. False when there is no step.
    bool undo();
    // Restores the newest step and drops it, so the next call goes one step further back.
    bool undoAndDrop();
    void clearUndo() { m_undo.clear(); }
    const UndoStack& undoStack() const { return m_undo; }

Q_SIGNALS:
    // Pixels inside `area` changed (the whole picture when it was replaced or resized).
    void changed(const QRect& area);
    void selectionChanged();
    void modifiedChanged(bool modified);

private:
    bool restoreUndo(bool drop);

    Bitmap m_bitmap;
    Selection m_selection;
    UndoStack m_undo{10};
    QString m_filePath;
    bool m_modified = false;
};

} // namespace tgx
