#include "platform/workspace/xdg_workspace.h"
#include "platform/workspace/xsettings.h"
#include "platform/x11/shared_x_connection.h"

#include "desktop_test.h"
#include "fake_accessibility.h"

#include <QtEndian>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace korvanta {
namespace {

// XSETTINGS data as a settings daemon writes it: a string setting, then
// the integers given.
QByteArray settingsData(bool bigEndian, std::vector<std::pair<QByteArray, std::int32_t>> integers)
{
    QByteArray data;
    auto card16 = [&](std::uint16_t v) {
        char bytes[2];
        bigEndian ? qToBigEndian(v, bytes) : qToLittleEndian(v, bytes);
        data.append(bytes, 2);
    };
    auto card32 = [&](std::uint32_t v) {
        char bytes[4];
        bigEndian ? qToBigEndian(v, bytes) : qToLittleEndian(v, bytes);
        data.append(bytes, 4);
    };
    auto name = [&](std::uint8_t type, const QByteArray& n) {
        data.append(char(type));
        data.append('\0');
        card16(n.size());
        data.append(n);
        data.append(QByteArray((4 - n.size() % 4) % 4, '\0'));
        card32(7); // last-change serial
    };
    data.append(bigEndian ? 'B' : 'l');
    data.append(QByteArray(3, '\0'));
    card32(1); // serial
    card32(std::uint32_t(integers.size() + 1));
    name(1, "Net/ThemeName");
    card32(5);
    data.append("Adw\xc3\xa9\0\0\0", 8);
    for (const auto& [n, value] : integers) {
        name(0, n);
        card32(std::uint32_t(value));
    }
    return data;
}

TEST(XSettings, FindsAnIntegerSettingInEitherByteOrder)
{
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const auto data = settingsData(bigEndian, {{"Gtk/CursorBlink", 1}, {"Gtk/EnableAnimations", 0}});
        EXPECT_EQ(XSettings::integer(data, "Gtk/EnableAnimations"), 0);
        EXPECT_EQ(XSettings::integer(data, "Gtk/CursorBlink"), 1);
        EXPECT_EQ(XSettings::integer(data, "Net/ThemeName"), std::nullopt) << "a string is no integer";
        EXPECT_EQ(XSettings::integer(data, "Gtk/Missing"), std::nullopt);
        EXPECT_EQ(XSettings::integer(data.left(data.size() - 2), "Gtk/EnableAnimations"), std::nullopt)
            << "cut short";
    }
}

// Plays the settings daemon: owns the selection and publishes the data.
class ReduceMotionTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        c = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(c));
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        owner = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
    }

    void TearDown() override
    {
        if (c) {
            xcb_destroy_window(c, owner);
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
            xcb_disconnect(c);
        }
    }

    xcb_atom_t atom(const char* name)
    {
        auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t result = reply->atom;
        std::free(reply);
        return result;
    }

    void publish(const QByteArray& data)
    {
        const xcb_atom_t settings = atom("_XSETTINGS_SETTINGS");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, owner, settings, settings, 8, data.size(), data.constData());
        xcb_set_selection_owner(c, owner, atom("_XSETTINGS_S0"), XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }

    xcb_connection_t* c = nullptr;
    xcb_window_t owner = XCB_NONE;
    FakeAccessibility accessibility;
    SharedXConnection connection;
    XdgWorkspace workspace{accessibility, connection};
};

TEST_F(ReduceMotionTest, FollowsWhatTheSettingsDaemonPublishesAtEachCall)
{
    EXPECT_FALSE(workspace.reduceMotion()) << "no settings daemon";
    publish(settingsData(false, {{"Gtk/EnableAnimations", 0}}));
    EXPECT_TRUE(workspace.reduceMotion());
    publish(settingsData(false, {{"Gtk/EnableAnimations", 1}}));
    EXPECT_FALSE(workspace.reduceMotion());
    publish(settingsData(false, {}));
    EXPECT_FALSE(workspace.reduceMotion()) << "a daemon that publishes no such setting";
}

} // namespace
} // namespace korvanta
