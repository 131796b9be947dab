/*
 * Implements the tgx-convert command line. It parses the options, loads the name tables once, and
 * works out every input's output path, marking clashes as failures before any conversion starts.
 * It then converts the packs on a pool of threads and prints the results in input order. Each
 * worker takes the next index from a shared atomic counter and writes only its own Outcome slot;
 * only the progress line on err is guarded by a mutex. The exit code is 2 for wrong use, 1 when
 * the tables fail to load or any pack fails, and 0 otherwise.
 */
#include "ConvertCommand.h"

#include "convert/PackConvert.h"
#include "platform/Error.h"

#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tgx::convert {

namespace {

const char* const Usage =
    "Usage: tgx-convert --to 1.5|1.6|old [--jobs N] INPUT.zip... (--output OUT.zip | --output-dir DIR)\n"
    "  --to 1.5   one file per block and item (textures/blocks/, textures/items/)\n"
    "  --to 1.6   a resource pack for 1.6 to 1.8 (pack.mcmeta, assets/minecraft/)\n"
    "  --to old   a resource pack (1.6 and later) back to terrain.png and gui/items.png\n"
    "  --jobs N   packs converted at once (default: the number of cores)\n"
    "  --output OUT.zip for one input, --output-dir DIR for several (each under its input's name)\n";

// Text goes out in the local 8-bit encoding with no newline added; callers supply their own.
void Print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// Every wrong use prints the problem first, then the whole usage text, and returns ExitWrongUse.
int WrongUse(std::FILE* err, const QString& problem)
{
    Print(err, QStringLiteral("tgx-convert: %1\n").arg(problem));
    Print(err, QString::fromLatin1(Usage));
    return ExitWrongUse;
}

struct Options
{
    std::optional<PackLayout> target;
    // 0 means --jobs was not given. ReadOptions never accepts a given value below 1.
    int jobs = 0;
    QString output;
    QString outputDir;
    QStringList inputs;
};

// Reads the command line; an empty string when it is right, else what is wrong.
QString ReadOptions(const QStringList& arguments, Options& options)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Checked before any value is taken, so an option that ends the line, such as a trailing
        // "--output", reports "--output needs a value" instead of reading past the end.
        const bool takesValue = argument == QLatin1String("--to") || argument == QLatin1String("--jobs") ||
                                argument == QLatin1String("--output") ||
                                argument == QLatin1String("--output-dir");
        if (takesValue && i + 1 >= arguments.size())
            return QStringLiteral("%1 needs a value").arg(argument);
        // A repeated option overwrites its earlier value, so the last one wins.
        if (argument == QLatin1String("--to")) {
            const QString value = arguments[++i];
            if (value == QLatin1String("1.5"))
                options.target = PackLayout::Split15;
            else if (value == QLatin1String("1.6"))
                options.target = PackLayout::Resource16;
            else if (value == QLatin1String("old"))
                options.target = PackLayout::Old;
            else
                return QStringLiteral("unknown layout \"%1\" (1.5, 1.6 or old)").arg(value);
        } else if (argument == QLatin1String("--jobs")) {
            bool ok = false;
            // toInt rejects "2x" and the empty string, and values below 1 are refused too, so
            // "--jobs 0" fails.
            options.jobs = arguments[++i].toInt(&ok);
            if (!ok || options.jobs < 1)
                return QStringLiteral("--jobs takes a whole number of 1 or more, not \"%1\"")
                    .arg(arguments[i]);
        } else if (argument == QLatin1String("--output")) {
            options.output = arguments[++i];
        } else if (argument == QLatin1String("--output-dir")) {
            options.outputDir = arguments[++i];
        } else if (argument.startsWith(QLatin1String("-")) && argument.size() > 1) {
            return QStringLiteral("unknown option \"%1\"").arg(argument);
        } else {
            options.inputs.append(argument);
        }
    }
    // The checks run in this order, so a line missing both --to and its inputs reports only "--to
    // is missing".
    if (!options.target)
        return QStringLiteral("--to is missing");
    if (options.inputs.isEmpty())
        return QStringLiteral("no input pack given");
    // This is true when both are empty or both are given; exactly one of them must be set.
    if (options.output.isEmpty() == options.outputDir.isEmpty())
        return QStringLiteral("give either --output or --output-dir");
    if (!options.output.isEmpty() && options.inputs.size() > 1)
        return QStringLiteral("--output takes one input; use --output-dir for several");
    return QString();
}

struct Outcome
{
    QString output;
    QString failure; // empty when converted
    ConvertReport report;
};

} // namespace

