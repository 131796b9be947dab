#pragma once

#include "convert/ConvertReport.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace tgx {

// The report of a pack conversion, readable and savable as text.
class TfConvertReport : public QDialog
{
    Q_OBJECT
public:
    TfConvertReport(const ConvertReport& report, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // Writes the report as UTF-8 text to `file` (whole or not at all); raises Error.
    void SaveTo(const QString& file) const;

    QPushButton* btnSave = nullptr;

private:
    // Asks for a file and saves the report there; an error is told.
    void SaveCommand();

    QString m_text;
    QString m_suggested;
    QPlainTextEdit* edtReport = nullptr;
};

} // namespace tgx
