/*
 * Builds a throwaway workspace for pack tests: a temporary root with home, documents, catalogue
 * and packs folders, the two catalogue data files copied in from the test fixtures, and a
 * configuration created over that root with a recording message sink, which the destructor tears
 * down again. MakePng gives tests exact, repeatable image bytes to compare against.
 */
#include "core/pack/PackTestSupport.h"

#include "app/Config.h"
#include "image/PngIo.h"

#include <QDir>
#include <QFile>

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
    // Whatever setup recorded is cleared here, so a test's error and warning lists hold only what
    // happened after the workspace was built.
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

QByteArray MakePng(int width, int height)
{
    Bitmap bitmap(width, height);
    // The colour channels are cut to 8 bits, so for images wider or taller than 256 the colours
    // repeat: x = 256 gives red 0 again.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, Rgba(uint8_t(x), uint8_t(y), uint8_t(x + y)));
    return EncodePng(bitmap);
}

} // namespace tgx::test
