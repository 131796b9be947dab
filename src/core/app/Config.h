#pragma once

#include "app/Utils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tgx {

class PackWindowHandle;
class PackWindowHost;

// One external image editor of the editor list.
struct TEditor {
    QString Name;
    QString Path;
    bool Active = false;
};

// The program's folders, settings, editor list, default texture list and the registry of open
// pack windows. There is one instance, Config(), created at start-up before any window.
// Folder texts end in "/".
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

    // The start-up sequence: folders, lists, settings, editor list, the game-folder check.
    TConfig();
    explicit TConfig(const Environment& env);
    ~TConfig();
    TConfig(const TConfig&) = delete;
    TConfig& operator=(const TConfig&) = delete;

    // Pack windows: opening, the registry and the window menus.
    void SetPackWindowHost(PackWindowHost* host) { m_host = host; }
    void OpenTexturePack(const QString& path);
    void PackWindowClosed(PackWindowHandle* window);
    void RefreshWindowLists();
    int OpenPackCount() const { return OpenPacks.size(); }
    PackWindowHandle* GetOpenPack(int index) const { return OpenPacks.at(index); }
    void ClearOpenPacks() { OpenPacks.clear(); }

    // Removes a folder tree; a failure is reported in a message box and the caller goes on.
    void DeleteDirectory(const QString& folder);

    void LoadSettings();
    void SaveSettings();
    void LoadEditorList();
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

    QList<PackWindowHandle*> OpenPacks;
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
    QString UpdatesDir;
    bool IntEdt = false;
    QString DocumentsDir;
    bool OglPreviewVisible = true;
    Color BkColOpenGL = 0x000000;
    bool OglRotation = false;

private:
    void start(const Environment& env);

    PackWindowHost* m_host = nullptr;
    QString m_programDir;
    QString m_appDataFolder;
};

// The one configuration store of the program. CreateConfig() makes it at start-up (tests may
// make their own with an Environment and install it); DestroyConfig() ends it.
TConfig& Config();
bool HasConfig();
TConfig& CreateConfig(const TConfig::Environment& env = {});
void DestroyConfig();

} // namespace tgx
