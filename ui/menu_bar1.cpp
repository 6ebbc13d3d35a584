// The application's one menu bar: its menus and items, the dispatch of a chosen item to the
// window in front, and the enabling of the items.
#include "ui/menu_bar1.h"

#include "ui/edit_commands.h"
#include "ui/menu_window.h"
#include "ui/unhandled_error.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include <optional>

namespace
{

MenuBar1 *openBar = nullptr;

const char kKindProperty[] = "kind";

std::optional<EditCommand> editCommandFor(const QString &itemName)
{
    if (itemName == QLatin1String("EditUndo"))
        return EditCommand::Undo;
    if (itemName == QLatin1String("EditCut"))
        return EditCommand::Cut;
    if (itemName == QLatin1String("EditCopy"))
        return EditCommand::Copy;
    if (itemName == QLatin1String("EditPaste"))
        return EditCommand::Paste;
    if (itemName == QLatin1String("EditClear"))
        return EditCommand::Delete;
    if (itemName == QLatin1String("EditSelectAll"))
        return EditCommand::SelectAll;
    return std::nullopt;
}

bool isQuitItem(const QAction *item)
{
    return item->property(kKindProperty).toString() == QLatin1String("QuitMenuItem");
}

// A menu bar in keyboard mode (after Alt+E, say) holds the focus only while its menus are
// used; the Edit items are meant for the control that had it before.
bool isMenuWidget(const QWidget *widget)
{
    return qobject_cast<const QMenuBar *>(widget) != nullptr ||
           qobject_cast<const QMenu *>(widget) != nullptr;
}

} // namespace

MenuBar1 &MenuBar1::instance()
{
    if (openBar == nullptr) {
        Q_ASSERT_X(qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr,
                   "MenuBar1::instance", "a QApplication must exist");
        openBar = new MenuBar1;
        // Post routines run at the start of the QApplication's destruction, while the
        // widgets the menus belong to still exist.
        qAddPostRoutine(&MenuBar1::destroyInstance);
    }
    return *openBar;
}

void MenuBar1::destroyInstance()
{
    delete openBar;
    openBar = nullptr;
}

MenuBar1::MenuBar1()
{
    Constructor();

    auto *app = qApp;
    connect(app, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (QWidget *active = QApplication::activeWindow())
            lastFront_ = active;
        if (!isMenuWidget(now))
            watchFocusControl(now);
        updateEnabling();
    });
    connect(app, &QGuiApplication::focusWindowChanged, this, [this] {
        if (QWidget *active = QApplication::activeWindow())
            lastFront_ = active;
        updateEnabling();
    });
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &MenuBar1::updateEnabling);
    watchFocusControl(QApplication::focusWidget());
    updateEnabling();
}

MenuBar1::~MenuBar1()
{
    // Tearing the menus down may move the focus; nothing may reach this half-gone object.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        QObject::disconnect(clipboard, nullptr, this, nullptr);
    for (const QMetaObject::Connection &connection : std::as_const(focusControlWatch_))
        QObject::disconnect(connection);
    items_.clear();
    menus_.clear();
}

void MenuBar1::Constructor()
{
    Untitled0();
    Untitled1();
    Untitled2();
}

void MenuBar1::Untitled0()
{
    QMenu *fileMenu = addMenu(QStringLiteral("FileMenu"), tr("&File"));
    addItem(fileMenu, QStringLiteral("FileQuit"), Kind::QuitMenuItem, tr("E&xit"));
    addItem(fileMenu, QStringLiteral("AboutItem"), Kind::PrefsMenuItem, tr("About Varimond"));
}

void MenuBar1::Untitled1()
{
    QMenu *editMenu = addMenu(QStringLiteral("EditMenu"), tr("&Edit"));
    addItem(editMenu, QStringLiteral("EditUndo"), Kind::MenuItem, tr("&Undo"),
            QStringLiteral("Ctrl+Z"));
    addSeparator(editMenu, QStringLiteral("UntitledMenu1"));
    addItem(editMenu, QStringLiteral("EditCut"), Kind::MenuItem, tr("Cu&t"),
            QStringLiteral("Ctrl+X"));
    addItem(editMenu, QStringLiteral("EditCopy"), Kind::MenuItem, tr("&Copy"),
            QStringLiteral("Ctrl+C"));
    addItem(editMenu, QStringLiteral("EditPaste"), Kind::MenuItem, tr("&Paste"),
            QStringLiteral("Ctrl+V"));
    addItem(editMenu, QStringLiteral("EditClear"), Kind::MenuItem, tr("&Delete"));
    addSeparator(editMenu, QStringLiteral("UntitledMenu0"));
    addItem(editMenu, QStringLiteral("EditSelectAll"), Kind::MenuItem, tr("Select &All"),
            QStringLiteral("Ctrl+A"));
}

void MenuBar1::Untitled2()
{
    QMenu *infoMenu = addMenu(QStringLiteral("InfoMenu"), tr("Window"));
    addItem(infoMenu, QStringLiteral("ControlItem"), Kind::MenuItem, tr("Control"));
    addItem(infoMenu, QStringLiteral("InfoItem"), Kind::MenuItem, tr("Information"));
    addItem(infoMenu, QStringLiteral("AnalysisItem"), Kind::MenuItem, tr("Analysis"));
}

