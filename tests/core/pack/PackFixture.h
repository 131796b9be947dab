#pragma once

#include "core/pack/PackTestSupport.h"
#include "pack/TexturePack.h"

#include <gtest/gtest.h>

namespace tgx::test {

// A workspace with the test catalogue and one pack object reading it.
class PackFixture : public ::testing::Test
{
protected:
    PackFixture() { pack.CatalogueDir = ws.catalogueDir(); }

    // An archive in the packs folder with a terrain.png of `terrainSide` pixels (none for 0)
    // and the extra entries.
    QString MakePack(const QString& fileName, int terrainSide, const ZipEntries& extra = {})
    {
        ZipEntries entries = extra;
        if (terrainSide > 0)
            entries.prepend({QStringLiteral("terrain.png"), MakePng(terrainSide, terrainSide)});
        const QString path = ws.packsDir() + fileName;
        MakeZip(path, entries);
        return path;
    }

    int Index(const QString& fileName) const { return pack.IndexOfFileName(fileName); }

    PackWorkspace ws;
    TTexturePack pack;
};

} // namespace tgx::test
