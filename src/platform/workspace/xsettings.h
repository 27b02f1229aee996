#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

namespace korvanta {

class XConnection;

// The XSETTINGS a desktop's settings daemon publishes to X clients (the
// _XSETTINGS_SETTINGS property of the _XSETTINGS_S<screen> selection owner).
namespace XSettings {

// The integer setting of that name in a property's bytes; absent when the
// data are malformed or hold no integer of that name.
std::optional<std::int32_t> integer(const QByteArray& data, const QString& name);

// Reads the current settings of the connection's screen; absent when no
// settings daemon runs or it does not answer by the deadline.
std::optional<QByteArray> read(XConnection& connection, std::chrono::steady_clock::time_point deadline);

} // namespace XSettings
} // namespace korvanta