QMenu *MenuBar1::addMenu(const QString &name, const QString &text)
{
    // No parent: the menu is shared by the menu bars of several windows.
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(name);
    menu->setProperty("AutoEnable", true);
    menu->setTitle(text);
    menu->setProperty("Visible", true);
    menu->menuAction()->setVisible(true);
    menu->setProperty("CommandKey", QString());
    connect(menu.get(), &QMenu::aboutToShow, this, &MenuBar1::updateEnabling);
    menus_.push_back(std::move(menu));
    return menus_.back().get();
}

void MenuBar1::addItem(QMenu *menu, const QString &name, Kind kind, const QString &text,
                       const QString &commandKey)
{
    auto *item = new QAction(menu);
    item->setObjectName(name);
    item->setProperty("AutoEnable", true);
    item->setText(text);
    item->setProperty("Visible", true);
    item->setVisible(true);
    item->setProperty("CommandKey", commandKey);
    // Portable text: "Ctrl" becomes the Command key on macOS, as a menu shortcut should.
    item->setShortcut(QKeySequence::fromString(commandKey, QKeySequence::PortableText));

    // Only the two special kinds may move to the application menu on macOS; without NoRole
    // Qt would guess a role from the caption.
    switch (kind) {
    case Kind::QuitMenuItem:
        item->setMenuRole(QAction::QuitRole);
        item->setProperty(kKindProperty, QStringLiteral("QuitMenuItem"));
        break;
    case Kind::PrefsMenuItem:
        item->setMenuRole(QAction::PreferencesRole);
        item->setProperty(kKindProperty, QStringLiteral("PrefsMenuItem"));
        break;
    case Kind::MenuItem:
        item->setMenuRole(QAction::NoRole);
        item->setProperty(kKindProperty, QStringLiteral("MenuItem"));
        break;
    }

    connect(item, &QAction::triggered, this, [this, item] { dispatch(item); });
    menu->addAction(item);
    items_.insert(name, item);
}

void MenuBar1::addSeparator(QMenu *menu, const QString &name)
{
    auto *separator = new QAction(menu);
    separator->setObjectName(name);
    separator->setProperty("AutoEnable", true);
    // The caption "-" is the separator line itself: a separator's text would be drawn as a
    // section label in front of the line.
    separator->setSeparator(true);
    separator->setProperty("Visible", true);
    separator->setVisible(true);
    separator->setProperty(kKindProperty, QStringLiteral("MenuItem"));
    menu->addAction(separator);
    items_.insert(name, separator);
}

QMenu *MenuBar1::menu(const QString &name) const
{
    for (const auto &menu : menus_) {
        if (menu->objectName() == name)
            return menu.get();
    }
    return nullptr;
}

QAction *MenuBar1::item(const QString &name) const
{
    return items_.value(name, nullptr);
}

void MenuBar1::installOn(QMenuBar *bar) const
{
    for (const auto &menu : menus_)
        bar->addMenu(menu.get());
    connect(bar, &QMenuBar::hovered, this, [this, bar] { lastFront_ = bar->window(); });
}

QWidget *MenuBar1::frontWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (openBar != nullptr && openBar->lastFront_ && openBar->lastFront_->isVisible())
        return openBar->lastFront_;
    return nullptr;
}

void MenuBar1::updateEnabling()
{
    const auto *window = qobject_cast<const MenuWindow *>(frontWindow());
    const QWidget *control = editTarget();
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        QAction *item = it.value();
        if (item->isSeparator() || !item->property("AutoEnable").toBool())
            continue;
        bool enabled = isQuitItem(item) || (window != nullptr && window->hasMenuHandler(it.key()));
        if (const auto command = editCommandFor(it.key()))
            enabled = enabled || canRunEditCommand(control, *command);
        item->setEnabled(enabled);
    }
}

void MenuBar1::dispatch(QAction *item)
{
    const QString name = item->objectName();
    try {
        auto *window = qobject_cast<MenuWindow *>(frontWindow());
        if (window != nullptr && window->dispatchMenu(name))
            return;
        runDefaultAction(name);
    } catch (...) {
        // Caught here, before it unwinds through Qt's signal delivery; the program goes on.
        reportCurrentException();
    }
}

void MenuBar1::runDefaultAction(const QString &itemName)
{
    const QAction *item = items_.value(itemName, nullptr);
    if (item != nullptr && isQuitItem(item)) {
        QCoreApplication::exit(0);
        return;
    }
    if (const auto command = editCommandFor(itemName))
        runEditCommand(editTarget(), *command);
    // The preferences item and the plain items have no default action.
}

QWidget *MenuBar1::editTarget() const
{
    QWidget *focused = QApplication::focusWidget();
    if (focused != nullptr && !isMenuWidget(focused))
        return focused;
    if (focused != nullptr)
        return focusControl_;
    // No window is active: the control that last had the focus in the front window.
    QWidget *front = frontWindow();
    return front != nullptr ? front->focusWidget() : nullptr;
}

void MenuBar1::watchFocusControl(QWidget *control)
{
    for (const QMetaObject::Connection &connection : std::as_const(focusControlWatch_))
        QObject::disconnect(connection);
    focusControl_ = control;
    keepSelectionForMenuBar(control);
    focusControlWatch_ = watchEditState(control, this, [this] { updateEnabling(); });
}
