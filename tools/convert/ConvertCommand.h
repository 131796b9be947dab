#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>

namespace tgx::convert {

// Exit codes of tgx-convert.
constexpr int ExitConverted = 0; // every input converted
constexpr int ExitFailed = 1;    // one input or more failed (the others are written)
constexpr int ExitWrongUse = 2;  // the command line is wrong; nothing is done

// Runs tgx-convert with `arguments` (without the program name), reading the name tables from
// `dataFolder`: the reports go to `out`, failures, wrong use and the progress line to `err`.
// Returns the exit code.
int RunConvertCommand(const QStringList& arguments, const QString& dataFolder, std::FILE* out,
                      std::FILE* err);

} // namespace tgx::convert
