#pragma once

#include <array>

#include "htmlexport/ExportRun.h"
#include "htmlexport/PageWriter.h"
#include "platform/FormRegistry.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace vt {

class PictureBox;

// The keyword column of the page template's keyword table; it outlives the export
// window, which loads it from its keyword file.
KeywordTable& htmlKeywords();

// The HTML export window: the book's folders and page name, the fonts and colours
// written into the pages, the navigation pictures, the 24 template keywords, the
// MP3 ratio and three options, and the buttons that export, open the first page,
// edit the template and make or delete the book's folder.
class FormMakeHTML : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormMakeHTML";
    FormMakeHTML();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Resize();

    void CommandShowFolderSet_Click();
    void CommandSetFont_Click();
    void CommandShowSetButton_Click();
    void CommandShowSetDaisuu_Click();
    void HideSetFrames(QFrame* shown);
    void CommandInitialSet_Click();
    void CommandDaeisuuInitialSet_Click();
    void CommandSetDaisuu_Click();
    void CommandSelectFolder_Click();
    void CommandMakeFolder_Click();
    void CommandDelFolder_Click();
    // The six picture pickers share one handler by row (ButtonRow).
    void pickButtonPicture(int row);
    void CommandSelectHeadIcon_Click() { pickButtonPicture(btnHead); }
    void CommandSelectTailIcon_Click() { pickButtonPicture(btnTail); }
    void CommandFinedLeftIcon_Click() { pickButtonPicture(btnLeft); }
    void CommandFinedRightIcon_Click() { pickButtonPicture(btnRight); }
    void CommandFinedOyaIcon_Click() { pickButtonPicture(btnOya); }
    void CommandFinedBlankPicIcon_Click() { pickButtonPicture(btnBlank); }
    void CommandDispConfirm_Click();
    void CommandShowSampleHtml_Click();
    void CheckDelHTMLFolder_Click();
    void HScrollMP3CompR_Change();
    void TextMP3CompR_DblClick();
    void CommandMakeHTML_Click();

    // The settings of an export as the controls hold them now.
    ExportSettings currentSettings() const;
    bool exportRunning() const { return running_; }

    QFrame* FrameMain = nullptr;
    QFrame* FrameSetDir = nullptr;
    QFrame* FrameSetFont = nullptr;
    QFrame* FrameSetButton = nullptr;
    QFrame* FrameSetDaisuu = nullptr;
    QPushButton* CommandShowFolderSet = nullptr;
    QPushButton* CommandSetFont = nullptr;
    QPushButton* CommandShowSetButton = nullptr;
    QPushButton* CommandShowSetDaisuu = nullptr;
    QPushButton* CommandShowSampleHtml = nullptr;
    QPushButton* CommandMakeHTML = nullptr;
    QPushButton* CommandDispConfirm = nullptr;
    QLineEdit* TextPosKeepHTML = nullptr;
    QLineEdit* TextOyaFileName = nullptr;
    QLineEdit* TextPosHTML = nullptr;
    QLineEdit* TextPosMedia = nullptr;
    QLineEdit* TextPosButton = nullptr;
    QLineEdit* TextHTMLPageName = nullptr;
    QLineEdit* TextMP3CompR = nullptr;
    QScrollBar* HScrollMP3CompR = nullptr;
    QPushButton* CommandSelectFolder = nullptr;
    QPushButton* CommandDelFolder = nullptr;
    QPushButton* CommandMakeFolder = nullptr;
    QPushButton* CommandInitialSet = nullptr;
    QCheckBox* CheckDelHTMLFolder = nullptr;
    QCheckBox* CheckConvertSmallChara = nullptr;
    QCheckBox* CheckWAVConvert = nullptr;
    QLineEdit* TextCommentFontName = nullptr;
    QLineEdit* TextCommentFontSize = nullptr;
    QLineEdit* TextCommentFontColor = nullptr;
    QLineEdit* TextNumFontName = nullptr;
    QLineEdit* TextNumFontSize = nullptr;
    QLineEdit* TextNumFontColor = nullptr;
    QLineEdit* TextBackCol = nullptr;
    // By ButtonRow: TextButtonLeft, ...Right, ...Head, ...Tail, ...Oya, ...BlankPic.
    std::array<QLineEdit*, kButtonCount> TextButton {};
    std::array<QPushButton*, kButtonCount> CommandPickIcon {};
    std::array<PictureBox*, kButtonCount> PictureButton {};   // the previews
    std::array<QImage, kButtonCount> PictureKeep;             // the built-in pictures
    std::array<QLineEdit*, kKeywordCount> ExchageWord {};
    std::array<QLabel*, kKeywordCount> LabelReplaceWord {};
    QPushButton* CommandDaeisuuInitialSet = nullptr;
    QPushButton* CommandSetDaisuu = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopBar();
    void buildFolderPanel();
    void buildFontPanel();
    void buildButtonPanel();
    void buildKeywordPanel();
    void loadSettingsFile();
    QStringList settingsValues() const;
    void loadButtonPreview(int row);
    void setRatioFromText(const QString& text);
    void setActionsEnabled(bool enabled);
    // Deletes the book's folder after the guards and a question; false when refused.
    bool deleteBookFolder();

    bool running_ = false;
    bool closePending_ = false;
    bool placing_ = false;
};

} // namespace vt
