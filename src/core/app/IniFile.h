#pragma once

#include <QString>
#include <QStringList>

namespace tgx {

// An INI file with the profile semantics of the desktop it came from: section and key names
// match ignoring letter case, a missing file or key reads as the default, and a write replaces
// the value in place while every other line, section, key and comment stays as it was.
// Changes are kept in memory until save(), which replaces the file atomically.
class IniFile {
public:
    // Reads `path` if it exists; an unreadable or missing file starts empty.
    explicit IniFile(const QString& path);

    QString readString(const QString& section, const QString& key, const QString& def) const;
    // A whole decimal number, else the default.
    int readInteger(const QString& section, const QString& key, int def) const;
    // True for a whole number other than 0, false for 0, the default for anything else.
    bool readBool(const QString& section, const QString& key, bool def) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    // Raises Error when the file cannot be written; the old file then stays as it was.
    void save() const;
    QString text() const;

private:
    // Index of the section header line, or -1.
    int findSection(const QString& section) const;
    // Index of the key's line inside the section starting at `header`, or -1.
    int findKey(int header, const QString& key) const;
    // One past the last line of the section's body (the next header or the end).
    int sectionEnd(int header) const;

    QString m_path;
    QStringList m_lines;
    QString m_newline = QStringLiteral("\n");
};

} // namespace tgx
