// Freed heap goes back to the system: resident memory falls once returnFreedMemory has run.
#include "tests/support/resident_memory.h"
#include "ui/base/freed_memory.h"

#include <QFile>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <vector>

using varimond::testing::residentAnonKib;

class TestFreedMemory : public QObject
{
    Q_OBJECT

private slots:
    void freedHeapLeavesResidentMemory_data()
    {
        QTest::addColumn<int>("blockKib");
        QTest::addColumn<int>("blocks");
        // Below the size glibc serves from mmap, so the blocks live in the heap proper; each
        // spans whole pages, the unit memory goes back in.
        QTest::newRow("16 KiB blocks") << 16 << 2048;
        QTest::newRow("32 KiB blocks") << 32 << 1024;
    }

    void freedHeapLeavesResidentMemory()
    {
#if !defined(__GLIBC__)
        QSKIP("Only glibc gives freed heap back on request");
#elif defined(VARIMOND_OWN_ALLOCATOR)
        QSKIP("The sanitizer's allocator keeps its own heap");
#else
        QFETCH(int, blockKib);
        QFETCH(int, blocks);
        if (residentAnonKib() < 0)
            QSKIP("No /proc/self/status here");
        // Each freed block sits between two kept ones, so free() alone cannot shrink the heap
        // from its top: only returnFreedMemory gives those pages back.
        std::vector<void *> freed;
        std::vector<void *> kept;
        for (int i = 0; i < blocks; ++i) {
            void *block = std::malloc(static_cast<size_t>(blockKib) * 1024);
            QVERIFY(block);
            std::memset(block, 1, static_cast<size_t>(blockKib) * 1024);
            freed.push_back(block);
            kept.push_back(std::malloc(64));
        }
        for (void *block : freed)
            std::free(block);
        const long before = residentAnonKib();
        returnFreedMemory();
        const long after = residentAnonKib();
        for (void *block : kept)
            std::free(block);
        const long total = static_cast<long>(blockKib) * blocks;
        QVERIFY2(before - after > total / 2,
                 qPrintable(QStringLiteral("%1 KiB before, %2 KiB after, %3 KiB freed")
                                .arg(before)
                                .arg(after)
                                .arg(total)));
#endif
    }
};

QTEST_APPLESS_MAIN(TestFreedMemory)
#include "tst_freed_memory.moc"
