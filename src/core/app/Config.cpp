/*
 * Holds the program's settings store. Construction resolves the desktop folders, makes the
 * settings, updates and temp folders, and reads deftexturelist.dat, TGX.cfg and editor.lst,
 * keeping folder and game-folder problems in StartErrors. SaveSettings writes TGX.cfg through
 * IniFile and then the editor list, joining both failures into one Error. Editors are owned
 * through unique_ptr in Editors and addressed by index. The single process-wide store lives in a
 * function-local static that CreateConfig replaces and Config() hands out, raising Error while
 * none exists.
 */
#include "app/Config.h"

#include "app/DataLines.h"
#include "app/IniFile.h"
#include "app/PackWindowHost.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"
#include "platform/ProgramInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tgx {

namespace {

// These section names are used for reading and writing alike; IniFile matches them
// case-insensitively, so a hand-edited "[paths]" still counts.
const QString kPaths = QStringLiteral("Paths");
const QString kMainwindow = QStringLiteral("Mainwindow");
const QString kTexturewindow = QStringLiteral("Texturewindow");
const QString kOpenglwindow = QStringLiteral("Openglwindow");
const QString kDebug = QStringLiteral("Debug");
const QString kOptions = QStringLiteral("Options");

// The lines of a list file; a missing or unreadable file has none.
QStringList ReadTextLines(const QString& path)
{
    // ReadDataLines raises Error when the file cannot be read; returning no lines makes a missing
    // list file behave like an empty one.
    try {
        return ReadDataLines(path);
    } catch (const Error&) {
        return {};
    }
}

// A colour key: six hex digits, else the key's default.
Color ReadColor(const IniFile& ini, const QString& section, const QString& key, const QString& def)
{
    // Only texts of exactly six characters are tried; any other length, or an Error from
    // HexToColor, falls through to the default, so "fff" gives def.
    const QString text = ini.readString(section, key, def);
    try {
        if (text.size() == 6)
            return HexToColor(text);
    } catch (const Error&) {
    }
    // def is one of the literal six-digit defaults LoadSettings passes.
    return HexToColor(def);
}

bool EnsureFolder(const QString& path)
{
    // mkpath also returns true when the folder already exists.
    return QDir().mkpath(path);
}

std::unique_ptr<TConfig>& Instance()
{
    // Empty until CreateConfig fills it; a store still held at program exit is destroyed with this
    // static.
    static std::unique_ptr<TConfig> config;
    return config;
}

} // namespace

TConfig::TConfig()
{
    // An empty Environment makes start() take every folder from the platform.
    start(Environment{});
}

TConfig::TConfig(const Environment& env)
{
    start(env);
}

TConfig::~TConfig()
{
    ClearEditors();
}

