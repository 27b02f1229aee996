#include "platform/x11/shared_x_connection.h"

namespace korvanta {

SharedXConnection::SharedXConnection() = default;
SharedXConnection::~SharedXConnection() = default;

XConnection* SharedXConnection::get()
{
    if (m_connection && !m_connection->isBroken())
        return m_connection.get();
    m_connection = XConnection::open();
    if (!m_connection)
        return nullptr;
    ++m_generation;
    return m_connection.get();
}

} // namespace korvanta