int RunConvertCommand(const QStringList& arguments, const QString& dataFolder, std::FILE* out, std::FILE* err)
{
    // --help or -h anywhere on the line wins over every other argument, even a wrong one, and
    // exits with success.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        Print(out, QString::fromLatin1(Usage));
        return ExitConverted;
    }
    Options options;
    const QString problem = ReadOptions(arguments, options);
    if (!problem.isEmpty())
        return WrongUse(err, problem);

    ConvertTables tables;
    try {
        // The tables are loaded once, before any pack. All workers then read the same tables
        // through the work lambda's reference.
        tables = ConvertTables::Load(dataFolder);
    } catch (const Error& error) {
        Print(err, QStringLiteral("tgx-convert: %1\n").arg(error.message()));
        return ExitFailed;
    }

    const int count = int(options.inputs.size());
    std::vector<Outcome> outcomes(static_cast<size_t>(count));
    QSet<QString> targets;
    QSet<QString> inputs;
    // Absolute paths make "in/a.zip" and "./in/a.zip" count as the same input.
    for (const QString& input : options.inputs)
        inputs.insert(QFileInfo(input).absoluteFilePath());
    for (int i = 0; i < count; ++i) {
        Outcome& outcome = outcomes[size_t(i)];
        // With --output-dir each output is DIR plus the input's file name, so in/a.zip with DIR
        // out becomes out/a.zip. With --output there is only one input.
        outcome.output =
            options.output.isEmpty()
                ? QFileInfo(options.outputDir + QLatin1Char('/') + QFileInfo(options.inputs[i]).fileName())
                      .absoluteFilePath()
                : QFileInfo(options.output).absoluteFilePath();
        // The first input to claim a path keeps it; a later input with the same file name, such as
        // x/a.zip after y/a.zip, fails and is never converted. An output equal to another input's
        // absolute path also fails, but an output equal to its own input is not caught here.
        if (targets.contains(outcome.output))
            outcome.failure =
                QStringLiteral("another input of the same name is written to \"%1\"").arg(outcome.output);
        else if (inputs.contains(outcome.output) &&
                 outcome.output != QFileInfo(options.inputs[i]).absoluteFilePath())
            outcome.failure = QStringLiteral("it would be written over the input \"%1\"").arg(outcome.output);
        // The path is inserted even for an input that already failed, so a third input with the
        // same name is refused as well.
        targets.insert(outcome.output);
    }

    // For example, 3 inputs on a machine reporting 8 cores give 3 jobs. There are never more jobs
    // than packs, and at least 1 even when idealThreadCount reports 0 or less.
    const int jobs =
        std::min(count, options.jobs > 0 ? options.jobs : std::max(1, QThread::idealThreadCount()));
    // The progress line appears only for several packs and only when err is a terminal, so
    // redirected output gets no carriage returns.
    const bool showProgress = count > 1 && ::isatty(::fileno(err));
    std::atomic<int> next{0};
    std::mutex progressLock;
    int finished = 0;
    const auto work = [&] {
        // next++ is atomic, so each index goes to exactly one worker and each Outcome is written
        // by a single thread.
        for (int i; (i = next++) < count;) {
            Outcome& outcome = outcomes[size_t(i)];
            // Inputs already refused for a clashing output are skipped, but they still count
            // toward the progress.
            if (outcome.failure.isEmpty()) {
                try {
                    outcome.report = ConvertPack(options.inputs[i], outcome.output, *options.target, tables);
                } catch (const std::exception& error) {
                    outcome.failure = ErrorText(error);
                }
            }
            if (showProgress) {
                const std::lock_guard<std::mutex> hold(progressLock);
                // All workers share the counter and the line, hence the lock. The leading "\r"
                // returns to the start of the line so that each update overwrites the last.
                Print(err, QStringLiteral("\rtgx-convert: %1 of %2 packs done").arg(++finished).arg(count));
                std::fflush(err);
            }
        }
    };
    std::vector<std::thread> workers;
    // The calling thread acts as the last worker, so only jobs - 1 threads are started.
    for (int j = 1; j < jobs; ++j)
        workers.emplace_back(work);
    work();
    // Every worker is joined before any report is printed, so the reports come out in input order
    // and never mix with the progress line.
    for (std::thread& worker : workers)
        worker.join();
    if (showProgress)
        Print(err, QStringLiteral("\n"));

    int failed = 0;
    for (int i = 0; i < count; ++i) {
        const Outcome& outcome = outcomes[size_t(i)];
        if (outcome.failure.isEmpty()) {
            Print(out, outcome.report.Text() + QLatin1Char('\n'));
        } else {
            ++failed;
            // Each failure names its input as it was given on the command line, not as its
            // absolute path.
            Print(err, QStringLiteral("tgx-convert: %1 was not converted: %2\n")
                           .arg(options.inputs[i], outcome.failure));
        }
    }
    if (failed > 0)
        Print(err, QStringLiteral("tgx-convert: %1 of %2 packs failed\n").arg(failed).arg(count));
    // A single failed pack makes the whole run exit with ExitFailed, although the converted packs
    // were written and reported.
    return failed > 0 ? ExitFailed : ExitConverted;
}

} // namespace tgx::convert
