/*
 * Keeps an INI file as its list of lines in memory, so writes change only the keys they name and
 * comments, order and unknown entries survive. The constructor loads the lines, and an unreadable
 * file gives none. Lookups find a section header, then a key up to the next header, both
 * case-insensitively. save() writes every line back at once through WriteFileAtomic, ending each
 * with CR LF if the file had any, otherwise with the ending m_newline starts with.
 */
#include "app/IniFile.h"

#include "platform/FileUtil.h"

#include <QFile>

namespace tgx {

namespace {

bool IsHeader(const QString& line)
{
    // Any trimmed line starting with '[' counts as a header, even without ']', and ends the
    // section before it.
    return line.trimmed().startsWith(QLatin1Char('['));
}

QString HeaderName(const QString& line)
{
    // e.g. " [ Paths ] ;x" becomes " Paths ] ;x", is cut at ']' and trimmed to "Paths".
    QString name = line.trimmed().mid(1);
    const qsizetype close = name.indexOf(QLatin1Char(']'));
    if (close >= 0)
        name.truncate(close);
    return name.trimmed();
}

// The key of a "key=value" line, or "" for comments, blanks and lines without "=".
QString LineKey(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char(';')))
        return QString();
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    // eq <= 0 also rejects a line like "=value" that has no key.
    return eq <= 0 ? QString() : trimmed.left(eq).trimmed();
}

QString LineValue(const QString& line)
{
    // Called only for lines whose key matched, so '=' is present; the value is everything after
    // the first '=', e.g. "a = b=c" gives "b=c".
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

} // namespace

IniFile::IniFile(const QString& path) : m_path(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // A single CR LF anywhere makes every line be written back with CR LF.
    if (text.contains(QLatin1String("\r\n")))
        m_newline = QStringLiteral("\r\n");
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_lines = text.split(QLatin1Char('\n'));
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

int IniFile::findSection(const QString& section) const
{
    // The first matching header wins; keys of a later section with the same name are never read or
    // written.
    for (int i = 0; i < m_lines.size(); ++i)
        if (IsHeader(m_lines[i]) && HeaderName(m_lines[i]).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int IniFile::sectionEnd(int header) const
{
    int i = header + 1;
    while (i < m_lines.size() && !IsHeader(m_lines[i]))
        ++i;
    return i;
}

int IniFile::findKey(int header, const QString& key) const
{
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (LineKey(m_lines[i]).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const int header = findSection(section);
    if (header < 0)
        return def;
    const int line = findKey(header, key);
    return line < 0 ? def : LineValue(m_lines[line]);
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    bool ok = false;
    // Empty or non-numeric text fails toInt and keeps def: "1x" gives def, "-3" gives -3.
    const int value = readString(section, key, QString()).toInt(&ok, 10);
    return ok ? value : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    bool ok = false;
    const int value = readString(section, key, QString()).toInt(&ok, 10);
    // Any nonzero integer reads as true; words like "true" give def.
    return ok ? value != 0 : def;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString line = key + QLatin1Char('=') + value;
    int header = findSection(section);
    if (header < 0) {
        // A missing section is appended at the end of the file together with its key.
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(line);
        return;
    }
    const int existing = findKey(header, key);
    if (existing >= 0) {
        // The key keeps its stored spelling; only the value is replaced.
        m_lines[existing] = LineKey(m_lines[existing]) + QLatin1Char('=') + value;
        return;
    }
    // A new key goes behind the section's last non-blank line, before any blank separator.
    int insertAt = sectionEnd(header);
    // e.g. with a header, "a=1", a blank line, then the next header, sectionEnd gives 3, the loop
    // backs up to 2, and the key goes in before the blank line.
    while (insertAt > header + 1 && m_lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, line);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString IniFile::text() const
{
    QString out;
    for (const QString& line : m_lines)
        out += line + m_newline;
    return out;
}

void IniFile::save() const
{
    WriteFileAtomic(m_path, text().toUtf8());
}

} // namespace tgx
