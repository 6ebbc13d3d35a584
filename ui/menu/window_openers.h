// The Window menu's items open the program's windows. The rooms that know those windows
// register how to open each, so that a window below them answers the items too.
#pragma once

#include <QString>

#include <functional>

// How the item with this Name opens its window; a later call replaces an earlier one.
void setWindowOpener(const QString &itemName, const std::function<void()> &open);
// Opens the item's window: false when no opener is registered for it.
bool openWindowFor(const QString &itemName);
