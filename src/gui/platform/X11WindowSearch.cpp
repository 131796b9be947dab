/*
 * Tells whether a top-level X11 window with a given title is on the display, going by the titles
 * alone. `IsAppRunning` opens its own display connection, lists the top-level windows with
 * `TopLevelWindows` and reads each title with `WindowTitle` until one matches. While it looks, X
 * errors go to `IgnoreXErrors`, and the previous handler comes back only after the connection is
 * synced.
 */
#include "platform/DesktopTools.h"

#include <QString>
#include <QVector>

// X11 last: its macros (None, Bool, Status...) must not reach Qt headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tgx {

namespace {

// The top-level client windows: the window manager's client list, else the root's children.
QVector<Window> TopLevelWindows(Display* display)
{
    QVector<Window> windows;
    const Window root = DefaultRootWindow(display);
    // With only_if_exists set to True, a missing atom gives None (0), so a window manager without
    // EWMH support skips straight to the root's children.
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", True);
    if (clientList != 0) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        // The length is counted in 32-bit units, so up to 65536 window ids are read; any further
        // ones stay in `remaining` and are not looked at.
        if (XGetWindowProperty(display, root, clientList, 0, 1 << 16, False, XA_WINDOW, &type, &format, &count,
                               &remaining, &data) == Success &&
            data) {
            // For format 32, Xlib hands back the items as C longs, whatever the size of long, so
            // they are read as unsigned long and not as 32-bit integers.
            if (type == XA_WINDOW && format == 32) {
                const auto* ids = reinterpret_cast<const unsigned long*>(data);
                for (unsigned long i = 0; i < count; ++i)
                    windows.append(Window(ids[i]));
            }
            XFree(data);
        }
    }
    // An empty or unreadable client list also falls back to the root's direct children.
    if (windows.isEmpty()) {
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) && children) {
            for (unsigned int i = 0; i < count; ++i)
                windows.append(children[i]);
            XFree(children);
        }
    }
    return windows;
}

QString WindowTitle(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", True);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", True);
    if (netName != 0 && utf8 != 0) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        // Up to 4096 32-bit units (16 KiB) of the UTF-8 name are read.
        if (XGetWindowProperty(display, window, netName, 0, 4096, False, utf8, &type, &format, &count,
                               &remaining, &data) == Success &&
            data) {
            const QString title = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
            XFree(data);
            // A property of another type or format still came back and is freed, but only a UTF-8
            // string of 8-bit items counts; otherwise the legacy WM_NAME is tried.
            if (type == utf8 && format == 8)
                return title;
        }
    }
    char* name = nullptr;
    QString title;
    if (XFetchName(display, window, &name) && name) {
        title = QString::fromLocal8Bit(name);
        XFree(name);
    }
    return title;
}

// Returning 0 drops the error, so a window that vanishes mid-search does not stop the program.
int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

bool IsAppRunning(const QString& windowTitle)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // Windows can vanish while they are looked at; such errors are not ours to report.
    auto* previous = XSetErrorHandler(IgnoreXErrors);
    bool found = false;
    for (Window window : TopLevelWindows(display)) {
        // Titles must match in full, with case ignored.
        if (WindowTitle(display, window).compare(windowTitle, Qt::CaseInsensitive) == 0) {
            found = true;
            break;
        }
    }
    // Syncing first makes any errors still pending reach the ignoring handler before the previous
    // one is restored.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found;
}

} // namespace tgx
