// A reader of compiled Windows resource files (.res) and of the icon group and version block
// inside them. Every field is little-endian; every bound is checked, so a damaged file gives
// nullopt rather than a read past its end.
#include "res_file.h"

#include <QtEndian>

#include <algorithm>

namespace res
{
namespace
{

qsizetype alignedUp(qsizetype at)
{
    return (at + 3) & ~qsizetype(3);
}

class Cursor final
{
public:
    Cursor(const QByteArray &bytes, qsizetype begin, qsizetype end)
        : bytes_(bytes), at_(begin), end_(end)
    {
    }

    bool ok() const { return ok_; }
    qsizetype at() const { return at_; }
    bool atEnd() const { return at_ >= end_; }

    quint16 word() { return little<quint16>(); }
    quint32 dword() { return little<quint32>(); }

    quint8 byte()
    {
        if (!has(1))
            return 0;
        return static_cast<quint8>(bytes_.at(at_++));
    }

    QByteArray take(qsizetype n)
    {
        if (!has(n))
            return {};
        const QByteArray part = bytes_.mid(at_, n);
        at_ += n;
        return part;
    }

    // A null-terminated UTF-16 text.
    QString text()
    {
        QString out;
        for (quint16 unit = word(); ok_ && unit != 0; unit = word())
            out.append(QChar(unit));
        return out;
    }

    // Skips to the next multiple of four; the last item of a block may stop short of it.
    void align() { at_ = std::min(alignedUp(at_), end_); }

private:
    bool has(qsizetype n)
    {
        if (n < 0 || at_ + n > end_)
            ok_ = false;
        return ok_;
    }

    // The next little-endian number of T's size; 0 when the block ends first.
    template <typename T> T little()
    {
        if (!has(qsizetype(sizeof(T))))
            return 0;
        const T v = qFromLittleEndian<T>(bytes_.constData() + at_);
        at_ += qsizetype(sizeof(T));
        return v;
    }

    const QByteArray &bytes_;
    qsizetype at_;
    qsizetype end_;
    bool ok_ = true;
};

Id readId(Cursor &in)
{
    Id id;
    const quint16 first = in.word();
    if (first == 0xFFFF) {
        id.number = in.word();
        return id;
    }
    // A name given as text: `first` is its first character.
    if (first != 0)
        id.text = QString(QChar(first)) + in.text();
    return id;
}

std::optional<VersionNode> readNode(const QByteArray &data, qsizetype begin, qsizetype limit)
{
    Cursor in(data, begin, limit);
    const quint16 length = in.word();
    const quint16 valueLength = in.word();
    const quint16 type = in.word();
    if (!in.ok() || length < 6 || begin + length > limit || type > 1)
        return std::nullopt;
    const qsizetype end = begin + length;
    Cursor node(data, in.at(), end);
    VersionNode out;
    out.key = node.text();
    node.align();
    out.isText = type == 1;
    if (out.isText) {
        // The length counts UTF-16 units, the terminating zero among them.
        QString value;
        for (quint16 i = 0; i < valueLength; ++i)
            value.append(QChar(node.word()));
        while (value.endsWith(QChar(0)))
            value.chop(1);
        out.text = value;
    } else {
        out.bytes = node.take(valueLength);
    }
    if (!node.ok())
        return std::nullopt;
    node.align();
    // Each child starts on a multiple of four, counted like everything here from the start of
    // the version resource, which is where the block starts.
    for (qsizetype at = node.at(); at < end;) {
        const auto child = readNode(data, at, end);
        if (!child)
            return std::nullopt;
        out.children.append(*child);
        at = alignedUp(at + qFromLittleEndian<quint16>(data.constData() + at));
    }
    return out;
}

} // namespace

std::optional<QList<Resource>> readResources(const QByteArray &file)
{
    QList<Resource> all;
    qsizetype at = 0;
    while (at < file.size()) {
        Cursor in(file, at, file.size());
        const quint32 dataSize = in.dword();
        const quint32 headerSize = in.dword();
        Resource r;
        r.type = readId(in);
        r.name = readId(in);
        in.align();
        in.dword(); // data version
        in.word();  // memory flags
        r.language = in.word();
        in.dword(); // version
        in.dword(); // characteristics
        if (!in.ok() || headerSize < 32 ||
            qsizetype(headerSize) + qsizetype(dataSize) > file.size() - at)
            return std::nullopt;
        r.data = file.mid(at + headerSize, dataSize);
        // The first entry is the empty one that marks a 32-bit .res file.
        if (!(r.type.is(0) && r.name.is(0) && dataSize == 0))
            all.append(r);
        at = alignedUp(at + headerSize + dataSize);
    }
    return all;
}

const Resource *find(const QList<Resource> &all, quint16 type, quint16 name)
{
    for (const Resource &r : all) {
        if (r.type.is(type) && r.name.is(name))
            return &r;
    }
    return nullptr;
}

std::optional<QList<GroupEntry>> readIconGroup(const QByteArray &data)
{
    Cursor in(data, 0, data.size());
    const quint16 reserved = in.word();
    const quint16 type = in.word();
    const quint16 count = in.word();
    if (!in.ok() || reserved != 0 || type != 1)
        return std::nullopt;
    QList<GroupEntry> entries;
    for (int i = 0; i < count; ++i) {
        GroupEntry e;
        e.width = in.byte();
        e.height = in.byte();
        e.colourCount = in.byte();
        in.byte(); // reserved
        e.planes = in.word();
        e.bitCount = in.word();
        e.bytes = in.dword();
        e.iconId = in.word();
        entries.append(e);
    }
    if (!in.ok() || !in.atEnd())
        return std::nullopt;
    return entries;
}

std::optional<VersionNode> readVersionBlock(const QByteArray &data)
{
    return readNode(data, 0, data.size());
}

const VersionNode *VersionNode::child(const QString &childKey) const
{
    for (const VersionNode &c : children) {
        if (c.key == childKey)
            return &c;
    }
    return nullptr;
}

} // namespace res
