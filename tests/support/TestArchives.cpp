/*
 * Builds and reads zip archives through libzip directly for tests, and reports problems as gtest
 * failures instead of raising. MakeZip creates the archive's folder, adds a folder entry for each
 * name ending in "/", and copies each file's bytes into a buffer that libzip takes over;
 * everything is written at zip_close. ReadZip opens the archive read-only with consistency checks
 * and loads every entry whole into a map keyed by its UTF-8 name.
 */
#include "support/TestArchives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <zip.h>

namespace tgx::test {

void MakeZip(const QString& path, const ZipEntries& entries)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(zip, nullptr) << "cannot create " << path.toStdString() << " (libzip error " << code << ")";
    for (const auto& [name, data] : entries) {
        const QByteArray rawName = name.toUtf8();
        if (name.endsWith(QLatin1Char('/'))) {
            ASSERT_GE(zip_dir_add(zip, rawName.constData(), ZIP_FL_ENC_UTF_8), 0) << zip_strerror(zip);
            continue;
        }
        // libzip frees the copy once the archive is written.
        void* copy = std::malloc(size_t(std::max<qsizetype>(data.size(), 1)));
        // The buffer is at least one byte because malloc(0) may return null. An empty entry copies
        // nothing into it and is still added with size 0.
        std::memcpy(copy, data.constData(), size_t(data.size()));
        // The last argument, 1, hands the buffer to the source so libzip frees it.
        zip_source_t* source = zip_source_buffer(zip, copy, zip_uint64_t(data.size()), 1);
        ASSERT_NE(source, nullptr) << zip_strerror(zip);
        // Once zip_file_add succeeds the archive owns the source. When it fails the source is
        // still the caller's, so it is freed here before the test stops.
        if (zip_file_add(zip, rawName.constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            FAIL() << zip_strerror(zip);
        }
    }
    // Nothing reaches disk before zip_close. When it fails the archive is still open, so
    // zip_discard releases it.
    if (zip_close(zip) != 0) {
        ADD_FAILURE() << "cannot write " << path.toStdString() << ": " << zip_strerror(zip);
        zip_discard(zip);
    }
}

QMap<QString, QByteArray> ReadZip(const QString& path)
{
    QMap<QString, QByteArray> result;
    int code = 0;
    // ZIP_CHECKCONS makes zip_open refuse an archive whose directory does not match its entries.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    EXPECT_NE(zip, nullptr) << "cannot open " << path.toStdString() << " (libzip error " << code << ")";
    if (!zip)
        return result;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) != 0) {
            ADD_FAILURE() << "entry " << i << " of " << path.toStdString() << ": " << zip_strerror(zip);
            continue;
        }
        // Sized from the entry's stat so that a single zip_fread fills it; a shorter read fails
        // the test.
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        EXPECT_NE(file, nullptr) << st.name << ": " << zip_strerror(zip);
        if (file) {
            EXPECT_EQ(zip_fread(file, data.data(), st.size), zip_int64_t(st.size)) << st.name;
            zip_fclose(file);
        }
        result.insert(QString::fromUtf8(st.name), data);
    }
    // Opened read-only, so it is discarded rather than closed: there is nothing to write back.
    zip_discard(zip);
    return result;
}

} // namespace tgx::test
