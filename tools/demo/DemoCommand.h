#pragma once

#include <QString>
#include <QStringList>

namespace tgx::demo {

// What tgx-make-demo does with the configuration store (which must exist).
struct DemoOutcome
{
    QString folder;         // the demo game folder, ending in "/"
    QStringList written;    // archives made in this run
    bool usingDemo = false; // TGX's settings now point at the demo folder
    bool keptGame = false;  // a game folder exists and was left as TGX's choice
};

// Makes the demo game folder `folder` (default: the settings folder + "demo/.minecraft/").
// With `ifNoGame`, only when TGX has no existing game folder: the demo is then made and the
// settings point at it; an existing game folder is kept and nothing is made. Raises Error.
DemoOutcome RunMakeDemo(const QString& folder, bool ifNoGame, const QString& imageListFile);

} // namespace tgx::demo
