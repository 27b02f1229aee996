#include "ui/open_panels.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace korvanta::OpenPanel {

namespace {

// A chooser that takes a folder as readily as a file: its Open button
// chooses the selected folder instead of going into it (a double click
// still goes in).
class FileOrFolderDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    std::optional<QString> chosen;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && QFileInfo::exists(files.first())) {
            chosen = files.first();
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }
};

// Folders to walk through, desktop entries and executable files.
class ApplicationFilter final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.suffix() == QLatin1String("desktop") || info.isExecutable();
    }
};

} // namespace

std::optional<QString> chooseFileOrFolder(QWidget* parent)
{
    FileOrFolderDialog dialog(parent, QString(), QDir::homePath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (dialog.chosen)
        return dialog.chosen;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    return files.first();
}

std::optional<QString> chooseApplication(QWidget* parent)
{
    QFileDialog dialog(parent, QString(), QString::fromLatin1(applicationsFolder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(QStringLiteral("Applications (*)"));
    dialog.setProxyModel(new ApplicationFilter(&dialog));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    return files.first();
}

} // namespace korvanta::OpenPanel
