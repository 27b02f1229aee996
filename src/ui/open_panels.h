#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace korvanta {

// The modal choosers of the action editor. Each starts in its own folder
// whatever was chosen before, and gives the chosen path, or none when the
// user cancels.
namespace OpenPanel {

// Any one file or folder, starting in the home folder.
std::optional<QString> chooseFileOrFolder(QWidget* parent);

// One application: a desktop entry or an executable, starting where the
// desktop keeps its applications.
std::optional<QString> chooseApplication(QWidget* parent);

inline constexpr const char* applicationsFolder = "/usr/share/applications";

} // namespace OpenPanel

} // namespace korvanta
