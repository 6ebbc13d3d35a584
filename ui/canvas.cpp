// Canvases: a picture shown as a backdrop at the top-left corner, unscaled, taking no focus.
#include "ui/canvas.h"

#include <QLabel>
#include <QPixmap>

QLabel *makeCanvas(QWidget *parent, const QPixmap &backdrop)
{
    auto *canvas = new QLabel(parent);
    if (!backdrop.isNull())
        canvas->setPixmap(backdrop);
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas->setFocusPolicy(Qt::NoFocus);
    return canvas;
}
