#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "xsettings.h"

// Any bytes as an XSETTINGS property: the reader must stay inside them and never trap.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const char* name : {"Net/DoubleClickTime", "Xft/DPI", "Net/ThemeName", ""})
        veltary::xsettingsInteger(bytes, QByteArray(name));
    veltary::xsettingsDoubleClickInterval(bytes);
    return 0;
}
