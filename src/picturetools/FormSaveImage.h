#pragma once

#include <cstdint>
#include <optional>

#include "core/PictureStore.h"
#include "platform/FormRegistry.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace vt {

// The store of temporary pictures and the picture files around it: every finished
// drawing, stamp, opened file and blank picture is pushed into the store (newest
// first) and shown again from there; the user steps back through the store, makes
// blank pictures, opens picture files and saves the picture as BMP, PNG or JPG.
class FormSaveImage : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormSaveImage";
    FormSaveImage();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // Pushes the main picture (with what is drawn on it) into the store as entry 0
    // and shows it from there, so that the drawing becomes part of the picture.
    void SaveKariPic();
    // A white picture of the typed size, pushed into the store.
    void CommandMakeBlank_Click();
    // Deletes entries 0 ... size - 1, then makes a blank picture.
    void CommandDelAllKari_Click();
    // Shows the entry whose number is typed; a missing entry changes nothing.
    void CommandDisp_Click();
    void HScroll1_Change();
    // Applies the typed store size to the scroll bar.
    void CommandSetMax_Click();
    // Opens a picture file for drawing (the file itself is not changed).
    void CommandOpen_Click();
    // Writes the picture over the current entry's file, after the user agreed.
    void CommandUwagaki_Click();
    void CommandSavePicBMP_Click();
    void CommandSavePicPNG_Click();
    void CommandSavePicJPG_Click();
    // What the drawing and stamping tools do when they open: the store size is
    // applied, and a blank picture is made when no picture is shown or the store is
    // empty, so that the tools always have a picture to work on.
    void prepareToolPicture();

    QPushButton* CommandMakeBlank = nullptr;
    QLineEdit* TextBX = nullptr;
    QLineEdit* TextBy = nullptr;
    QPushButton* CommandDisp = nullptr;
    QLineEdit* TextKariPicN = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QLineEdit* TextMax = nullptr;
    QPushButton* CommandSetMax = nullptr;
    QPushButton* CommandDelAllKari = nullptr;
    QPushButton* CommandOpen = nullptr;
    QPushButton* CommandUwagaki = nullptr;
    QPushButton* CommandSavePicBMP = nullptr;
    QPushButton* CommandSavePicPNG = nullptr;
    QPushButton* CommandSavePicJPG = nullptr;

private:
    void savePictureAs(PictureFormat format, QPushButton* button);
    // Shows a picture in the main picture box at its own size and fits the box into
    // its frame.
    void showPicture(const QImage& picture);
    // The name the save dialog offered last; it keeps it when no entry is shown.
    QString lastSaveName_;
};

// Moves a picture tool window to its stored position (twips), after putting a
// position that is negative or beyond 80 % of the screen back to 0 in the record.
void placeAtStoredPosition(QWidget& window, std::int16_t& left, std::int16_t& top);

// The message of the overwrite button when no picture file of an entry is shown.
extern const QString kOverwriteNeedsFile;

} // namespace vt
