#pragma once

#include "app/InterfaceLanguage.h"
#include "app/Utils.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tgx {

class PackWindowHost;

// One external image editor of the editor list.
struct TEditor {
    QString Name;
    QString Path;
    bool Active = false;
};

// The program's folders, settings, editor list and default texture list, and the entry through
// which a pack is opened in a window. There is one instance, Config(), created at start-up before
// any window. Folder texts end in "/". Its operations raise Error with the text the user is to see;
// the caller tells it.
class TConfig {
public:
    // Where the store finds the desktop's folders. Empty fields take the platform's own
    // (application data, documents, the program's folder); tests point them at temporary folders.
    struct Environment {
        QString appDataFolder;   // without a trailing "/"
        QString documentsFolder; // without a trailing "/"
        QString programDir;      // with a trailing "/"
        QString homeFolder;      // without a trailing "/"; the game keeps its data below it
    };

    // The start-up sequence: folders, lists, settings, editor list, the game-folder check. What
    // it could not do is kept in StartErrors for the application to tell.
    TConfig();
    explicit TConfig(const Environment& env);
    ~TConfig();
    TConfig(const TConfig&) = delete;
    TConfig& operator=(const TConfig&) = delete;

    // Opens a pack in a new window through the host (the GUI's window manager, which keeps the
    // open pack windows); raises Error when there is no host or the host refuses.
    void SetPackWindowHost(PackWindowHost* host) { m_host = host; }
    void OpenTexturePack(const QString& path);

    // Removes a folder tree; raises Error ("Error trying to delete directory ...") when it cannot.
    void DeleteDirectory(const QString& folder);

    void LoadSettings();
    // Writes TGX.cfg, then the editor list, also when TGX.cfg could not be written; raises one
    // Error ("Error writing to configuration-file: ...") naming what failed.
    void SaveSettings();
    void LoadEditorList();
    // Raises Error ("Error writing to configuration-file: ...") when the file cannot be written.
    void SaveEditorList();
    void LoadDefaultTextures();
    const QStringList& GetDefaultTextures() const { return DefaultTextures; }

    void AddEditor(const QString& name, const QString& path, bool active);
    void SetEditor(int index, const QString& name, bool active, const QString& path);
    void SetEditorActive(int index, bool active);
    TEditor* GetEditor(int index) const { return Editors.at(index).get(); }
    int EditorCount() const { return static_cast<int>(Editors.size()); }
    void RemoveEditor(int index);
    void ClearEditors();

    void SetMinecraftDir(const QString& path);
    void SetOglPreviewVisible(bool visible);

    QString EditorListFile() const { return AppDataDir + QStringLiteral("editor.lst"); }
    QString DefaultTextureFile() const { return m_programDir + QStringLiteral("deftexturelist.dat"); }

    std::vector<std::unique_ptr<TEditor>> Editors;
    QStringList DefaultTextures;
    QString TempDir;
    QString MinecraftDir;
    QString ImageEditor;
    QString ConfigFile;
    int MainPosY = 10;
    int MainPosX = 10;
    QString TexturePacksDir;
    Color BkColImg = 0xFFFFFF;
    Color BkColImgP = 0xFFFFFF;
    bool SelMarkOuter = false;
    bool SelAnimate = false;
    QString AppDataDir;
    bool ShowAllImages = false;
    bool UseBkColImg = false;
    bool UseBkColImgP = false;
    bool CheckForUpdates = true;
    // The update server's address, scheme and host ("http://updates.example.org"); empty: no
    // update check. Set by hand in TGX.cfg and never written by the program.
    QString UpdateServer;
    QString UpdatesDir;
    bool IntEdt = false;
    QString DocumentsDir;
    // The folder of the last file chosen in a file dialog; "" until one was chosen.
    QString LastFileFolder;
    bool OglPreviewVisible = true;
    Color BkColOpenGL = 0x000000;
    bool OglRotation = false;
    // The further views of the 3D preview and the tile preview: animation strips playing, the
    // wall of blocks, the game's biome colours on its grey tiles.
    bool OglAnimations = true;
    bool OglWall = false;
    bool OglBiomeColors = false;
    // The interface language chosen in the options; it takes effect at the next start.
    InterfaceLanguage Language = InterfaceLanguage::Automatic;

    // What the start-up could not do (settings folder, game folder), one message each.
    QStringList StartErrors;

private:
    void start(const Environment& env);

    PackWindowHost* m_host = nullptr;
    QString m_programDir;
};

// The one configuration store of the program. CreateConfig() makes it at start-up (tests may
// make their own with an Environment and install it); DestroyConfig() ends it.
TConfig& Config();
bool HasConfig();
TConfig& CreateConfig(const TConfig::Environment& env = {});
void DestroyConfig();

} // namespace tgx
