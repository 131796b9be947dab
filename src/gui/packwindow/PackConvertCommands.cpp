/*
 * Converts packs between layouts and adds the export commands. Name tables load once and are
 * shared. ConvertWithProgress runs ConvertPack on a worker thread, while a local event loop polls
 * the shared atomics every 30 ms to move a window-modal progress dialog. It joins the worker and
 * rethrows any failure on the calling thread. The export menu and the resource-pack import use it,
 * each opening a report window afterwards.
 */
#include "packwindow/PackConvertCommands.h"

#include "app/Messages.h"
#include "pack/ZipArchive.h"
#include "packwindow/PackWindow.h"
#include "packwindow/TfConvertReport.h"
#include "platform/CommandGuard.h"
#include "platform/Error.h"
#include "platform/ProgramInfo.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace tgx {

namespace {

// The report in a window of its own, which stays open beside the pack windows until closed.
void ShowReport(QWidget* parent, const ConvertReport& report)
{
    // The report deletes itself when closed; the window flag makes it a separate top-level window
    // though it has a parent.
    auto* window = new TfConvertReport(report, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlag(Qt::Window);
    window->show();
}

QString SuggestedExport(const QString& packPath, PackLayout target)
{
    const QFileInfo pack(packPath);
    // completeBaseName drops only the last suffix; e.g. "/p/my.pack.zip" becomes "/p/my.pack
    // (1.5).zip" for the 1.5 layout.
    return pack.absolutePath() + QLatin1Char('/') + pack.completeBaseName() +
           (target == PackLayout::Split15 ? QStringLiteral(" (1.5).zip") : QStringLiteral(" (1.6).zip"));
}

} // namespace

const ConvertTables& ShippedConvertTables()
{
    // The lock makes the load happen once even with concurrent callers; if Load raises, tables
    // stays empty and the next call tries again.
    static std::mutex lock;
    static std::unique_ptr<ConvertTables> tables;
    const std::lock_guard<std::mutex> hold(lock);
    if (!tables)
        tables = std::make_unique<ConvertTables>(ConvertTables::Load(ProgramDir()));
    return *tables;
}

ConvertReport ConvertWithProgress(QWidget* parent, const QString& input, const QString& output,
                                  PackLayout target)
{
    // Loaded on the calling thread before the worker starts, so a load error is raised here and
    // the worker only reads the tables.
    const ConvertTables& tables = ShippedConvertTables();
    QProgressDialog progress(
        QCoreApplication::translate("PackConvertCommands", "正在转换 %1...").arg(QFileInfo(input).fileName()),
        QString(), 0, 100, parent);
    progress.setWindowModality(Qt::WindowModal);
    // Quick conversions finish before the dialog would appear.
    progress.setMinimumDuration(300);
    std::atomic<int> percent{0};
    std::atomic<bool> done{false};
    ConvertReport report;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            // The callback's share from 0 to 1 becomes a percentage; e.g. 0.42 gives 42.
            report =
                ConvertPack(input, output, target, tables, [&](double share) { percent = int(share * 100); });
        } catch (...) {
            // The exception is kept so it can be raised on the calling thread instead of ending
            // the program from the worker.
            failure = std::current_exception();
        }
        // Set only after report or failure is written; they are read only after join.
        done = true;
    });
    // The local loop keeps the program painting while the worker runs; the window-modal dialog
    // blocks input to the parent.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        progress.setValue(percent);
        if (done)
            loop.quit();
    });
    poll.start(30);
    loop.exec();
    // done was already seen, so the join returns promptly and makes the worker's writes visible.
    worker.join();
    // Closes the progress dialog before the report or the error is shown.
    progress.reset();
    if (failure)
        std::rethrow_exception(failure);
    return report;
}

void ExportPackTo(PackWindow* window, const QString& output, PackLayout target)
{
    const ConvertReport report = ConvertWithProgress(window, window->packPath(), output, target);
    ShowReport(window, report);
}

void AddPackExportMenu(QMenu* menu, PackWindow* window)
{
    menu->addSeparator();
    // A disabled entry serves as a section caption.
    QAction* header = menu->addAction(QCoreApplication::translate("PackConvertCommands", "-----材质-----"));
    header->setEnabled(false);
    QMenu* exportMenu = menu->addMenu(QCoreApplication::translate("PackConvertCommands", "导出材质为"));
    for (const auto& [caption, target] :
         {std::make_pair(QCoreApplication::translate("PackConvertCommands", "1.5 格式..."),
                         PackLayout::Split15),
          std::make_pair(QCoreApplication::translate("PackConvertCommands", "1.6 资源包..."),
                         PackLayout::Resource16)}) {
        QAction* action = exportMenu->addAction(caption);
        // A copy, because a lambda cannot capture a structured binding before C++20.
        const PackLayout layout = target;
        // With the window as context, the connection goes when the window is destroyed.
        QObject::connect(action, &QAction::triggered, window, [window, layout] {
            const QString output = QFileDialog::getSaveFileName(
                window, QCoreApplication::translate("PackConvertCommands", "导出材质"),
                SuggestedExport(window->packPath(), layout), QStringLiteral("Zip (*.zip)"));
            // A cancelled save dialog exports nothing.
            if (output.isEmpty())
                return;
            RunCommand(
                QCoreApplication::translate("PackConvertCommands", "The texturepack could not be exported: "),
                [&] { ExportPackTo(window, output, layout); });
        });
    }
}

bool OfferResourcePackImport(QWidget* parent, const QString& path, QString* open)
{
    *open = path;
    QStringList names;
    try {
        names = ZipArchive(path).EntryNames();
    } catch (const Error&) {
        return true; // the opening tells what is wrong with the archive
    }
    // Only resource packs of the newer game are offered for import; any other archive opens as it
    // is.
    if (!IsResourcePack(names))
        return true;
    const QString target = ImportedPackPath(path);
    const QString question =
        QCoreApplication::translate(
            "PackConvertCommands",
            "\"%1\" is a resource pack of the newer game (1.6 and later), which TGX does not edit.\r\n"
            "Bring it back to the old layout in a new texturepack \"%2\" beside it, and open that?")
            .arg(QFileInfo(path).fileName(), QFileInfo(target).fileName());
    // Any answer other than Yes returns false, and nothing is opened.
    if (messages().warning(question, MessageButtons::YesNoKeep) != MessageAnswer::Yes)
        return false;
    // An existing import target is replaced only after a second Yes.
    if (QFileInfo::exists(target) &&
        messages().warning(
            QCoreApplication::translate("PackConvertCommands",
                                        "\"%1\" exists already. Replace it with the new import?")
                .arg(target),
            MessageButtons::YesNo) != MessageAnswer::Yes)
        return false;
    // A failing conversion raises here, before *open is changed.
    const ConvertReport report = ConvertWithProgress(parent, path, target, PackLayout::Old);
    ShowReport(parent, report);
    *open = target;
    return true;
}

} // namespace tgx
