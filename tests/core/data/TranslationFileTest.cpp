// The English translation shipped in data/translations: up to date with the sources and finished.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Both paths are built at compile time from the test data folder, and the sources folder is its
// sibling "../src".
const QString TranslationFile = QStringLiteral(TGX_TEST_DATA_DIR "translations/tgx_en.ts");
const QString SourceFolder = QStringLiteral(TGX_TEST_DATA_DIR "../src");

// Returns an empty array when the file cannot be opened, so callers treat an empty result as a
// read failure.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Collects each "%" followed by one digit into a set. "%1 of %1" yields just {"%1"}, so repeats
// and order do not matter, and "%10" is taken as "%1".
QSet<QString> Placeholders(const QString& text)
{
    QSet<QString> found;
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("%\\d")).globalMatch(text))
        found.insert(m.captured());
    return found;
}

struct Entry
{
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty when done
};

// Walks the start elements of a .ts file. A "name" element sets the current context, "message"
// starts a fresh entry in that context, and "source" fills in its text. Only a "translation"
// element records the type and text and adds the entry, so a message without a translation is not
// returned.
std::vector<Entry> ReadEntries(const QByteArray& ts)
{
    std::vector<Entry> entries;
    QXmlStreamReader xml(ts);
    QString context;
    Entry entry;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            entry = Entry{context, {}, {}, {}};
        else if (xml.name() == QLatin1String("source"))
            entry.source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            entry.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            entries.push_back(entry);
        }
    }
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void
    // and this one returns the entries.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return entries;
}

} // namespace

// lupdate run over the sources into a scratch copy changes nothing: every text of the interface is
// in the file and the file holds no text that the sources dropped.
TEST(TranslationFileTest, IsUpToDateWithTheSources)
{
    const QByteArray shipped = ReadAll(TranslationFile);
    ASSERT_FALSE(shipped.isEmpty()) << TranslationFile.toStdString();
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("tgx_en.ts"));
    // lupdate works on a copy in a scratch folder, so the shipped file is never rewritten by the
    // test.
    ASSERT_TRUE(QFile::copy(TranslationFile, copy));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // The configured options form one space-separated string, and SkipEmptyParts drops the empty
    // pieces that doubled or trailing spaces would leave.
    QStringList arguments =
        QString::fromUtf8(TGX_LUPDATE_OPTIONS).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    arguments << SourceFolder << QStringLiteral("-ts") << copy;
    lupdate.start(QStringLiteral(TGX_LUPDATE), arguments);
    // The wait is 120000 ms, which is two minutes. Output is merged into one channel so that
    // errors appear in the failure message.
    ASSERT_TRUE(lupdate.waitForFinished(120000)) << "lupdate did not run";
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();

    // What is new or gone, by source text, says which caption slipped through.
    const QByteArray updated = ReadAll(copy);
    QStringList shippedSources;
    for (const Entry& e : ReadEntries(shipped))
        shippedSources << e.context + QLatin1String(": ") + e.source;
    QStringList updatedSources;
    for (const Entry& e : ReadEntries(updated))
        updatedSources << e.context + QLatin1String(": ") + e.source;
    // Lists only source texts that lupdate added. Removals and any other change to the file are
    // caught by the byte-for-byte comparison that follows.
    QStringList added;
    for (const QString& s : updatedSources)
        if (!shippedSources.contains(s))
            added << s;
    EXPECT_TRUE(added.isEmpty()) << "texts missing from tgx_en.ts (build the target update_translations):\n"
                                 << added.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(updated, shipped) << "tgx_en.ts is out of date: build the target update_translations";
}

// Every text has a finished English translation that keeps the source's placeholders.
TEST(TranslationFileTest, EveryTextIsTranslatedWithItsPlaceholders)
{
    const std::vector<Entry> entries = ReadEntries(ReadAll(TranslationFile));
    // The literal is unsigned to match the size_t returned by size().
    ASSERT_GT(entries.size(), 100u);
    for (const Entry& e : entries) {
        const std::string where = (e.context + QLatin1String(": ") + e.source).toStdString();
        // An empty type attribute means the translation is finished. "unfinished", "vanished" and
        // "obsolete" all fail this check.
        EXPECT_TRUE(e.type.isEmpty()) << "not finished (" << e.type.toStdString() << "): " << where;
        EXPECT_FALSE(e.translation.isEmpty()) << "no translation: " << where;
        EXPECT_EQ(Placeholders(e.translation), Placeholders(e.source)) << where;
        // Any character in the range the message names fails the test, even when the translation
        // is otherwise finished.
        EXPECT_FALSE(e.translation.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))))
            << "Chinese left in the English text: " << where;
    }
}
