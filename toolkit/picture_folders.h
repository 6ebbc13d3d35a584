// Where the named pictures are looked for: the resource folders of an executable.
#pragma once

#include <QString>
#include <QStringList>

// The folders to search, in order: the executable's own folder (the build tree, and a Windows
// installation), then the data folder of an installation beside its bin folder
// (<prefix>/share/varimond for <prefix>/bin).
QStringList pictureFolders(const QString &executableDir);
