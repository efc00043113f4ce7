/*
 * Keeps the large-picture threshold in the program's shared state and loads it at start from a
 * file in the data folder; when that file is missing, 20 is written there.
 */
#include "core/PictureSizeAllow.h"

#include "core/PathText.h"
#include "core/SettingsFiles.h"
#include "core/StartUp.h"
#include "core/TextFiles.h"
#include "platform/ProgramStates.h"
#include "platform/Values.h"

namespace vt {
namespace {

struct PictureSizeAllowKey {};

std::int16_t& threshold()
{
    return programStates().get<PictureSizeAllowKey, std::int16_t>();
}

} // namespace

std::int16_t pictureSizeAllowVal()
{
    return threshold();
}

void setPictureSizeAllowVal(std::int16_t value)
{
    threshold() = value;
}

QString pictureSizeAllowValPath()
{
    return dataFilePath(u"PictureSizeAllowVal.dat");
}

void readPictureSizeAllowVal()
{
    const QString sizeFile = pictureSizeAllowValPath();
    if (FileExists(sizeFile) == True) {
        const QStringList fields = readDelimitedFields(sizeFile);
        // An empty field list leaves the threshold as it already stood.
        if (!fields.isEmpty())
            assignInt16(threshold(), Val(fields.first()));
    } else {
        // The file and the value are set together, so a later start reads the same 20.
        WriteTextFile(QStringLiteral("20"), sizeFile);
        threshold() = 20;
    }
}

} // namespace vt
