// Reads the system's font configuration on a thread of its own while start-up goes on.
#include "font_config_preload.h"

#if defined(VARIMOND_PRELOAD_FONTCONFIG)
#include <fontconfig/fontconfig.h>

#include <system_error>
#endif

namespace varimond
{

FontConfigPreload::FontConfigPreload()
{
#if defined(VARIMOND_PRELOAD_FONTCONFIG)
    try {
        // FcInit keeps the configuration it loads as the current one, which Qt's font database
        // then takes as it is.
        reader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // Without a thread the first paint reads the configuration, as it always could.
    }
#endif
}

FontConfigPreload::~FontConfigPreload()
{
    wait();
}

void FontConfigPreload::wait()
{
    if (reader_.joinable())
        reader_.join();
}

} // namespace varimond
