# Writes the application menu's entry at install time, its Exec line naming
# the command in bin/ of this installation.

# A directory of the installation as given, or below the prefix.
function(korvanta_installed_path directory result)
  if(IS_ABSOLUTE "${directory}")
    set(${result} "${directory}" PARENT_SCOPE)
  else()
    set(${result} "${CMAKE_INSTALL_PREFIX}/${directory}" PARENT_SCOPE)
  endif()
endfunction()

korvanta_installed_path("${KORVANTA_INSTALL_BINDIR}" bindir)
korvanta_installed_path("${KORVANTA_INSTALL_DATADIR}" datadir)

# The command as one quoted argument of an Exec line: the characters the
# quoting reserves escaped with a backslash, a percent sign doubled so that it
# is no field code, and the file's own string escapes on top.
set(argument "${bindir}/korvanta")
string(REPLACE "\\" "\\\\\\\\" argument "${argument}")
string(REPLACE "\"" "\\\\\"" argument "${argument}")
string(REPLACE "`" "\\\\`" argument "${argument}")
string(REPLACE "\$" "\\\\\$" argument "${argument}")
string(REPLACE "%" "%%" argument "${argument}")
set(KORVANTA_INSTALLED_PROGRAM "\"${argument}\"")

set(entry "${datadir}/applications/com.velmor.korvanta.desktop")
message(STATUS "Installing: $ENV{DESTDIR}${entry}")
configure_file("${KORVANTA_DESKTOP_ENTRY_TEMPLATE}" "$ENV{DESTDIR}${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "$ENV{DESTDIR}${entry}")