void TConfig::start(const Environment& given)
{
    // The cursors are registered by the desktop side just before the store is created.
    Environment env = given;
    if (env.appDataFolder.isEmpty())
        env.appDataFolder = GetSpecialFolder(CSIDL_APPDATA);
    if (env.documentsFolder.isEmpty())
        env.documentsFolder = GetSpecialFolder(CSIDL_PERSONAL);
    if (env.programDir.isEmpty())
        env.programDir = ProgramDir();
    if (env.homeFolder.isEmpty())
        env.homeFolder = QDir::homePath();
    // IncludeBackslash is applied so each folder text can be joined directly with the names below.
    m_programDir = IncludeBackslash(env.programDir);

    AppDataDir = IncludeBackslash(env.appDataFolder) + QStringLiteral("TGX/");
    DocumentsDir = IncludeBackslash(env.documentsFolder);

    UpdatesDir = AppDataDir + QStringLiteral("updates/");
    // mkpath of updates/ also creates AppDataDir on the way, so the exists check below usually
    // skips; each later result is ANDed in so an earlier failure is kept.
    bool foldersMade = EnsureFolder(UpdatesDir);
    if (!QFileInfo::exists(AppDataDir))
        foldersMade = EnsureFolder(AppDataDir) && foldersMade;

    // The default texture list comes from the program folder, independent of TGX.cfg.
    LoadDefaultTextures();

    ConfigFile = AppDataDir + QStringLiteral("TGX.cfg");
    // LoadSettings also reloads the editor list and sets MinecraftDir, which the game-folder check
    // below depends on.
    LoadSettings();

    TempDir = AppDataDir + QStringLiteral("temp/");
    if (!QFileInfo::exists(TempDir))
        foldersMade = EnsureFolder(TempDir) && foldersMade;
    // One message covers both a failed mkpath and a settings folder that exists but is not
    // writable.
    if (!foldersMade || !QFileInfo(AppDataDir).isWritable())
        StartErrors.append(QCoreApplication::translate(
                               "Config",
                               "The settings folder \"%1\" could not be created or is not writable.\r\n"
                               "Settings and working files cannot be saved there.")
                               .arg(AppDataDir));

    // Only when TGX.cfg gave no path is the home folder tried: home "/h" gives "/h/.minecraft/",
    // cleared again and reported if that is not a folder.
    if (MinecraftDir.isEmpty()) {
        MinecraftDir = IncludeBackslash(env.homeFolder) + QStringLiteral(".minecraft/");
        if (!QFileInfo(MinecraftDir).isDir()) {
            MinecraftDir.clear();
            StartErrors.append(QCoreApplication::translate(
                "Config", "Path to the minecraft-directory could not be found.\r\n"
                          "Please enter the Path manualy under Options."));
        }
    }
    // A hand-edited folder without its trailing "/" still finds its texturepacks folder.
    TexturePacksDir = IncludeBackslash(MinecraftDir) + QStringLiteral("texturepacks/");
}

void TConfig::OpenTexturePack(const QString& path)
{
    // Without a host set through SetPackWindowHost there is nowhere to open the pack, so this
    // raises instead of doing nothing.
    if (!m_host)
        throw Error(QCoreApplication::translate("Config", "No main window to open the texturepack in."));
    m_host->OpenTexturePack(path);
}

void TConfig::DeleteDirectory(const QString& folder)
{
    QString reason;
    // RemoveFolderTree fills reason with the cause, which goes into the message the user sees.
    if (!RemoveFolderTree(folder, &reason))
        throw Error(DeleteDirectoryMessage(folder, reason));
}

void TConfig::LoadSettings()
{
    {
        // A missing or unreadable TGX.cfg leaves the IniFile without lines, so every key below
        // takes its default.
        const IniFile ini(ConfigFile);
        MinecraftDir = ini.readString(kPaths, QStringLiteral("minecraft"), QString());
        ImageEditor = ini.readString(kPaths, QStringLiteral("imageeditor"), QString());
        LastFileFolder = ini.readString(kPaths, QStringLiteral("lastfolder"), QString());
        // readInteger gives 10 when the key is absent or not a decimal integer.
        MainPosX = ini.readInteger(kMainwindow, QStringLiteral("posx"), 10);
        MainPosY = ini.readInteger(kMainwindow, QStringLiteral("posy"), 10);
        BkColImg = ReadColor(ini, kTexturewindow, QStringLiteral("bkcolimg"), QStringLiteral("ffffff"));
        BkColImgP = ReadColor(ini, kTexturewindow, QStringLiteral("bkcolimgp"), QStringLiteral("ffffff"));
        BkColOpenGL = ReadColor(ini, kOpenglwindow, QStringLiteral("bkcolopengl"), QStringLiteral("000000"));
        UseBkColImg = ini.readBool(kTexturewindow, QStringLiteral("usebkcolimg"), false);
        UseBkColImgP = ini.readBool(kTexturewindow, QStringLiteral("usebkcolimgp"), false);
        SelAnimate = ini.readBool(kTexturewindow, QStringLiteral("selanimate"), false);
        SelMarkOuter = ini.readBool(kTexturewindow, QStringLiteral("selmarkouter"), false);
        ShowAllImages = ini.readBool(kDebug, QStringLiteral("showallimages"), false);
        IntEdt = ini.readBool(kDebug, QStringLiteral("intedt"), false);
        CheckForUpdates = ini.readBool(kOptions, QStringLiteral("checkforupdates"), true);
        UpdateServer = ini.readString(kOptions, QStringLiteral("updateserver"), QString()).trimmed();
        // The key is spelled exactly as SaveSettings writes it; changing one spelling without the
        // other loses the stored value.
        OglPreviewVisible = ini.readBool(kOptions, QStringLiteral("oglPeviewVisible"), true);
        OglRotation = ini.readBool(kOptions, QStringLiteral("oglRotation"), false);
        OglAnimations = ini.readBool(kOptions, QStringLiteral("oglAnimations"), true);
        OglWall = ini.readBool(kOptions, QStringLiteral("oglWall"), false);
        OglBiomeColors = ini.readBool(kOptions, QStringLiteral("oglBiomeColors"), false);
        // An absent key reaches InterfaceLanguageFromKey as an empty text.
        Language = InterfaceLanguageFromKey(ini.readString(kOptions, QStringLiteral("language"), QString()));
    }
    // The editor list is a separate file and is reloaded with every settings load.
    LoadEditorList();
}

