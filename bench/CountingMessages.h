#pragma once

#include <optional>

#include <QString>

#include "platform/Services.h"

namespace vt::bench {

// Counts message boxes instead of showing them; a correct run shows none. Questions
// are answered Yes, input boxes are cancelled.
class CountingMessages : public MessageService {
public:
    void message(const QString& text, const QString&, bool) override
    {
        ++shown;
        last = text;
    }
    bool askYesNo(const QString&, const QString&, bool) override { return true; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    int shown = 0;
    QString last;
};

} // namespace vt::bench
