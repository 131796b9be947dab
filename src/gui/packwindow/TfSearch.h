#pragma once

#include <QDialog>

namespace tgx {

class TTexturePack;

// The tile search window: finds images and tiles of a pack by a piece of their name. One instance
// is made at start-up and reused; it keeps its text and rows between uses.
class TfSearch : public QDialog {
    Q_OBJECT
public:
    explicit TfSearch(QWidget* parent = nullptr);
    ~TfSearch() override;

    // Shows the window modally for `pack`. True when the user accepted a row; its image and tile
    // indexes are then in imageIndex and tileIndex.
    bool Execute(TTexturePack* pack, int& imageIndex, int& tileIndex);
};

// The one search window of the program, made by the application at start-up.
TfSearch* SearchWindow();
void SetSearchWindow(TfSearch* window);

} // namespace tgx
