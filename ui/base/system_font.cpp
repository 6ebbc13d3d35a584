// The font the windows call "System": the platform's user-interface font.
#include "ui/base/system_font.h"

#include <QApplication>

QFont systemFont(int pointSize, bool bold)
{
    QFont font = QApplication::font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}
