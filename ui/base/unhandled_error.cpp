// The report of an exception that escaped a handler: a plain-text message box naming it.
#include "ui/base/unhandled_error.h"

#include <QMessageBox>
#include <QString>

#include <exception>
#include <typeinfo>

#if defined(__GNUG__)
#include <cstdlib>
#include <cxxabi.h>
#endif

namespace
{

// The readable name of an exception's type, e.g. "std::runtime_error".
QString typeName(const std::type_info *type)
{
    if (!type)
        return QStringLiteral("unknown error");
#if defined(__GNUG__)
    int status = 0;
    char *demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    if (status == 0 && demangled) {
        const QString name = QString::fromUtf8(demangled);
        std::free(demangled);
        return name;
    }
    std::free(demangled);
#endif
    return QString::fromUtf8(type->name());
}

const std::type_info *currentExceptionType()
{
#if defined(__GNUG__)
    return abi::__cxa_current_exception_type();
#else
    return nullptr;
#endif
}

void reportUnhandled(const QString &name, const QString &what)
{
    QString text = QStringLiteral("An error was not handled: ") + name;
    if (!what.isEmpty())
        text += QStringLiteral("\n\n") + what;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Varimond"), QString(), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

} // namespace

void reportCurrentException()
{
    try {
        throw;
    } catch (const std::exception &error) {
        reportUnhandled(typeName(&typeid(error)), QString::fromUtf8(error.what()));
    } catch (...) {
        reportUnhandled(typeName(currentExceptionType()), QString());
    }
}
