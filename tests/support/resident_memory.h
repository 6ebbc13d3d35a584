// What the tests of freed memory measure: this process's anonymous resident memory, and whether
// the allocator is the C library's own (a sanitizer's keeps its own heap, which nothing trims).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#if defined(__SANITIZE_ADDRESS__)
#define VARIMOND_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARIMOND_OWN_ALLOCATOR 1
#endif
#endif

namespace varimond::testing
{

// In KiB; -1 where /proc does not tell it. Unused where a test skips (other C libraries,
// sanitizer builds).
[[maybe_unused]] inline long residentAnonKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace varimond::testing
