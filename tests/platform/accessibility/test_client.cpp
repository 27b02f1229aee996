#include "test_client.h"

#include <signal.h>

#include <cstdlib>
#include <cstring>

namespace korvanta {

namespace {

std::vector<std::uint32_t> cardinals(xcb_connection_t* c, xcb_window_t window, const char* name)
{
    auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    if (!atom)
        return {};
    auto* reply = xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom->atom, XCB_ATOM_ANY, 0, 1024),
                                         nullptr);
    std::free(atom);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

} // namespace

TestClient::TestClient() = default;

std::unique_ptr<TestClient> TestClient::start(const QStringList& arguments)
{
    std::unique_ptr<TestClient> client(new TestClient);
    client->m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(client->m_connection))
        return nullptr;
    client->m_process.setProgram(QStringLiteral(KORVANTA_TEST_CLIENT));
    client->m_process.setArguments(arguments);
    client->m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client->m_process.start();
    if (!client->m_process.waitForStarted(3000))
        return nullptr;
    while (!client->m_process.canReadLine()) {
        if (!client->m_process.waitForReadyRead(5000))
            return nullptr;
    }
    const QStringList words = QString::fromLatin1(client->m_process.readLine()).simplified().split(' ');
    if (words.value(0) != QLatin1String("ready"))
        return nullptr;
    for (int i = 1; i < words.size(); ++i)
        client->m_windows.push_back(words[i].toUInt());
    return client;
}

TestClient::~TestClient()
{
    if (m_frozen)
        thaw();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    if (m_connection)
        xcb_disconnect(m_connection);
}

void TestClient::freeze()
{
    ::kill(m_process.processId(), SIGSTOP);
    m_frozen = true;
}

void TestClient::thaw()
{
    ::kill(m_process.processId(), SIGCONT);
    m_frozen = false;
}

std::optional<WindowRect> TestClient::frame(xcb_window_t window)
{
    xcb_connection_t* c = m_connection;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    auto* position = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
    std::optional<WindowRect> result;
    if (geometry && position) {
        auto extents = cardinals(c, window, "_NET_FRAME_EXTENTS");
        extents.resize(4, 0);
        result = WindowRect{position->dst_x - int(extents[0]), position->dst_y - int(extents[2]),
                            geometry->width + int(extents[0] + extents[1]),
                            geometry->height + int(extents[2] + extents[3])};
    }
    std::free(geometry);
    std::free(position);
    return result;
}

std::optional<WindowRect> TestClient::waitForFrame(xcb_window_t window, const WindowRect& expected,
                                                   std::chrono::milliseconds timeout)
{
    std::optional<WindowRect> last;
    eventually([&] {
        last = frame(window);
        return last == expected;
    }, timeout);
    return last;
}

std::optional<WindowRect> TestClient::workArea()
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const auto desktop = cardinals(m_connection, root, "_NET_CURRENT_DESKTOP");
    const auto areas = cardinals(m_connection, root, "_NET_WORKAREA");
    const std::size_t index = desktop.empty() ? 0 : desktop.front();
    if (areas.size() < 4 * (index + 1))
        return std::nullopt;
    return WindowRect{int(areas[4 * index]), int(areas[4 * index + 1]), int(areas[4 * index + 2]),
                      int(areas[4 * index + 3])};
}

} // namespace korvanta
