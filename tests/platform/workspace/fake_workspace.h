#pragma once

#include "platform/workspace/workspace.h"

#include <vector>

namespace korvanta {

// Records what would have been opened and started; every result is set by
// the test.
class FakeWorkspace final : public Workspace {
public:
    struct Launch {
        QString path;
        QStringList arguments;
        friend bool operator==(const Launch&, const Launch&) = default;
    };

    std::optional<ProcessId> frontmostApplication() override
    {
        ++frontmostReads;
        return frontmost;
    }
    bool open(const QUrl& url) override
    {
        opened.push_back(url);
        return opens;
    }
    bool openApplication(const QString& path, const QStringList& arguments) override
    {
        launched.push_back({path, arguments});
        return launches;
    }
    bool reduceMotion() override { return motionReduced; }
    bool reduceTransparency() override { return transparencyReduced; }

    std::optional<ProcessId> frontmost;
    bool opens = true;
    bool launches = true;
    bool motionReduced = false;
    bool transparencyReduced = false;

    int frontmostReads = 0;
    std::vector<QUrl> opened;
    std::vector<Launch> launched;
};

} // namespace korvanta
