/*
 * One dialog object serves both adding and editing an editor entry. Each call resets the title and
 * the fields, then runs the dialog modally with exec. The fields are copied back only on
 * acceptance, so on cancel the output strings keep what they held.
 */
#include "app/TfEditorOptions.h"

#include <QAction>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace tgx {

TfEditorOptions::TfEditorOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fEditorOptions"));
    setMinimumWidth(420);

    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtPath = new QLineEdit(this);
    edtPath->setObjectName(QStringLiteral("edtPath"));
    // The browse button sits inside the path field at its end rather than beside it.
    QAction* browse =
        edtPath->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setToolTip(QStringLiteral("..."));
    connect(browse, &QAction::triggered, this, &TfEditorOptions::browseForProgram);

    auto* done = new QPushButton(tr("完成"), this);
    auto* cancel = new QPushButton(tr("取消"), this);
    // Done is the default button, so Enter in either field accepts the dialog.
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("编辑器名字:"), this), 0, 0);
    grid->addWidget(edtName, 0, 1);
    grid->addWidget(new QLabel(tr("Editor-Exe的路径:"), this), 1, 0);
    grid->addWidget(edtPath, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(done);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
}

bool TfEditorOptions::AddEditorDialog(QString& name, QString& path)
{
    setWindowTitle(tr("TGX - Options - Add Editor"));
    edtName->clear();
    edtPath->clear();
    edtName->setFocus();
    // A rejected or closed dialog returns false and writes nothing to name or path.
    if (exec() != QDialog::Accepted)
        return false;
    name = edtName->text();
    path = edtPath->text();
    return true;
}

bool TfEditorOptions::EditEditorDialog(const QString& name, const QString& path, QString& newName,
                                       QString& newPath)
{
    setWindowTitle(tr("TGX - Options - Edit Editor ") + name);
    edtName->setText(name);
    edtPath->setText(path);
    // Typing starts in the name field, wherever the cursor was when the dialog was last left.
    edtName->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    newName = edtName->text();
    newPath = edtPath->text();
    return true;
}

void TfEditorOptions::browseForProgram()
{
    // The file dialog opens at the path already typed; cancelling returns an empty name, which
    // leaves the field unchanged.
    const QString file = QFileDialog::getOpenFileName(this, windowTitle(), edtPath->text());
    if (!file.isEmpty())
        edtPath->setText(file);
}

void TfEditorOptions::showEvent(QShowEvent* event)
{
    // Opens centred on the screen.
    adjustSize();
    // Sizing happens just before this, so rect() already has the dialog's final size when it is
    // centred; a dialog without a screen of its own uses the primary one.
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

} // namespace tgx
