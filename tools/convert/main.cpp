// tgx-convert: brings texture packs across the game's format breaks, many at once.
//
//   tgx-convert --to 1.5|1.6|old [--jobs N] INPUT.zip... (--output OUT.zip | --output-dir DIR)
//
// The name tables lie in convert/ beside the program.

#include "ConvertCommand.h"
#include "platform/ProgramInfo.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tgx::InitProgramDir();
    return tgx::convert::RunConvertCommand(QCoreApplication::arguments().mid(1), tgx::ProgramDir(), stdout,
                                           stderr);
}
