// The resource folders of an executable, in the order they are searched.
#include "toolkit/picture_folders.h"

#include <QDir>

QStringList pictureFolders(const QString &executableDir)
{
    // VARIMOND_DATA_FROM_BIN is the installed data folder relative to the installed bin folder,
    // worked out by CMake from the install layout, so a moved installation still finds it.
    const QString installed =
        QDir::cleanPath(executableDir + QLatin1Char('/') + QStringLiteral(VARIMOND_DATA_FROM_BIN));
    return {QDir::cleanPath(executableDir), installed};
}
