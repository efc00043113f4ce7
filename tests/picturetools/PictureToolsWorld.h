#pragma once

#include <QColor>
#include <QImage>
#include <QLineEdit>

#include "core/ListModel.h"
#include "core/PictureStore.h"
#include "core/Shared.h"
#include "mainwindow/FormMain.h"
#include "platform/PictureBox.h"
#include "support/FormMainTestAccess.h"
#include "support/TestEnvironment.h"

namespace vt::test {

// The main window with a picture shown in its picture box, and helpers to read the
// store and the pictures it writes.
class PictureToolsWorld {
public:
    PictureToolsWorld() : main(forms().get<FormMain>()) {}

    // A picture of the given size in one colour, shown in Picture2 at its own size.
    void showPicture(QSize size, QColor colour)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        ui(main).Picture2->setPicture(picture);
        ui(main).Picture2->resize(size);
        ui(main).Picture2->show();
    }

    // A one-entry list whose current entry is `path`.
    void showEntry(const QString& path)
    {
        listModel().FileData.assign(1, ListEntry{});
        listModel().FileData.push_back(ListEntry{path, QString(), QStringLiteral("9999"), QString(), QString()});
        listModel().setItemCount(1);
        listModel().setCurrentIndex(1);
        ui(main).TextFileName->setText(path);
    }

    QImage stored(int k) const { return readPicture(storeEntryPath(k)); }

    QImage readPicture(const QString& virtualPath) const
    {
        QImage image;
        image.loadFromData(env.readBytes(virtualPath));
        return image.convertToFormat(QImage::Format_RGB32);
    }

    TestEnvironment env;
    FormMain& main;
};

} // namespace vt::test
