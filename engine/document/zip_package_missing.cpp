// For a build without libzip (the Windows cross build of the command line): no archives.
#include "engine/document/zip_package.h"

#include <stdexcept>

namespace varimond
{

std::string zipArchive(const std::vector<ZipEntry> &)
{
    throw std::runtime_error("this build cannot write DOCX or ODT files (it was built without "
                             "libzip)");
}

} // namespace varimond
