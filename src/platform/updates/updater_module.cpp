#include "platform/updates/updater_module.h"

#include <QFile>

#include <dlfcn.h>

namespace korvanta {

std::unique_ptr<Updater> UpdaterModule::makeUpdater(const QString& path, const UpdaterConfiguration& configuration,
                                                    const UpdaterModuleLayers& layers, QString* error)
{
    // Never closed: the updater's objects and the libraries under it live
    // as long as the program.
    void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    const auto entry = module ? reinterpret_cast<Entry>(::dlsym(module, entryName)) : nullptr;
    if (!entry) {
        if (error)
            *error = QString::fromLocal8Bit(::dlerror());
        return nullptr;
    }
    return std::unique_ptr<Updater>(entry(configuration, layers));
}

} // namespace korvanta
