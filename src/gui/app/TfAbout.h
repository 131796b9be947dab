#pragma once

#include <QDialog>

class QPushButton;

namespace tgx {

// The About box: borderless, on the main window's dark gradient, with the product name, three
// credit lines and a button that closes it. Dragging its background moves it.
class TfAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfAbout(QWidget* parent = nullptr);

    QPushButton* okButton() const { return m_ok; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* m_ok = nullptr;
};

} // namespace tgx
