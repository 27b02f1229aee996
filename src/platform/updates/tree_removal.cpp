#include "platform/updates/tree_removal.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace korvanta {

namespace {

// The names in the folder, read at once so that no folder stays open while
// the ones below it are removed: a deep tree must not hold a descriptor
// for each of its levels.
std::vector<std::string> namesIn(int folder)
{
    std::vector<std::string> names;
    const int listing = ::dup(folder);
    if (listing < 0)
        return names;
    DIR* stream = ::fdopendir(listing);
    if (!stream) {
        ::close(listing);
        return names;
    }
    while (const dirent* entry = ::readdir(stream)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(stream);
    return names;
}

bool removeEntry(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(status.st_mode))
        return ::unlink(path.c_str()) == 0 || errno == ENOENT;

    // Opened without following a link, so the mode changed is the folder's own.
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return false;
    struct stat opened {};
    const bool same = ::fstat(folder, &opened) == 0 && opened.st_dev == status.st_dev && opened.st_ino == status.st_ino;
    if (same && (opened.st_mode & S_IRWXU) != S_IRWXU)
        ::fchmod(folder, (opened.st_mode & 07777) | S_IRWXU);
    const std::vector<std::string> names = same ? namesIn(folder) : std::vector<std::string>{};
    ::close(folder);
    if (!same)
        return false;

    bool removed = true;
    for (const std::string& name : names)
        removed = removeEntry(path + '/' + name) && removed;
    return removed && (::rmdir(path.c_str()) == 0 || errno == ENOENT);
}

} // namespace

bool removeTree(const QString& path)
{
    if (path.isEmpty())
        return true;
    const QByteArray encoded = QFile::encodeName(path);
    return removeEntry(std::string(encoded.constData(), static_cast<size_t>(encoded.size())));
}

} // namespace korvanta
