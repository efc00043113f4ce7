/*
 * Keeps one program-wide MediaServices record, made on first use, which mediaServices() reads and
 * setMediaServices() replaces as a whole.
 */
#include "engine/MediaServices.h"

#include <utility>

namespace vt {
namespace {

MediaServices& installed()
{
    static MediaServices services;
    return services;
}

} // namespace

const MediaServices& mediaServices()
{
    return installed();
}

void setMediaServices(MediaServices replacement)
{
    // The whole record is replaced, so any member left unset in the replacement goes back to its
    // default.
    installed() = std::move(replacement);
}

} // namespace vt
