// The font the windows call "System": the platform's user-interface font.
#pragma once

#include <QFont>

// The platform's user-interface font at pointSize, or at its default size where pointSize is 0.
QFont systemFont(int pointSize = 0, bool bold = false);
