// Canvases: a picture shown as a backdrop at the top-left corner, unscaled, taking no focus.
#pragma once

#include <QColor>

class QLabel;
class QPixmap;
class QWidget;

// The grey of the maker's notice under the title picture and in the About window.
inline const QColor kNoticeGrey{102, 102, 102};

// Shows nothing where the picture could not be had.
QLabel *makeCanvas(QWidget *parent, const QPixmap &backdrop);
