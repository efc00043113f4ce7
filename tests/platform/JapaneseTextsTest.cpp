// Qt's own texts in the program's windows: the standard buttons and the dialogs
// speak Japanese, as the rest of the program does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "support/QtPrinters.h"

namespace {

// The box is only built, never shown: setting the standard buttons is enough to give each button
// its text, and the accelerators (&Y), (&N) are part of the expected texts.
TEST(JapaneseTexts, StandardButtonsOfMessageBoxes)
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8("はい(&Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QString::fromUtf8("いいえ(&N)"));
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QString::fromUtf8("OK"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8("キャンセル"));
}

TEST(JapaneseTexts, TheFileDialog)
{
    QFileDialog dialog(nullptr, QString(), QString(), QStringLiteral("(*.lst)"));
    // Qt's own widget dialog is asked for, since the label and button box are looked up below by
    // their object names as children of the dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const auto* fileType = dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    // ASSERT ends the test when the widget is not found, before it is used.
    ASSERT_NE(fileType, nullptr);
    EXPECT_EQ(fileType->text(), QString::fromUtf8("ファイルの種類:"));
    const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    // In open mode the accept button of the box is its Open button.
    EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text(), QString::fromUtf8("開く(&O)"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("キャンセル"));
}

} // namespace
