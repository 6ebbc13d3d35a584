// The three named pictures the windows show, each read from its file on first use and kept.
#include "toolkit/named_pictures.h"

#include "toolkit/named_picture.h"

#include <QCoreApplication>

namespace
{

struct Pictures final {
    NamedPicture puzzle128{QStringLiteral("puzzle128.gif")};
    NamedPicture puzzle256{QStringLiteral("puzzle256.gif")};
    NamedPicture varititle{QStringLiteral("Varititle.png")};
};

Pictures *pictures = nullptr;

Pictures &thePictures()
{
    if (!pictures) {
        pictures = new Pictures;
        // Pixmaps belong to the GUI application: they go with it, not in static destruction
        // after the platform is gone.
        qAddPostRoutine([] {
            delete pictures;
            pictures = nullptr;
        });
    }
    return *pictures;
}

} // namespace

QPixmap puzzle128()
{
    return thePictures().puzzle128.get();
}

QPixmap puzzle256()
{
    return thePictures().puzzle256.get();
}

QPixmap Varititle1()
{
    return thePictures().varititle.get();
}

int namedPictureLookups()
{
    const Pictures &all = thePictures();
    return all.puzzle128.lookups() + all.puzzle256.lookups() + all.varititle.lookups();
}
