#include "platform/application/qt_application_object.h"

#include "platform/x11/shared_x_connection.h"

#include "desktop_test.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTest>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace korvanta {
namespace {

class QtApplicationObjectTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        m_x = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(m_x));
    }

    void TearDown() override
    {
        if (m_x)
            xcb_disconnect(m_x);
    }

    xcb_atom_t atom(const char* name)
    {
        auto* reply = xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }

    // Whether the window manager keeps the window out of the taskbar and the
    // window switcher.
    bool skipsTaskbar(const QWidget& window)
    {
        auto* reply = xcb_get_property_reply(
            m_x, xcb_get_property(m_x, 0, xcb_window_t(window.winId()), atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
            nullptr);
        if (!reply)
            return false;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const std::vector<xcb_atom_t> states(atoms, atoms + xcb_get_property_value_length(reply) / 4);
        std::free(reply);
        auto has = [&](xcb_atom_t wanted) { return std::find(states.begin(), states.end(), wanted) != states.end(); };
        return has(atom("_NET_WM_STATE_SKIP_TASKBAR")) && has(atom("_NET_WM_STATE_SKIP_PAGER"));
    }

    xcb_connection_t* m_x = nullptr;
    SharedXConnection connection;
    QtApplicationObject application{connection};
};

TEST_F(QtApplicationObjectTest, ActivationMakesTheWindowTheActiveOne)
{
    QMainWindow other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QMainWindow window;
    application.setActivationPolicy(ActivationPolicy::regular);
    application.activate(window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return application.isActive(window); }, 3000));
    EXPECT_FALSE(application.isActive(other));
}

TEST_F(QtApplicationObjectTest, AWindowStaysTheActiveOneWhileItsSheetTakesItsKeys)
{
    QMainWindow window;
    application.setActivationPolicy(ActivationPolicy::regular);
    application.activate(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return application.isActive(window); }, 3000));
    QDialog sheet(&window);
    sheet.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &sheet; }, 3000));
    EXPECT_TRUE(application.isActive(window));
}

TEST_F(QtApplicationObjectTest, AnAccessoryApplicationsWindowStaysOutOfTheTaskbar)
{
    QMainWindow window;
    application.setActivationPolicy(ActivationPolicy::regular);
    application.activate(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(skipsTaskbar(window));

    application.setActivationPolicy(ActivationPolicy::accessory);
    EXPECT_TRUE(QTest::qWaitFor([&] { return skipsTaskbar(window); }, 3000));
    application.setActivationPolicy(ActivationPolicy::regular);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !skipsTaskbar(window); }, 3000));
    EXPECT_EQ(application.activationPolicy(), ActivationPolicy::regular);
}

} // namespace
} // namespace korvanta
