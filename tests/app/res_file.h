// A reader of compiled Windows resource files (.res) and of the icon group and version block
// inside them, enough to check what the program file carries.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace res
{

// A resource's type or name: a number, or a text when `text` is not empty.
struct Id final {
    quint16 number = 0;
    QString text;

    bool is(quint16 n) const { return text.isEmpty() && number == n; }
};

struct Resource final {
    Id type;
    Id name;
    quint16 language = 0;
    QByteArray data;
};

// Every resource of a .res file; nullopt when the file is not well formed.
std::optional<QList<Resource>> readResources(const QByteArray &file);

// The resource of that numbered type and name, or nullptr.
const Resource *find(const QList<Resource> &all, quint16 type, quint16 name);

inline constexpr quint16 kIcon = 3;
inline constexpr quint16 kGroupIcon = 14;
inline constexpr quint16 kVersion = 16;
inline constexpr quint16 kManifest = 24;

// One entry of an icon group: the picture's size and depth and the RT_ICON that holds it.
struct GroupEntry final {
    int width = 0;
    int height = 0;
    int colourCount = 0;
    int planes = 0;
    int bitCount = 0;
    quint32 bytes = 0;
    quint16 iconId = 0;
};

std::optional<QList<GroupEntry>> readIconGroup(const QByteArray &data);

// One node of a version block: its key, its value (text, or bytes) and its children.
struct VersionNode final {
    QString key;
    bool isText = false;
    QString text;
    QByteArray bytes;
    QList<VersionNode> children;

    const VersionNode *child(const QString &childKey) const;
};

std::optional<VersionNode> readVersionBlock(const QByteArray &data);

} // namespace res
