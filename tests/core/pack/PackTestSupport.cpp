#include "core/pack/PackTestSupport.h"

#include "app/Config.h"
#include "image/PngIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <zip.h>

namespace tgx::test {

PackWorkspace::PackWorkspace()
{
    QDir().mkpath(root() + QStringLiteral("home/.minecraft"));
    QDir().mkpath(root() + QStringLiteral("docs"));
    QDir().mkpath(catalogueDir());
    QDir().mkpath(packsDir());
    for (const char* name : {"imagelist.dat", "groups.dat"}) {
        const QString file = QString::fromLatin1(name);
        QFile::copy(QStringLiteral(TGX_TEST_FIXTURES_DIR "pack/") + file, catalogueDir() + file);
    }
    m_messages = std::make_unique<RecordingMessages>();
    TConfig::Environment env;
    env.appDataFolder = root() + QStringLiteral("appdata");
    env.documentsFolder = root() + QStringLiteral("docs");
    env.programDir = catalogueDir();
    env.homeFolder = root() + QStringLiteral("home");
    CreateConfig(env);
    m_messages->errors.clear();
    m_messages->warnings.clear();
}

PackWorkspace::~PackWorkspace()
{
    DestroyConfig();
}

QString PackWorkspace::appDataDir() const
{
    return Config().AppDataDir;
}

void MakeZip(const QString& path, const ZipEntries& entries)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, data] : entries) {
        void* copy = malloc(size_t(std::max<qsizetype>(data.size(), 1)));
        memcpy(copy, data.constData(), size_t(data.size()));
        zip_source_t* source = zip_source_buffer(zip, copy, zip_uint64_t(data.size()), 1);
        ASSERT_NE(source, nullptr);
        const zip_int64_t index =
            name.endsWith(QLatin1Char('/'))
                ? zip_dir_add(zip, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8)
                : zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (name.endsWith(QLatin1Char('/')))
            zip_source_free(source);
        ASSERT_GE(index, 0) << zip_strerror(zip);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

QMap<QString, QByteArray> ReadZip(const QString& path)
{
    QMap<QString, QByteArray> result;
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    EXPECT_NE(zip, nullptr) << "cannot open " << path.toStdString();
    if (!zip)
        return result;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, zip_uint64_t(i), 0, &st);
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        EXPECT_EQ(zip_fread(file, data.data(), st.size), zip_int64_t(st.size));
        zip_fclose(file);
        result.insert(QString::fromUtf8(st.name), data);
    }
    zip_discard(zip);
    return result;
}

QByteArray MakePng(int width, int height)
{
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, Rgba(uint8_t(x), uint8_t(y), uint8_t(x + y)));
    return EncodePng(bitmap);
}

void WriteFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(data);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace tgx::test
