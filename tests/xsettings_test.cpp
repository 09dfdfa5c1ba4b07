/*
 * Builds the bytes of an XSETTINGS property by hand and checks what the two lookup functions read
 * from them. Each case starts from a list of settings that `encode` turns into bytes, which some
 * rows then cut short or overwrite to damage them. One table drives the lookup of an integer by
 * name, the other the limits put on the double-click time. In both, `std::nullopt` stands for no
 * usable value, so damaged input has to end in that result.
 */
#include <gtest/gtest.h>

#include <QtEndian>
#include <optional>
#include <string>
#include <vector>

#include "rows.h"
#include "xsettings.h"

namespace veltary::test {
namespace {

// One setting as a settings daemon writes it.
struct Setting {
    // The enumerators are the type codes themselves: `encode` writes them out as a single byte, so
    // their numbers must not change.
    enum Type : char { integer = 0, string = 1, colour = 2 } type;
    std::string name;
    // Written for an integer setting; `text` is written for a string, and a colour uses neither.
    quint32 value = 0;
    std::string text;
};

// The property's bytes, in either byte order, padded as the format asks.
QByteArray encode(bool bigEndian, const std::vector<Setting>& settings) {
    QByteArray out;
    const auto card16 = [&](quint16 v) {
        char b[2];
        bigEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        out.append(b, 2);
    };
    const auto card32 = [&](quint32 v) {
        char b[4];
        bigEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        out.append(b, 4);
    };
    // Pads by the size of the whole buffer, which works because the header is 12 bytes and every
    // setting ends on a multiple of four.
    const auto pad = [&] {
        while (out.size() % 4 != 0)
            out.append('\0');
    };
    out.append(bigEndian ? '\1' : '\0');
    out.append(3, '\0');
    card32(7);  // serial
    card32(static_cast<quint32>(settings.size()));
    for (const Setting& s : settings) {
        out.append(static_cast<char>(s.type));
        out.append('\0');
        // The length counts the name without its padding: 13 for "Net/ThemeName", though it takes
        // up 16 bytes, so a reader has to round up by itself.
        card16(static_cast<quint16>(s.name.size()));
        out.append(s.name.data(), static_cast<qsizetype>(s.name.size()));
        pad();
        card32(1);  // last change
        if (s.type == Setting::integer) {
            card32(s.value);
        } else if (s.type == Setting::string) {
            card32(static_cast<quint32>(s.text.size()));
            out.append(s.text.data(), static_cast<qsizetype>(s.text.size()));
            pad();
        } else {
            // A colour's value is eight bytes, four 16-bit numbers, so the next setting stays
            // aligned without padding.
            card16(1), card16(2), card16(3), card16(4);
        }
    }
    return out;
}

// The order matters: a string and a colour stand before the double-click time, so a reader must
// step over both correctly to reach it. The fixed offset in `withStringLength` also needs the
// theme name to come first.
const std::vector<Setting> kDesktop = {
    {Setting::string, "Net/ThemeName", 0, "Adwaita"},
    {Setting::colour, "Gtk/Colour", 0, {}},
    {Setting::integer, "Net/DoubleClickTime", 1200, {}},
    {Setting::integer, "Net/DndDragThreshold", 8, {}},
};

// The desktop's settings with the theme name's length field replaced.
QByteArray withStringLength(quint32 length) {
    // Little-endian, to match the way the length is overwritten below; the text itself stays seven
    // bytes long.
    QByteArray data = encode(false, kDesktop);
    // Header, then type, pad, name length, "Net/ThemeName" padded to 16, last change.
    qToLittleEndian(length, data.data() + 12 + 4 + 16 + 4);
    return data;
}

struct ReadRow {
    const char* name;
    QByteArray data;
    const char* setting;
    std::optional<int> expected;
};

// The theme's text starts at byte 40, so a length of 0xfffffff0 added to it in 32 bits gives 24,
// an offset back inside the data.
std::vector<ReadRow> readRows() {
    // These are 140 bytes, with the double-click value at 104 to 107. Dropping 34 leaves 106, half
    // of that value; keeping 20 ends four bytes into the first name.
    const QByteArray little = encode(false, kDesktop);
    const QByteArray big = encode(true, kDesktop);
    return {
        {"LittleEndianAfterAStringAndAColour", little, "Net/DoubleClickTime", 1200},
        {"BigEndian", big, "Net/DoubleClickTime", 1200},
        {"LastSetting", little, "Net/DndDragThreshold", 8},
        {"Absent", little, "Net/CursorBlinkTime", std::nullopt},
        {"AStringIsNoInteger", little, "Net/ThemeName", std::nullopt},
        {"AColourIsNoInteger", little, "Gtk/Colour", std::nullopt},
        {"Empty", QByteArray(), "Net/DoubleClickTime", std::nullopt},
        {"UnknownByteOrder", QByteArray(1, '\2') + little.mid(1), "Net/DoubleClickTime",
         std::nullopt},
        {"CutInsideTheValue", little.left(little.size() - 34), "Net/DoubleClickTime", std::nullopt},
        {"CutInsideAName", little.left(20), "Net/DoubleClickTime", std::nullopt},
        {"CountLargerThanTheData", encode(false, {}).left(8) + QByteArray("\xff\xff\xff\x0f", 4),
         "Net/DoubleClickTime", std::nullopt},
        // A string's length past the data, up to where adding it to a 32-bit offset wraps.
        {"StringLengthNear2To31", withStringLength(0x7ffffff0u), "Net/DoubleClickTime",
         std::nullopt},
        {"StringLengthWrapsTo0", withStringLength(0xfffffff0u), "Net/DoubleClickTime",
         std::nullopt},
        {"StringLengthAllOnes", withStringLength(0xffffffffu), "Net/DoubleClickTime", std::nullopt},
        {"StringLengthOnePastTheData", withStringLength(static_cast<quint32>(little.size())),
         "Net/DoubleClickTime", std::nullopt},
    };
}

class XSettingsRead : public ::testing::TestWithParam<ReadRow> {};

TEST_P(XSettingsRead, FindsOnlyAWholeIntegerOfThatName) {
    const ReadRow& row = GetParam();
    EXPECT_EQ(xsettingsInteger(row.data, QByteArray(row.setting)), row.expected);
}

INSTANTIATE_TEST_SUITE_P(XSettings, XSettingsRead, ::testing::ValuesIn(readRows()), rowName);

// The desktops' own double-click sliders all lie within 100 to 2000 ms; anything else is a
// damaged or hostile setting, and Qt's default stays.
struct DoubleClickRow {
    const char* name;
    quint32 value;
    std::optional<int> expected;
};

// Both ends of the range are accepted and their neighbours 99 and 2001 refused. The field is
// unsigned here, so 0xffffffff stands for -1 once read as a signed 32-bit number.
const DoubleClickRow kDoubleClickRows[] = {
    {"Default", 400, 400},
    {"Shortest", 100, 100},
    {"Longest", 2000, 2000},
    {"TooShort", 99, std::nullopt},
    {"Zero", 0, std::nullopt},
    {"Negative", 0xffffffffu, std::nullopt},
    {"TooLong", 2001, std::nullopt},
    {"IntMax", 0x7fffffffu, std::nullopt},
    {"IntMin", 0x80000000u, std::nullopt},
};

class XSettingsDoubleClick : public ::testing::TestWithParam<DoubleClickRow> {};

TEST_P(XSettingsDoubleClick, TakenOnlyWithinTheDesktopsRange) {
    const DoubleClickRow& row = GetParam();
    const QByteArray data =
        encode(false, {{Setting::integer, "Net/DoubleClickTime", row.value, {}}});
    EXPECT_EQ(xsettingsDoubleClickInterval(data), row.expected);
}

INSTANTIATE_TEST_SUITE_P(XSettings, XSettingsDoubleClick, ::testing::ValuesIn(kDoubleClickRows),
                         rowName);

}  // namespace
}  // namespace veltary::test
