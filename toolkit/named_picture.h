// One picture read by file name from the resource folders and kept once it has been had.
#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

class NamedPicture final
{
    Q_DISABLE_COPY_MOVE(NamedPicture)

public:
    // With no folders given, the running executable's resource folders (pictureFolders).
    explicit NamedPicture(QString fileName, QStringList folders = {});

    // The picture, read from the first folder that holds a readable file of that name; null
    // while there is none, and then the next call looks again.
    QPixmap get();

    // How often the file system has been asked for the picture.
    int lookups() const { return lookups_; }

private:
    QPixmap lookUp() const;

    const QString fileName_;
    const QStringList folders_;
    QPixmap picture_;
    int lookups_ = 0;
};
