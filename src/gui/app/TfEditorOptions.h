#pragma once

#include <QDialog>

class QLineEdit;

namespace tgx {

// The small dialog that adds or edits one external image editor: its name and program file.
class TfEditorOptions : public QDialog
{
    Q_OBJECT
public:
    explicit TfEditorOptions(QWidget* parent = nullptr);

    // A new entry: both fields empty. True when the user finished with "完成"; the fields' texts
    // are then in `name` and `path`, as typed.
    bool AddEditorDialog(QString& name, QString& path);
    // An existing entry, fields filled with its name and path.
    bool EditEditorDialog(const QString& name, const QString& path, QString& newName, QString& newPath);

    QLineEdit* edtName = nullptr;
    QLineEdit* edtPath = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void browseForProgram();
};

} // namespace tgx
