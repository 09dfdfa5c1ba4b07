/*
 * Walks the bytes of an XSETTINGS property setting by setting, in the byte order its first byte
 * names, until the wanted name turns up. The double-click lookup puts a range check on top of that
 * walk. Damage met before the wanted setting ends the search without a value; what follows a found
 * integer is not looked at.
 */
#include "xsettings.h"

#include <QByteArrayView>
#include <QtEndian>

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
    // Rounds up to a multiple of 4: 19 gives 20, 20 stays 20.
    auto padded = [](qsizetype n) { return (n + 3) & ~qsizetype(3); };
    const quint32 count = card32(8);
    qsizetype at = 12;
    // The data's end stops the loop too, so an inflated count cannot carry it past the bytes.
    for (quint32 i = 0; i < count && at + 4 <= end; ++i) {
        const uchar type = bytes[at];
        const qsizetype nameLength = card16(at + 2);
        // A 19-byte name in the first setting puts the value at 12 + 4 + 20 + 4 = 40.
        const qsizetype value = at + 4 + padded(nameLength) + 4;  // past the last-change serial
        // Has to precede the name comparison, which reads nameLength bytes.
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
            case 1: {  // string
                if (value + 4 > end)
                    return std::nullopt;
                // Compared before it is added: on 32 bits the sum could wrap.
                const quint32 length = card32(value);
                if (length > quint64(end - (value + 4)))
                    return std::nullopt;
                at = value + 4 + padded(qsizetype(length));
                break;
            }
            case 2:  // colour
                at = value + 8;
                break;
            default:
                return std::nullopt;
        }
        // The name matched, but its value is no integer.
        if (named)
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> xsettingsDoubleClickInterval(const QByteArray& data) {
    const std::optional<int> interval =
        xsettingsInteger(data, QByteArrayLiteral("Net/DoubleClickTime"));
    // The desktops' sliders (GNOME's, Plasma's, Xfce's) stay within these; Qt and GTK use 400.
    if (interval && *interval >= kShortestDoubleClickMs && *interval <= kLongestDoubleClickMs)
        return interval;
    return std::nullopt;
}

}  // namespace veltary
