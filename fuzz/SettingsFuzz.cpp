// The settings files: the INI file TGX.cfg, the editor list editor.lst and the default texture
// list deftexturelist.dat. The same bytes stand in all three; the store reads them at start-up and
// writes its settings back without a fault.
#include "FuzzSupport.h"
#include "app/Config.h"
#include "app/Messages.h"

namespace {

// Start-up reports (no game folder, for one) are expected and not shown.
class SilentMessages : public tgx::Messages
{
public:
    void error(const QString&) override {}
    void information(const QString&) override {}
    tgx::MessageAnswer warning(const QString&, tgx::MessageButtons) override
    {
        return tgx::MessageAnswer::No;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tgx;
    static SilentMessages silent;
    setMessages(&silent);
    const QString root = fuzz::ScratchFolder();
    TConfig::Environment env;
    env.appDataFolder = root + QStringLiteral("appdata");
    env.documentsFolder = root + QStringLiteral("docs");
    env.programDir = root + QStringLiteral("program/");
    env.homeFolder = root + QStringLiteral("home");
    const QByteArray bytes = fuzz::Bytes(data, size);
    QDir().mkpath(env.appDataFolder + QStringLiteral("/TGX"));
    QDir().mkpath(env.programDir);
    fuzz::WriteScratchFile(env.appDataFolder + QStringLiteral("/TGX/TGX.cfg"), bytes);
    fuzz::WriteScratchFile(env.appDataFolder + QStringLiteral("/TGX/editor.lst"), bytes);
    fuzz::WriteScratchFile(env.programDir + QStringLiteral("deftexturelist.dat"), bytes);
    {
        TConfig config(env);
        config.SaveSettings();
    }
    TConfig reread(env);
    return 0;
}
