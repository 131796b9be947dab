#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace tgx {

// One file of the 1.5 layout cut from a cell of an old atlas (terrain.png or gui/items.png).
struct AtlasName
{
    int column = 0;
    int row = 0;
    QString name; // the file name without ".png"
};

// A path of one layout and where it goes in another; an empty `to` says the other layout has no
// such file. One "*" in both stands for the same text.
struct PathRule
{
    QString from;
    QString to;
};

// A strip of frames an old pack may carry for a block the old game drew by program.
struct AnimationFile
{
    QString file; // "custom_water_still.png", at the archive's root or in anim/
    QString name; // its 1.5 name, "water"
    bool doubled = false;
};

// The name tables of the conversions between the old layout, the 1.5 layout and the resource
// packs of 1.6 and later, read from the program's data folder (convert/*.txt).
class ConvertTables
{
public:
    // Reads the tables from `folder` (the folder holding convert/). Raises Error naming the file
    // and line of anything that cannot be read.
    static ConvertTables Load(const QString& folder);

    std::vector<AtlasName> terrain;
    std::vector<AtlasName> items;
    std::vector<AnimationFile> animations;
    std::vector<PathRule> paths16;  // 1.5 path -> path below assets/minecraft/
    std::vector<PathRule> paths113; // 1.13 path -> 1.6 path, both below assets/minecraft/

    // The new paths of `path` under `rules` (several for a file that serves several; an empty
    // string for a file the other layout does not have); empty when no rule names the path.
    static QStringList Forward(const std::vector<PathRule>& rules, const QString& path);
    // Forward under paths16, looked up by name for the rules without "*".
    QStringList To16(const QString& path) const;
    // The paths that `rules` send to `path`.
    static QStringList Backward(const std::vector<PathRule>& rules, const QString& path);

private:
    QHash<QString, QStringList> m_exact16;
    std::vector<PathRule> m_patterns16;
};

} // namespace tgx
