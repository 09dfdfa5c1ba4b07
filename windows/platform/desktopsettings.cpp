/*
 * Talks to the X server over Qt's own connection, for two unrelated jobs: reading the desktop's
 * double-click time and copying two identifying properties from a window to its client leader.
 * Both need the application object to exist and do nothing when Qt is not running on X. Requests
 * are sent first and their replies collected afterwards through one helper, which owns the reply
 * and turns a failure into null. The settings bytes are fetched here but parsed elsewhere.
 */
#include "desktopsettings.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <memory>

#include "xsettings.h"

namespace veltary {

namespace {

// A reply to one request, freed with it; an error is freed here, not left to Qt's event queue.
template <typename Reply, typename Cookie>
std::unique_ptr<Reply, decltype(&std::free)> replyTo(Reply* (*get)(xcb_connection_t*, Cookie,
                                                                   xcb_generic_error_t**),
                                                     xcb_connection_t* connection, Cookie cookie) {
    xcb_generic_error_t* error = nullptr;
    Reply* reply = get(connection, cookie, &error);
    // On failure the reply is null and the error is set; on success the error stays null, which
    // free accepts. Callers therefore need only test the returned pointer.
    std::free(error);
    return {reply, &std::free};
}

// The XSETTINGS property of the screen's settings manager (the desktop's settings daemon),
// empty when none runs.
QByteArray xsettings(xcb_connection_t* connection) {
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (!xcb_parse_display(nullptr, &host, &display, &screen))
        return {};
    std::free(host);
    // The selection is per screen: a DISPLAY of ":0.1" gives screen 1 and so "_XSETTINGS_S1".
    const QByteArray selectionName = "_XSETTINGS_S" + QByteArray::number(screen);
    const QByteArray propertyName = QByteArrayLiteral("_XSETTINGS_SETTINGS");
    // Both atoms asked at once; either is missing where no settings manager ever ran.
    const auto selectionCookie =
        xcb_intern_atom(connection, true, selectionName.size(), selectionName.constData());
    const auto propertyCookie =
        xcb_intern_atom(connection, true, propertyName.size(), propertyName.constData());
    const auto selection = replyTo(xcb_intern_atom_reply, connection, selectionCookie);
    const auto property = replyTo(xcb_intern_atom_reply, connection, propertyCookie);
    // A name the server does not know still gets a reply, but with atom 0, so both the reply and
    // its atom are tested.
    if (!selection || !property || !selection->atom || !property->atom)
        return {};
    const auto owner = replyTo(xcb_get_selection_owner_reply, connection,
                               xcb_get_selection_owner(connection, selection->atom));
    if (!owner || owner->owner == XCB_NONE)
        return {};
    const auto value = replyTo(xcb_get_property_reply, connection,
                               xcb_get_property(connection, false, owner->owner, property->atom,
                                                property->atom, 0, 64 * 1024));
    // A property that does not exist is answered with format 0, so this also covers an owner that
    // has not set one.
    if (!value || value->format != 8)
        return {};
    // Copies the bytes, since the reply holding them is freed on return.
    return QByteArray(static_cast<const char*>(xcb_get_property_value(value.get())),
                      xcb_get_property_value_length(value.get()));
}

}  // namespace

void leadWithWindowsProcess(const QWindow& window) {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // Without a platform window, winId() below would create one as a side effect.
    if (!x11 || !window.handle())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto own = static_cast<xcb_window_t>(window.winId());
    // Qt has set both on the window already; each step's requests go out together, so the
    // start waits for two answers, not five.
    const QByteArray leaderName = QByteArrayLiteral("WM_CLIENT_LEADER");
    const QByteArray pidName = QByteArrayLiteral("_NET_WM_PID");
    const auto leaderAtomCookie =
        xcb_intern_atom(connection, true, leaderName.size(), leaderName.constData());
    const auto pidAtomCookie =
        xcb_intern_atom(connection, true, pidName.size(), pidName.constData());
    const auto leaderAtom = replyTo(xcb_intern_atom_reply, connection, leaderAtomCookie);
    const auto pidAtom = replyTo(xcb_intern_atom_reply, connection, pidAtomCookie);
    if (!leaderAtom || !pidAtom || !leaderAtom->atom || !pidAtom->atom)
        return;
    // The order here must match copiedCookies, as the loop pairs them by index.
    const xcb_atom_t copied[] = {pidAtom->atom, XCB_ATOM_WM_CLIENT_MACHINE};
    const auto leaderCookie =
        xcb_get_property(connection, false, own, leaderAtom->atom, XCB_ATOM_WINDOW, 0, 1);
    const xcb_get_property_cookie_t copiedCookies[] = {
        xcb_get_property(connection, false, own, copied[0], XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
        xcb_get_property(connection, false, own, copied[1], XCB_GET_PROPERTY_TYPE_ANY, 0, 256)};
    const auto leaderReply = replyTo(xcb_get_property_reply, connection, leaderCookie);
    xcb_window_t leader = XCB_NONE;
    // Lengths are asked for in 4-byte units but reported in bytes, so one window id reads as 4.
    if (leaderReply && leaderReply->format == 32 &&
        xcb_get_property_value_length(leaderReply.get()) == 4)
        leader = *static_cast<const xcb_window_t*>(xcb_get_property_value(leaderReply.get()));
    for (int i = 0; i < 2; ++i) {
        // Collected even when there is no leader to write to, so that no answer is left queued on
        // Qt's connection.
        const auto value = replyTo(xcb_get_property_reply, connection, copiedCookies[i]);
        if (leader == XCB_NONE || leader == own || !value || value->type == XCB_ATOM_NONE)
            continue;
        // The count is in elements, not bytes: a 4-byte value of format 32 is 4 / (32 / 8) = 1.
        // The type test above rules out a missing property, whose format 0 would divide by zero.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, leader, copied[i], value->type,
                            value->format,
                            xcb_get_property_value_length(value.get()) / (value->format / 8),
                            xcb_get_property_value(value.get()));
    }
    // Nothing waits for an answer to the changes, so they could otherwise sit in xcb's output
    // buffer.
    xcb_flush(connection);
}

std::optional<int> desktopDoubleClickInterval() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return std::nullopt;
    return xsettingsDoubleClickInterval(xsettings(x11->connection()));
}

}  // namespace veltary
