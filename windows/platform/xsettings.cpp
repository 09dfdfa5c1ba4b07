#include "xsettings.h"

#include <xcb/xcb.h>
#include <QByteArrayView>
#include <QGuiApplication>
#include <QtEndian>
#include <cstdlib>
#include <memory>

namespace veltary {

std::optional<int> xsettingsInteger(const QByteArray& data, const QByteArray& name) {
    if (data.size() < 12 || (data[0] != 0 && data[0] != 1))
        return std::nullopt;
    const bool bigEndian = data[0] == 1;
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype end = data.size();
    auto card16 = [&](qsizetype at) {
        return bigEndian ? qFromBigEndian<quint16>(bytes + at)
                         : qFromLittleEndian<quint16>(bytes + at);
    };
    auto card32 = [&](qsizetype at) {
        return bigEndian ? qFromBigEndian<quint32>(bytes + at)
                         : qFromLittleEndian<quint32>(bytes + at);
    };
    auto padded = [](qsizetype n) { return (n + 3) & ~qsizetype(3); };
    const quint32 count = card32(8);
    qsizetype at = 12;
    for (quint32 i = 0; i < count && at + 4 <= end; ++i) {
        const uchar type = bytes[at];
        const qsizetype nameLength = card16(at + 2);
        const qsizetype value = at + 4 + padded(nameLength) + 4;  // past the last-change serial
        if (value > end)
            return std::nullopt;
        const bool named = QByteArrayView(bytes + at + 4, nameLength) == name;
        switch (type) {
            case 0:  // integer
                if (value + 4 > end)
                    return std::nullopt;
                if (named)
                    return qint32(card32(value));
                at = value + 4;
                break;
            case 1:  // string
                if (value + 4 > end)
                    return std::nullopt;
                at = value + 4 + padded(card32(value));
                break;
            case 2:  // colour
                at = value + 8;
                break;
            default:
                return std::nullopt;
        }
        if (named)
            return std::nullopt;
    }
    return std::nullopt;
}

namespace {

// A reply to one request, freed with it; an error is freed here, not left to Qt's event queue.
template <typename Reply, typename Cookie>
std::unique_ptr<Reply, decltype(&std::free)> replyTo(Reply* (*get)(xcb_connection_t*, Cookie,
                                                                   xcb_generic_error_t**),
                                                     xcb_connection_t* connection, Cookie cookie) {
    xcb_generic_error_t* error = nullptr;
    Reply* reply = get(connection, cookie, &error);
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
    const QByteArray selectionName = "_XSETTINGS_S" + QByteArray::number(screen);
    const QByteArray propertyName = QByteArrayLiteral("_XSETTINGS_SETTINGS");
    // Both atoms asked at once; either is missing where no settings manager ever ran.
    const auto selectionCookie =
        xcb_intern_atom(connection, true, selectionName.size(), selectionName.constData());
    const auto propertyCookie =
        xcb_intern_atom(connection, true, propertyName.size(), propertyName.constData());
    const auto selection = replyTo(xcb_intern_atom_reply, connection, selectionCookie);
    const auto property = replyTo(xcb_intern_atom_reply, connection, propertyCookie);
    if (!selection || !property || !selection->atom || !property->atom)
        return {};
    const auto owner = replyTo(xcb_get_selection_owner_reply, connection,
                               xcb_get_selection_owner(connection, selection->atom));
    if (!owner || owner->owner == XCB_NONE)
        return {};
    const auto value = replyTo(xcb_get_property_reply, connection,
                               xcb_get_property(connection, false, owner->owner, property->atom,
                                                property->atom, 0, 64 * 1024));
    if (!value || value->format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(value.get())),
                      xcb_get_property_value_length(value.get()));
}

}  // namespace

std::optional<int> desktopIntegerSetting(const QByteArray& name) {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return std::nullopt;
    return xsettingsInteger(xsettings(x11->connection()), name);
}

}  // namespace veltary