void TConfig::SaveSettings()
{
    QStringList failures;
    try {
        // The existing file is read first, so its comments, order and unknown keys survive; the
        // writes below only replace or add the keys they name.
        IniFile ini(ConfigFile);
        ini.writeString(kPaths, QStringLiteral("minecraft"), MinecraftDir);
        ini.writeString(kPaths, QStringLiteral("imageeditor"), ImageEditor);
        // An empty folder is not written, so a stored lastfolder stays as it was.
        if (!LastFileFolder.isEmpty())
            ini.writeString(kPaths, QStringLiteral("lastfolder"), LastFileFolder);
        ini.writeInteger(kMainwindow, QStringLiteral("posx"), MainPosX);
        ini.writeInteger(kMainwindow, QStringLiteral("posy"), MainPosY);
        ini.writeString(kTexturewindow, QStringLiteral("bkcolimg"), ColorToHex(BkColImg));
        ini.writeString(kTexturewindow, QStringLiteral("bkcolimgp"), ColorToHex(BkColImgP));
        ini.writeString(kOpenglwindow, QStringLiteral("bkcolopengl"), ColorToHex(BkColOpenGL));
        ini.writeBool(kTexturewindow, QStringLiteral("usebkcolimg"), UseBkColImg);
        ini.writeBool(kTexturewindow, QStringLiteral("usebkcolimgp"), UseBkColImgP);
        ini.writeBool(kTexturewindow, QStringLiteral("selanimate"), SelAnimate);
        ini.writeBool(kTexturewindow, QStringLiteral("selmarkouter"), SelMarkOuter);
        // The built-in editor's switch is set in the options dialog; the other Debug keys and the
        // update server are set by hand only and never written.
        ini.writeBool(kDebug, QStringLiteral("intedt"), IntEdt);
        ini.writeBool(kOptions, QStringLiteral("checkforupdates"), CheckForUpdates);
        ini.writeBool(kOptions, QStringLiteral("oglPeviewVisible"), OglPreviewVisible);
        ini.writeBool(kOptions, QStringLiteral("oglRotation"), OglRotation);
        ini.writeBool(kOptions, QStringLiteral("oglAnimations"), OglAnimations);
        ini.writeBool(kOptions, QStringLiteral("oglWall"), OglWall);
        ini.writeBool(kOptions, QStringLiteral("oglBiomeColors"), OglBiomeColors);
        // Written once a language was chosen; a file without it follows the desktop.
        if (Language != InterfaceLanguage::Automatic ||
            !ini.readString(kOptions, QStringLiteral("language"), QString()).isEmpty())
            ini.writeString(kOptions, QStringLiteral("language"), InterfaceLanguageKey(Language));
        // Nothing reaches disk before save(); an Error from any step in this block skips the rest
        // of it.
        ini.save();
    } catch (const Error& e) {
        failures.append(QCoreApplication::translate("Config", "Error writing to configuration-file:\r\n") +
                        e.message());
    }
    // The editor list is written also when the settings file could not be.
    try {
        SaveEditorList();
    } catch (const Error& e) {
        failures.append(e.message());
    }
    // e.g. when both writes fail, the Error holds the TGX.cfg message, a CR LF, then the
    // editor-list message.
    if (!failures.isEmpty())
        throw Error(failures.join(QStringLiteral("\r\n")));
}

