#pragma once

// What the two live-edit benchmarks share: a settings folder in the scratch folder, plain pictures,
// an event loop run until something holds, and the median of the times measured.
#include "app/Config.h"
#include "image/Bitmap.h"
#include "support/PairedRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

namespace tgx::bench {

// The program's settings, folders and Minecraft folder, all in the scratch folder.
inline void SetUpScratchConfig()
{
    QDir().mkpath(ScratchPath(QStringLiteral("home/.minecraft")));
    TConfig::Environment env;
    env.appDataFolder = ScratchPath(QStringLiteral("appdata"));
    env.documentsFolder = ScratchPath(QStringLiteral("home"));
    env.programDir = QStringLiteral(TGX_DATA_DIR);
    env.homeFolder = ScratchPath(QStringLiteral("home"));
    CreateConfig(env);
}

// A square picture of one colour.
inline Bitmap FlatPicture(int side, uint32_t colour)
{
    Bitmap picture(side, side);
    picture.fill(colour);
    return picture;
}

// Lets events run until `done` holds; false after ten seconds.
template <typename Done> bool RunEventsUntil(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return done();
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace tgx::bench
