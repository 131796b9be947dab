// ZIP opening and extraction: any bytes are unpacked or raise Error, and nothing ever lands
// outside the target folder, not even through links that stand in it named like entries.
#include "FuzzSupport.h"
#include "pack/ZipArchive.h"
#include "platform/Error.h"

#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace {

const QDir::Filters Everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// The bytes of the files below `folder`, links not followed.
qint64 WrittenBytes(const QString& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

void Link(const QString& target, const QString& link)
{
    QDir().mkpath(QFileInfo(link).path());
    if (!QFile::link(target, link))
        tgx::fuzz::Fail("cannot make a link");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tgx;
    const QString root = fuzz::ScratchFolder();
    const QString archive = root + QStringLiteral("pack.zip");
    const QString out = root + QStringLiteral("out/");
    const QString outside = root + QStringLiteral("outside/");
    QDir(out).removeRecursively();
    QDir(outside).removeRecursively();
    QDir().mkpath(outside);
    fuzz::WriteScratchFile(archive, fuzz::Bytes(data, size));
    // Links named like a pack's usual entries and folders, pointing out of the target folder.
    Link(outside, out + QStringLiteral("gui"));
    Link(outside, out + QStringLiteral("mob"));
    Link(outside + QStringLiteral("terrain.png"), out + QStringLiteral("terrain.png"));
    Link(outside + QStringLiteral("pack.png"), out + QStringLiteral("pack.png"));

    ZipArchive zip(archive);
    try {
        zip.EntryNames();
    } catch (const Error&) {
    }
    // As a pack is opened, as its icon is taken out, and flat.
    try {
        zip.Extract(out, {}, ZipArchive::ExtractOptions{true, false});
    } catch (const Error&) {
    }
    try {
        zip.Extract(out, {QStringLiteral("pack.png"), QStringLiteral("pack.txt")},
                    ZipArchive::ExtractOptions{true, true});
    } catch (const Error&) {
    }
    try {
        zip.Extract(out + QStringLiteral("flat"), {QStringLiteral("*.png")},
                    ZipArchive::ExtractOptions{false, true});
    } catch (const Error&) {
    }

    if (!QDir(outside).entryList(Everything).isEmpty())
        fuzz::Fail("an entry was written outside the target folder");
    // Three extractions, each within what any pack may unpack to.
    const qint64 limit = 3 * std::max<qint64>(100 * qint64(size), qint64(256) << 20);
    if (WrittenBytes(out) > limit)
        fuzz::Fail("the archive unpacked to more than any pack holds");
    const QStringList top = QDir(root).entryList(Everything);
    for (const QString& name : top) {
        if (name != QLatin1String("pack.zip") && name != QLatin1String("out") &&
            name != QLatin1String("outside"))
            fuzz::Fail("an entry was written beside the target folder");
    }
    return 0;
}
