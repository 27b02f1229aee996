#pragma once

#include "engine/trackpad_contact_providing.h"
#include "platform/multitouch/touchpad_probe.h"

#include <QString>

#include <memory>
#include <mutex>

namespace korvanta {

// Frames of the built-in touchpad, read through the multitouch library that
// the program opens by path at start() and closes at stop(). The library
// calls back on a thread of its own with raw touch records; a process-wide
// callback target links the callback weakly to the provider that is
// listening, since the callback carries no context of its own.
//
// Created through create(), because the callback target holds it weakly.
class MultitouchSupportContactProvider final
    : public TrackpadContactProviding
    , public std::enable_shared_from_this<MultitouchSupportContactProvider> {
public:
    // The library installed beside the program.
    static QString defaultLibraryPath();

    // `probe` tells why the library found no touchpad; tests pass their own.
    using Probe = std::function<TouchpadAccess()>;
    static std::shared_ptr<MultitouchSupportContactProvider> create(QString libraryPath = defaultLibraryPath(),
                                                                    Probe probe = {});
    ~MultitouchSupportContactProvider() override;

    MultitouchSupportContactProvider(const MultitouchSupportContactProvider&) = delete;
    MultitouchSupportContactProvider& operator=(const MultitouchSupportContactProvider&) = delete;

    void setFrameHandler(FrameHandler handler) override;
    FrameHandler frameHandler() const override;
    TrackpadContactProviderStatus status() const override { return m_status; }
    void start() override;
    void stop() override;

    // The library's thread: turns the records in touching states into one frame.
    void receive(const void* touches, std::size_t count, double timestamp);

private:
    MultitouchSupportContactProvider(QString libraryPath, Probe probe);
    void closeLibrary();

    using StopFunction = std::int32_t (*)(void*);

    QString m_libraryPath;
    Probe m_probe;
    mutable std::mutex m_handlerLock;
    // Shared so that the frame path copies a pointer, never the callable.
    std::shared_ptr<const FrameHandler> m_storedFrameHandler;
    void* m_library = nullptr;
    void* m_device = nullptr;
    StopFunction m_stopFunction = nullptr;
    TrackpadContactProviderStatus m_status;
};

} // namespace korvanta
