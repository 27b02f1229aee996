#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace korvanta {

// What starting an application's .desktop file runs.
struct DesktopEntryCommand {
    QString program;
    QStringList arguments;
    QString workingDirectory; // empty: the caller's
};

// Reads the [Desktop Entry] group of an application's .desktop file and
// turns its Exec line into a command, per the Desktop Entry Specification:
// the line is split into arguments by its quoting, the file and URL field
// codes are dropped and `extraArguments` appended, each one argument as it
// is. Absent for a file that cannot be read, is not an application, or has
// no usable Exec line.
std::optional<DesktopEntryCommand> desktopEntryCommand(const QString& path, const QStringList& extraArguments);

// The Exec value (its string escapes already undone) split into arguments;
// absent when its quoting is broken.
std::optional<QStringList> splitExecLine(const QString& exec);

// One argument as it is written in an Exec line of a file, so that it reads
// back as itself: quoted, the characters the quoting reserves escaped, a
// percent sign doubled so that it is no field code, and the string escapes
// of the file applied on top (a backslash in the argument becomes four).
QString quotedExecArgument(const QString& argument);

// The unlocalised keys of the [Desktop Entry] group with their values as
// written (string escapes not undone); the first of a repeated key counts.
// Absent for a file that cannot be read or has no such group.
std::optional<QHash<QString, QString>> readDesktopEntryGroup(const QString& path);

} // namespace korvanta
