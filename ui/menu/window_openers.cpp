// The openers of the Window menu's items, by the item's Name.
#include "ui/menu/window_openers.h"

#include <QHash>

namespace
{

QHash<QString, std::function<void()>> &openers()
{
    static QHash<QString, std::function<void()>> registered;
    return registered;
}

} // namespace

void setWindowOpener(const QString &itemName, const std::function<void()> &open)
{
    openers().insert(itemName, open);
}

bool openWindowFor(const QString &itemName)
{
    const auto it = openers().constFind(itemName);
    if (it == openers().cend() || !*it)
        return false;
    (*it)();
    return true;
}
