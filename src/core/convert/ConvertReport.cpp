/*
 * Builds the readable text of one conversion: a line "input -> output", then one section per list
 * in a fixed order, each headed by its title and count.
 */
#include "convert/ConvertReport.h"

namespace tgx {

namespace {

void AddSection(QString& text, const QString& title, const QStringList& lines)
{
    // An empty list gets only "Title (0)" with no colon; other lists get "Title (3):" followed by
    // their entries, each indented by two spaces.
    text += QStringLiteral("%1 (%2)%3\n")
                .arg(title)
                .arg(lines.size())
                .arg(lines.isEmpty() ? QString() : QStringLiteral(":"));
    for (const QString& line : lines)
        text += QStringLiteral("  ") + line + QLatin1Char('\n');
}

} // namespace

QString ConvertReport::Text() const
{
    QString text = QStringLiteral("%1 -> %2\n").arg(input, output);
    AddSection(text, QStringLiteral("Carried over"), carried);
    AddSection(text, QStringLiteral("Renamed"), renamed);
    AddSection(text, QStringLiteral("Tiles"), tiles);
    AddSection(text, QStringLiteral("Built"), built);
    AddSection(text, QStringLiteral("Not carried"), notCarried);
    return text;
}

} // namespace tgx
