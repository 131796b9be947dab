/*
 * Reads the conversion name tables from the convert/ folder and maps paths between layouts with
 * them. Each table goes through ReadTable, whose per-line callback checks the fields; when the
 * callback returns false, ReadTable raises a translated Error naming the file and line. Load then
 * splits paths16 into exact names, kept in a hash for To16, and "*" patterns that Forward scans in
 * file order; Backward runs rules the other way.
 */
#include "convert/ConvertTables.h"

#include "app/DataLines.h"
#include "platform/Error.h"

#include <QCoreApplication>

namespace tgx {

namespace {

// The lines of a table without comments and blank lines, each split at spaces, with its line number.
template <typename Each> void ReadTable(const QString& file, Each each)
{
    const QStringList lines = ReadDataLines(file);
    for (int i = 0; i < lines.size(); ++i) {
        // The reported line number i + 1 counts skipped comment and blank lines too.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Runs of spaces act as one separator; a tab inside a line is not a separator.
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!each(fields))
            throw Error(QCoreApplication::translate("ConvertTables",
                                                    "The table \"%1\" cannot be read at line %2: \"%3\".")
                            .arg(file)
                            .arg(i + 1)
                            .arg(line));
    }
}

std::vector<AtlasName> ReadAtlasNames(const QString& file)
{
    std::vector<AtlasName> names;
    ReadTable(file, [&](const QStringList& fields) {
        if (fields.size() != 2)
            return false;
        // "3,15 name" gives column 3, row 15. Both must lie in 0..15, and a cell without exactly
        // one comma fails because the ok flags stay false.
        const QStringList cell = fields[0].split(QLatin1Char(','));
        bool columnOk = false, rowOk = false;
        AtlasName name;
        if (cell.size() == 2) {
            name.column = cell[0].toInt(&columnOk);
            name.row = cell[1].toInt(&rowOk);
        }
        if (!columnOk || !rowOk || name.column < 0 || name.column > 15 || name.row < 0 || name.row > 15)
            return false;
        name.name = fields[1];
        names.push_back(name);
        return true;
    });
    return names;
}

std::vector<PathRule> ReadPathRules(const QString& file)
{
    std::vector<PathRule> rules;
    ReadTable(file, [&](const QStringList& fields) {
        // A rule needs exactly two fields and at most one "*" on the left; unless the right side
        // is "-", which is stored as an empty `to`, both sides need the same number of stars.
        if (fields.size() != 2 || fields[0].count(QLatin1Char('*')) > 1 ||
            (fields[1] != QLatin1String("-") &&
             fields[0].count(QLatin1Char('*')) != fields[1].count(QLatin1Char('*'))))
            return false;
        rules.push_back({fields[0], fields[1] == QLatin1String("-") ? QString() : fields[1]});
        return true;
    });
    return rules;
}

// Whether `path` matches `pattern` (one "*" at most); the text the "*" stands for goes to `star`.
bool Matches(const QString& pattern, const QString& path, QString* star)
{
    const int at = pattern.indexOf(QLatin1Char('*'));
    if (at < 0) {
        star->clear();
        return pattern == path;
    }
    const QStringView head = QStringView(pattern).left(at);
    const QStringView tail = QStringView(pattern).mid(at + 1);
    // The + 1 makes the star match at least one character, so "a*b" does not match "ab".
    if (path.size() < head.size() + tail.size() + 1 || !path.startsWith(head) || !path.endsWith(tail))
        return false;
    *star = path.mid(head.size(), path.size() - head.size() - tail.size());
    return !star->contains(QLatin1Char('/'));
}

QString Fill(const QString& pattern, const QString& star)
{
    QString filled = pattern;
    return filled.replace(QLatin1Char('*'), star);
}

} // namespace

ConvertTables ConvertTables::Load(const QString& folder)
{
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder + QStringLiteral("convert/")
                                                           : folder + QStringLiteral("/convert/");
    ConvertTables tables;
    tables.terrain = ReadAtlasNames(base + QStringLiteral("terrain.txt"));
    tables.items = ReadAtlasNames(base + QStringLiteral("items.txt"));
    tables.paths16 = ReadPathRules(base + QStringLiteral("paths16.txt"));
    tables.paths113 = ReadPathRules(base + QStringLiteral("paths113.txt"));
    ReadTable(base + QStringLiteral("animations.txt"), [&](const QStringList& fields) {
        if (fields.size() < 2 || fields.size() > 3 ||
            (fields.size() == 3 && fields[2] != QLatin1String("double")))
            return false;
        tables.animations.push_back({fields[0], fields[1], fields.size() == 3});
        return true;
    });
    // Each rule without "*" goes into the hash under its `from` path, and each distinct target is
    // kept once, in file order.
    for (const PathRule& rule : tables.paths16) {
        if (rule.from.contains(QLatin1Char('*'))) {
            tables.m_patterns16.push_back(rule);
        } else {
            QStringList& to = tables.m_exact16[rule.from];
            if (!to.contains(rule.to))
                to.append(rule.to);
        }
    }
    return tables;
}

QStringList ConvertTables::To16(const QString& path) const
{
    const auto exact = m_exact16.constFind(path);
    // An exact entry wins outright: once the hash has the path, no pattern is tried, even one that
    // would also match.
    return exact != m_exact16.constEnd() ? *exact : Forward(m_patterns16, path);
}

QStringList ConvertTables::Forward(const std::vector<PathRule>& rules, const QString& path)
{
    QStringList result;
    QString star;
    for (const PathRule& rule : rules) {
        if (Matches(rule.from, path, &star)) {
            // A "-" rule adds an empty string, telling the caller that the other layout has no
            // such file; when nothing matches, the list stays empty.
            const QString to = rule.to.isEmpty() ? QString() : Fill(rule.to, star);
            if (!result.contains(to))
                result.append(to);
        }
    }
    return result;
}

QStringList ConvertTables::Backward(const std::vector<PathRule>& rules, const QString& path)
{
    QStringList result;
    QString star;
    for (const PathRule& rule : rules) {
        // Rules with an empty `to` are skipped, since no path maps back from a missing file.
        if (!rule.to.isEmpty() && Matches(rule.to, path, &star)) {
            const QString from = Fill(rule.from, star);
            if (!result.contains(from))
                result.append(from);
        }
    }
    return result;
}

} // namespace tgx
