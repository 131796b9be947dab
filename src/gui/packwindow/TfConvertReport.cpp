/*
 * Shows a conversion report read-only in an unwrapped fixed-width text box and lets the user save
 * it as UTF-8 text. The text is taken once, when the dialog is built, so saving writes that same
 * text. The save dialog starts on a name made from the report's output file with its last suffix
 * changed to .txt.
 */
#include "packwindow/TfConvertReport.h"

#include "platform/CommandGuard.h"
#include "platform/FileUtil.h"
#include "platform/ScreenFit.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tgx {

TfConvertReport::TfConvertReport(const ConvertReport& report, QWidget* parent)
    : QDialog(parent), m_text(report.Text())
{
    setWindowTitle(tr("转换报告"));
    const QFileInfo output(report.output);
    // completeBaseName drops only the last suffix: an output named my.pack.zip suggests
    // my.pack.txt in the same folder.
    m_suggested =
        output.absolutePath() + QLatin1Char('/') + output.completeBaseName() + QStringLiteral(".txt");
    auto* layout = new QVBoxLayout(this);
    edtReport = new QPlainTextEdit(this);
    edtReport->setReadOnly(true);
    edtReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    edtReport->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edtReport->setPlainText(m_text);
    layout->addWidget(edtReport);
    auto* buttons = new QDialogButtonBox(this);
    btnSave = buttons->addButton(tr("保存..."), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(tr("关闭"), QDialogButtonBox::RejectRole);
    connect(btnSave, &QPushButton::clicked, this, &TfConvertReport::SaveCommand);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 520);
    FitToScreen(*this);
}

void TfConvertReport::SaveTo(const QString& file) const
{
    WriteFileAtomic(file, m_text.toUtf8());
}

void TfConvertReport::SaveCommand()
{
    const QString file =
        QFileDialog::getSaveFileName(this, windowTitle(), m_suggested, QStringLiteral("Text (*.txt)"));
    // A cancelled dialog returns an empty name, so nothing is written.
    if (!file.isEmpty())
        RunCommand(tr("The report could not be saved: "), [&] { SaveTo(file); });
}

} // namespace tgx
