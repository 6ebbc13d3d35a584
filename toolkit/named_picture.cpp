// One picture read by file name from the resource folders and kept once it has been had.
#include "toolkit/named_picture.h"

#include "toolkit/picture_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

NamedPicture::NamedPicture(QString fileName, QStringList folders)
    : fileName_(std::move(fileName)), folders_(std::move(folders))
{
}

QPixmap NamedPicture::get()
{
    if (picture_.isNull()) {
        ++lookups_;
        picture_ = lookUp();
    }
    return picture_;
}

QPixmap NamedPicture::lookUp() const
{
    const QStringList folders =
        folders_.isEmpty() ? pictureFolders(QCoreApplication::applicationDirPath()) : folders_;
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName_);
        if (!QFileInfo::exists(path))
            continue;
        // An unreadable copy does not hide a good one further down the list.
        QPixmap picture;
        if (picture.load(path))
            return picture;
    }
    return {};
}
