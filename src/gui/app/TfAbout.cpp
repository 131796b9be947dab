/*
 * Builds the frameless About dialog, centres it each time it is shown, paints the shared dark
 * gradient with a border, and lets the user drag it by its background.
 */
#include "app/TfAbout.h"

#include "app/Gradient.h"
#include "platform/DesktopTools.h"
#include "platform/ProgramInfo.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace tgx {

TfAbout::TfAbout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fAbout"));
    setWindowTitle(tr("TGX - 关于"));
    setFixedSize(382, 157);
    // The button style comes first; the label rule after it makes every label transparent over the
    // painted gradient.
    setStyleSheet(QString::fromLatin1(GlowButtonStyle()) +
                  QStringLiteral("QLabel { color: #d6dde6; background: transparent; }"));

    auto* product = new QLabel(QStringLiteral("Tegula"), this);
    QFont big = product->font();
    big.setPointSize(20);
    big.setBold(true);
    product->setFont(big);
    product->setStyleSheet(QStringLiteral("QLabel { color: #ffffff; }"));

    auto* version = new QLabel(QStringLiteral("TGX ") + ProgramVersionText(), this);
    version->setStyleSheet(QStringLiteral("QLabel { color: #8f9bab; }"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(18, 12, 18, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    // Row 0 holds the name across columns 0 and 1 and the version in column 2; the credit rows
    // follow from row 1, and the OK button goes in the row below the last of them.
    grid->addWidget(product, 0, 0, 1, 2);
    grid->addWidget(version, 0, 2, Qt::AlignRight | Qt::AlignBottom);
    // QT_TR_NOOP only marks these texts for translation; tr translates them when the labels are
    // made.
    const char* const credits[][2] = {
        {QT_TR_NOOP("作者: "), QT_TR_NOOP("TGX 开发组")},
        {QT_TR_NOOP("语言:"), QT_TR_NOOP("C++17 / Qt 6，界面中文")},
        {QT_TR_NOOP("网址:"), QT_TR_NOOP("随源代码发布 (README.md)")},
    };
    int row = 1;
    for (const auto& line : credits) {
        grid->addWidget(new QLabel(tr(line[0]), this), row, 0);
        grid->addWidget(new QLabel(tr(line[1]), this), row, 1, 1, 2);
        ++row;
    }
    m_ok = new QPushButton(tr("好的"), this);
    m_ok->setMinimumWidth(90);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(m_ok, row, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
}

void TfAbout::showEvent(QShowEvent* event)
{
    // Centred on the screen, every time it opens.
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TfAbout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintDarkGradient(painter, rect());
    painter.setPen(QColor(0x0a, 0x0c, 0x0f));
    // The rectangle is one pixel smaller on the right and bottom, so the outline falls on the
    // widget's last pixel column and row rather than outside it.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TfAbout::mousePressEvent(QMouseEvent* event)
{
    DragWindow(this, event->button());
    QDialog::mousePressEvent(event);
}

} // namespace tgx
