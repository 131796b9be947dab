/*
 * Parses, prints and compares four-part version numbers; comparing goes through Composed, which
 * folds the parts into one 64-bit number.
 */
#include "update/VersionNumbers.h"

#include "platform/Error.h"

#include <QStringList>

namespace tgx {

QString VersionNumbers::Text() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(Major).arg(Minor).arg(Release).arg(Build);
}

std::int64_t VersionNumbers::Composed() const
{
    return std::int64_t(Major) * 1000000 + std::int64_t(Minor) * 10000 + std::int64_t(Release) * 100 +
           std::int64_t(Build);
}

namespace {

// A text from outside, shortened for a message.
QString Shown(const QString& text)
{
    constexpr int kLongest = 40;
    // A text over 40 characters keeps its first 40 plus "...".
    return text.size() <= kLongest ? text : text.left(kLongest) + QStringLiteral("...");
}

} // namespace

VersionNumbers ParseVersionNumbers(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    std::int32_t numbers[4] = {};
    bool valid = parts.size() == 4;
    // Each part must be 1 to 10 ASCII digits and must then convert with toInt; "4294967295" passes
    // the digit test but fails toInt, so the 32-bit range is left to the conversion. The loop
    // stops at the first invalid part.
    for (int i = 0; valid && i < 4; ++i) {
        const QString& part = parts[i];
        valid = !part.isEmpty() && part.size() <= 10;
        for (const QChar c : part)
            valid = valid && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        bool ok = false;
        const int value = valid ? part.toInt(&ok) : 0;
        valid = valid && ok;
        numbers[i] = value;
    }
    if (!valid)
        throw Error(QStringLiteral("\"") + Shown(text) +
                    QStringLiteral("\" is not a version of four whole numbers."));
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

bool IsNewerVersion(const VersionNumbers& remote, const VersionNumbers& local)
{
    return remote.Composed() > local.Composed();
}

} // namespace tgx
