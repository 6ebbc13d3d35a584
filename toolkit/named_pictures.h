// The three named pictures the windows show, each read from its file on first use and kept.
#pragma once

#include <QPixmap>

// "puzzle128.gif": the control window's picture. Null while it cannot be had.
QPixmap puzzle128();
// "puzzle256.gif": the About window's picture. Null while it cannot be had.
QPixmap puzzle256();
// "Varititle.png": the title picture of both windows. Null while it cannot be had.
QPixmap Varititle1();

// How often the three accessors together have asked the file system: a picture once had is
// not asked for again, a missing one on every call.
int namedPictureLookups();
