#pragma once

#include <QString>

namespace tgx {

// Opens pack windows for the configuration store. The GUI's window manager, which owns every pack
// window, is the one host; tests install doubles.
class PackWindowHost
{
public:
    virtual ~PackWindowHost() = default;
    // Opens the pack in a new window. Raises Error with the message for the user when the archive
    // is open already or cannot be opened.
    virtual void OpenTexturePack(const QString& path) = 0;
};

} // namespace tgx
