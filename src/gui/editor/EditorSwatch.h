#pragma once

#include <QFrame>
#include <QString>
#include <cstdint>

namespace tgx {

// A colour swatch of the pixel editor. It holds a colour value as the tools keep it (red in the
// lowest byte, or the no-colour value, shown as white crossed by a red line).
class EditorSwatch : public QFrame
{
    Q_OBJECT
public:
    explicit EditorSwatch(QWidget* parent = nullptr);

    void setColorValue(uint32_t value);
    // What the swatch is for, shown in its tooltip before its colour ("Pen colour: #1E140A").
    void setRole(const QString& role);
    uint32_t colorValue() const { return m_value; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void updateToolTip();
    QString m_role;
    uint32_t m_value = 0;
};

// Colour value <-> QColor (the no-colour value reads as white).
QColor ColorOfValue(uint32_t value);
uint32_t ValueOfColor(const QColor& color);

} // namespace tgx
