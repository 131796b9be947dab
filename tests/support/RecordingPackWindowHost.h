#pragma once

#include "app/PackWindowHost.h"
#include "platform/Error.h"

#include <QStringList>

namespace tgx::test {

// A pack-window host that opens no window: it records the packs it is asked to open and, as the
// program's own host does, refuses one it has open already (by the path as given).
class RecordingPackWindowHost : public PackWindowHost
{
public:
    void OpenTexturePack(const QString& path) override
    {
        if (opened.contains(path))
            throw Error(QStringLiteral("This texturepack has already been opened."));
        opened.append(path);
    }

    QStringList opened;
};

} // namespace tgx::test
