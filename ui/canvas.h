// Canvases: a picture shown as a backdrop at the top-left corner, unscaled, taking no focus; and
// the frame drawn around a picture.
#pragma once

#include <QColor>

class QFrame;
class QLabel;
class QPixmap;
class QWidget;

// The grey of the maker's notice under the title picture and in the About window.
inline const QColor kNoticeGrey{102, 102, 102};

// What the two pictures show, for screen readers: a name and a description of each.
inline constexpr char kPuzzleName[] = "Jigsaw puzzle";
inline constexpr char kPuzzleDescription[] =
    "A square jigsaw puzzle of nine coloured pieces, one of them lifted out";
inline constexpr char kTitleName[] = "Varimond";
inline constexpr char kTitleDescription[] = "The program's name, Varimond, as its title";

// Shows nothing where the picture could not be had.
QLabel *makeCanvas(QWidget *parent, const QPixmap &backdrop);

// A white rectangle with a plain black border of this many pixels, for a picture to lie in.
QFrame *makePictureFrame(QWidget *parent, int border);
