/*
 * Checks how an image document tells its views about changes, how undo sets its modified flag, and
 * how it loads and saves PNG and ICO files. A Listener records each signal a document sends, so a
 * test can count what a view would hear after an edit. Setting a picture, selecting and pasting
 * announce changes without marking the document, while an undo that alters pixels marks it and a
 * successful load leaves it clean.
 */
#include "image/ImageDocument.h"

#include "image/PngIo.h"
#include "platform/Error.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tgx {
namespace {

Bitmap Filled(int width, int height, uint32_t colour)
{
    Bitmap picture(width, height);
    picture.fill(colour);
    return picture;
}

// What a view hears from the document.
struct Listener
{
    // Each signal is collected into a field, so a test can compare the whole sequence afterwards.
    explicit Listener(ImageDocument& document)
    {
        QObject::connect(&document, &ImageDocument::changed,
                         [this](const QRect& area) { changes.push_back(area); });
        QObject::connect(&document, &ImageDocument::selectionChanged, [this] { ++selections; });
        QObject::connect(&document, &ImageDocument::modifiedChanged,
                         [this](bool on) { modified.push_back(on); });
    }
    std::vector<QRect> changes;
    int selections = 0;
    std::vector<bool> modified;
};

TEST(ImageDocument, ViewsHearWhatChangedAndANewSizeClearsTheSelection)
{
    ImageDocument document;
    document.setBitmap(Filled(8, 8, Rgba(1, 2, 3)));
    document.select(QRect(2, 2, 4, 4));
    // Attached after the setup, so only the edits below are recorded.
    Listener heard(document);

    // A paste changes the selected area only.
    document.paste(Filled(2, 2, Rgba(255, 0, 0)), true);
    ASSERT_EQ(heard.changes.size(), 1u);
    // The reported area is the whole 4 x 4 selection, not the 2 x 2 source, because the source is
    // stretched to fill it.
    EXPECT_EQ(heard.changes[0], QRect(2, 2, 4, 4));
    EXPECT_EQ(document.bitmap().pixel(5, 5), Rgba(255, 0, 0));
    EXPECT_EQ(document.bitmap().pixel(1, 1), Rgba(1, 2, 3));
    // The 2 x 2 red source stretched over the selection gives solid red.
    EXPECT_EQ(document.selectedPicture(), Filled(4, 4, Rgba(255, 0, 0)));

    // Another picture of the same size keeps the selection; another size clears it.
    document.setBitmap(Filled(8, 8, 0));
    // The same size keeps the selection, so no selection signal is sent.
    EXPECT_EQ(heard.selections, 0);
    document.setBitmap(Filled(4, 4, 0));
    EXPECT_EQ(heard.selections, 1);
    EXPECT_TRUE(document.selection().isEmpty());
    // The new picture is announced as a change over all of its 4 x 4 area.
    EXPECT_EQ(heard.changes.back(), QRect(0, 0, 4, 4));

    // With nothing selected, a paste replaces the picture, size included.
    document.paste(Filled(3, 5, Rgba(0, 9, 0)), false);
    EXPECT_EQ(document.bitmap().size(), QSize(3, 5));
    EXPECT_TRUE(heard.modified.empty()) << "only commands and undo mark the document";
}

TEST(ImageDocument, AnUndoThatChangesPixelsMarksTheDocumentModified)
{
    ImageDocument document;
    document.setBitmap(Filled(4, 4, Rgba(0, 0, 0)));
    // Saves the top-left 2 x 2 area before the edit, so undo can put those pixels back.
    document.saveUndo(QRect(0, 0, 2, 2));
    document.editBitmap().setPixel(0, 0, Rgba(9, 9, 9));
    document.notifyChanged(QRect(0, 0, 1, 1));
    // Saved to its file: clean, yet one undo step away from the file's picture.
    document.setModified(false);
    Listener heard(document);
    // The restored pixels differ from the picture just marked clean, so undo marks the document
    // and signals exactly once.
    EXPECT_TRUE(document.undo());
    EXPECT_EQ(document.bitmap().pixel(0, 0), Rgba(0, 0, 0));
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(heard.modified, std::vector<bool>{true});
    // Undoing again restores the same pixels: nothing more to mark.
    document.setModified(false);
    EXPECT_TRUE(document.undo());
    EXPECT_FALSE(document.isModified());
    // A fresh document has nothing to undo and returns false.
    EXPECT_FALSE(ImageDocument().undo());
}

TEST(ImageDocument, LoadsAndSavesPngAndIcoAndAFailedLoadChangesNothing)
{
    QTemporaryDir dir;
    const Bitmap picture = Filled(16, 16, Rgba(10, 20, 30, 128));
    ImageDocument document;
    // The same translucent picture goes through both suffixes, so each format must keep an alpha
    // of 128.
    for (const char* name : {"a.png", "a.ico"}) {
        const QString path = dir.filePath(QLatin1String(name));
        document.setBitmap(picture);
        document.save(path);
        ImageDocument loaded;
        loaded.load(path);
        EXPECT_EQ(loaded.bitmap(), picture) << name;
        EXPECT_EQ(loaded.filePath(), path);
        EXPECT_FALSE(loaded.isModified());
    }
    const QString junk = dir.filePath(QStringLiteral("junk.png"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A GIF signature under a .png name, so the load has to fail on the content.
    file.write("GIF89a, not a PNG");
    file.close();
    // Path and modified flag are set beforehand, so the checks below show that a failed load
    // leaves them as they were.
    document.setFilePath(QStringLiteral("kept.png"));
    document.setModified(true);
    EXPECT_THROW(document.load(junk), Error);
    EXPECT_EQ(document.bitmap(), picture);
    EXPECT_EQ(document.filePath(), QStringLiteral("kept.png"));
    EXPECT_TRUE(document.isModified());
}

} // namespace
} // namespace tgx
