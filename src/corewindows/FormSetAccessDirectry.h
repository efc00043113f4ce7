#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/FormRegistry.h"
#include "platform/Values.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vt {

// The first-run setup: finds programs for editing and viewing, lets the user
// choose others, and on its done button fills the application paths and the style
// defaults into the settings record and starts the program properly. It closes
// only through that button.
class FormSetAccessDirectry : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormSetAccessDirectry";
    static constexpr int kBoxCount = 6;

    FormSetAccessDirectry();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void CommandApliPos_Click(int index);
    void CommandExit_Click();

    void SetDefaultApplications();
    void ShowApliState();

    // The path box of each chooser, by index: comment, text, media, sound, web, picture.
    QLineEdit* pathBox(int index) const { return paths_.at(static_cast<std::size_t>(index)); }

    std::array<QLabel*, kBoxCount> Label11{};
    std::array<QPushButton*, kBoxCount> CommandApliPos{};
    QLineEdit* TextComment = nullptr;
    QLineEdit* TextText = nullptr;
    QLineEdit* TextMpl2 = nullptr;
    QLineEdit* TextSnd = nullptr;
    QLineEdit* TextIE = nullptr;
    QLineEdit* TextPic = nullptr;
    QLineEdit* TextIntialAccessDirectry = nullptr;
    QLineEdit* TextDirectryProgramRunning = nullptr;
    QPushButton* CommandExit = nullptr;

    std::int16_t SetupDone = False;

    // What runs once the setup is written and the window closes: the program's
    // start, which then finds the settings and shows the main window. The start
    // hands itself over when it shows this window.
    void setStartWhenDone(std::function<void()> start) { startWhenDone_ = std::move(start); }

    // The text each path box shows before a program is set.
    static QString descriptiveText(int index);

    // The system folder and drive the search starts from.
    static QString GetSystemDir();
    static QString GetSystemDrive();

private:
    void createControls();
    std::array<QLineEdit*, kBoxCount> paths_{};
    std::function<void()> startWhenDone_;
};

// The first Linux program of a role found on the PATH, as a virtual path; empty
// when none is installed.
QString findInstalledProgram(const QStringList& names);

} // namespace vt
