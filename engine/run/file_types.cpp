// The file type set offered by the open dialog.
#include "engine/run/file_types.h"

namespace varimond
{

std::vector<std::string> FileType::patterns() const
{
    std::vector<std::string> result;
    std::string current;
    auto flush = [&] {
        if (!current.empty())
            result.push_back("*." + current);
        current.clear();
    };
    for (char c : Extensions) {
        if (c == ',')
            flush();
        else if (c != ' ' && !(c == '.' && current.empty()))
            current += c;
    }
    flush();
    return result;
}

const FileTypeSet &FileTypes1()
{
    static const FileTypeSet set{FileType{"text/plain", ".txt, dat", "TEXT", "????", "", true,
                                          "public.data, public.content", "public.text"}};
    return set;
}

} // namespace varimond