void TConfig::LoadEditorList()
{
    // The held editors are dropped first, so reloading never duplicates entries.
    ClearEditors();
    QStringList fields;
    for (const QString& line : ReadTextLines(EditorListFile())) {
        SplitString(line, QLatin1Char('|'), fields);
        // A line needs at least "edt|name|path|active"; further fields are ignored. e.g.
        // "edt|Paint|/x/paint|1" gives Name "Paint", Path "/x/paint" and Active from
        // TextToBool("1").
        if (fields.size() < 4 || fields[0] != QLatin1String("edt"))
            continue;
        AddEditor(fields[1], fields[2], TextToBool(fields[3]));
    }
}

void TConfig::SaveEditorList()
{
    QString text;
    // Each editor becomes one CR LF-ended line in the layout LoadEditorList reads back.
    for (const auto& editor : Editors)
        text += QStringLiteral("edt|") + editor->Name + QLatin1Char('|') + editor->Path + QLatin1Char('|') +
                BoolToText(editor->Active) + QStringLiteral("\r\n");
    RaiseWithPrefix(QCoreApplication::translate("Config", "Error writing to configuration-file:\r\n"),
                    [&] { WriteFileAtomic(EditorListFile(), text.toUtf8()); });
}

void TConfig::LoadDefaultTextures()
{
    // Cleared first, so a missing file leaves the list empty rather than holding earlier entries.
    DefaultTextures.clear();
    QStringList fields;
    for (const QString& line : ReadTextLines(DefaultTextureFile())) {
        if (line.trimmed().isEmpty())
            continue;
        SplitString(line, QLatin1Char('|'), fields);
        if (fields.size() < 2)
            continue;
        // "a" entries get a leading '-' to tell them from "i" entries: "a|water" becomes "-water"
        // and "i|stone" stays "stone"; other kinds are skipped.
        if (fields[0] == QLatin1String("a"))
            DefaultTextures.append(QLatin1Char('-') + fields[1]);
        else if (fields[0] == QLatin1String("i"))
            DefaultTextures.append(fields[1]);
    }
}

void TConfig::AddEditor(const QString& name, const QString& path, bool active)
{
    Editors.push_back(std::make_unique<TEditor>(TEditor{name, path, active}));
}

void TConfig::SetEditor(int index, const QString& name, bool active, const QString& path)
{
    // at() throws std::out_of_range for a bad index, while RemoveEditor ignores one.
    TEditor* editor = Editors.at(index).get();
    editor->Name = name;
    editor->Active = active;
    editor->Path = path;
}

void TConfig::SetEditorActive(int index, bool active)
{
    Editors.at(index)->Active = active;
}

void TConfig::RemoveEditor(int index)
{
    // An index out of range is ignored.
    if (index < 0 || index >= EditorCount())
        return;
    Editors.erase(Editors.begin() + index);
}

void TConfig::ClearEditors()
{
    // Each pop_back destroys its unique_ptr and so frees that TEditor.
    while (!Editors.empty())
        Editors.pop_back();
}

void TConfig::SetMinecraftDir(const QString& path)
{
    MinecraftDir = path;
    // Derives TexturePacksDir from the new folder the same way start() does.
    TexturePacksDir = IncludeBackslash(path) + QStringLiteral("texturepacks/");
}

void TConfig::SetOglPreviewVisible(bool visible)
{
    OglPreviewVisible = visible;
    // Saves at once, so this setter raises whatever Error SaveSettings raises.
    SaveSettings();
}

TConfig& Config()
{
    // Any use before CreateConfig, or after DestroyConfig, raises here.
    if (!Instance())
        throw Error(QStringLiteral("The configuration store has not been created."));
    return *Instance();
}

bool HasConfig()
{
    return Instance() != nullptr;
}

TConfig& CreateConfig(const TConfig::Environment& env)
{
    // The old store is destroyed before the new one is built, so its destructor runs before the
    // new store's start-up reads the files.
    Instance().reset();
    Instance() = std::make_unique<TConfig>(env);
    return *Instance();
}

void DestroyConfig()
{
    // Config() raises again until the next CreateConfig.
    Instance().reset();
}

} // namespace tgx
