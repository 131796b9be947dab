#pragma once

class QDialog;
class QWidget;

namespace tgx {

// Runs a modal tool window (pixel editor, search, options) for the window that asked for it, by
// default the active one: while it shows, the dialog belongs to that window, so the window manager
// keeps it above that window and raises no other, and it opens centred on it, moved only as far as
// needed to lie on the owner's screen. Afterwards the dialog belongs where it did before (its
// lifetime stays with its usual parent). Returns what QDialog::exec returns.
int ExecOwned(QDialog& dialog, QWidget* owner = nullptr);

} // namespace tgx
