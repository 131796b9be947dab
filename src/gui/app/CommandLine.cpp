/*
 * Reads the program's arguments into a CommandLine and opens the archives it names once the main
 * window exists; the argv overload only converts each argument from the local 8-bit encoding, so
 * both forms parse alike.
 */
#include "app/CommandLine.h"

#include "app/Config.h"
#include "app/Messages.h"
#include "platform/CommandGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tgx {

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine result;
    bool options = true;
    // Index 0 is the program name and is skipped.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options && argument == QLatin1String("--version")) {
            result.showVersion = true;
        } else if (options && (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            result.showHelp = true;
        } else if (options && argument.startsWith(QLatin1Char('-'))) {
            continue;
        } else if (!argument.isEmpty()) {
            result.archives.append(argument);
        }
    }
    return result;
}

CommandLine ParseCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return ParseCommandLine(arguments);
}

QString CommandLineHelp()
{
    return QStringLiteral("Usage: tgx [--version] [--help] [archive.zip ...]\n"
                          "  Starts TGX and opens each given texture pack archive in its own window.\n"
                          "  --version  prints the version and exits\n"
                          "  --help     prints this text and exits\n");
}

void OpenArchivesFromCommandLine(const QStringList& archives)
{
    for (const QString& archive : archives) {
        const QFileInfo file(archive);
        if (!file.isFile()) {
            messages().error(
                QCoreApplication::translate("CommandLine", "The texturepack \"%1\" could not be found.")
                    .arg(archive));
            continue;
        }
        // A relative name is resolved against the current folder and cleaned; each open runs in
        // its own RunCommand, so one pack that fails does not stop the rest.
        RunCommand([&] { Config().OpenTexturePack(QDir::cleanPath(file.absoluteFilePath())); });
    }
}

} // namespace tgx
