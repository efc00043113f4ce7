#pragma once

#include <QString>

#include "core/FileOps.h"

namespace vt::test {

// The caption of file operations, kept here instead of in the main window's title:
// installed for as long as it lives, so that the core's tests read what the
// operations showed without a window.
class RecordingCaption : public CaptionSink {
public:
    RecordingCaption() { setCaptionSink(this); }
    ~RecordingCaption() override { setCaptionSink(nullptr); }
    RecordingCaption(const RecordingCaption&) = delete;
    RecordingCaption& operator=(const RecordingCaption&) = delete;

    void setCaption(const QString& text) override { caption_ = text; }
    QString caption() const override { return caption_; }

private:
    QString caption_;
};

} // namespace vt::test
