#pragma once

#include <QString>
#include <QStringList>

namespace tgx {

// What the user asked for on the command line: tgx [--version] [--help] [archive ...]
struct CommandLine
{
    bool showVersion = false;
    bool showHelp = false;
    // Pack archives to open after start-up, as given.
    QStringList archives;
};

// The arguments after the program name; "--" ends the options, so a file may start with "-".
// Unknown options are ignored.
CommandLine ParseCommandLine(const QStringList& arguments);
CommandLine ParseCommandLine(int argc, char** argv);
QString CommandLineHelp();

// Opens each archive in a pack window, as the open command does. A file that does not exist is
// reported and skipped; the others still open.
void OpenArchivesFromCommandLine(const QStringList& archives);

} // namespace tgx
