#include "platform/ScrollValue.h"

#include <cstdint>

#include <QScrollBar>

#include "platform/Values.h"

namespace vt {

bool setScrollValue(QScrollBar* bar, double value)
{
    std::int16_t v = 0;
    if (!assignInt16(v, value) || v < bar->minimum() || v > bar->maximum())
        return false;
    bar->setValue(v);
    return true;
}

bool setScrollMaximum(QScrollBar* bar, double maximum)
{
    std::int16_t m = 0;
    // A maximum below the minimum would drag the minimum along with it.
    if (!assignInt16(m, maximum) || m < bar->minimum())
        return false;
    bar->setMaximum(m);
    return true;
}

} // namespace vt
