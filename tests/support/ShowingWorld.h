#pragma once

#include <vector>

#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QStringList>

#include "core/ListModel.h"
#include "core/CommandVocabulary.h"
#include "core/ListParse.h"
#include "core/Shared.h"
#include "engine/MediaDisplay.h"
#include "engine/PlayState.h"
#include "engine/SoundPlayer.h"
#include "mainwindow/FormMain.h"
#include "platform/FormRegistry.h"
#include "platform/TextCodec.h"
#include "support/MediaFakes.h"
#include "support/TestEnvironment.h"
#include "support/TestText.h"

namespace vt::test {

// One test's main window with the sound recorded instead of played and the
// display routines' log emptied. The book of tests/data/show-entries.lst is put on
// drive C: by loadBook():
//   1 C:\Book\red.png    picture, WAV companion chime.wav, inline comment "Red page"
//   2 C:\Book\notes.txt  text, program companion tool.exe
//   3 C:\Book\broken.jpg a file that is no picture
//   4 C:\Book\gone.jpg   missing
//   5 C:\Book\blue.bmp   picture, comment file blue_Com.txt (CP932), FORMMAXIMAMSIZE
//   6 C:\Book\voice.wav  WAV entry, inline comment "Listen"
class ShowingWorld {
public:
    ShowingWorld() : soundScope_(&sound)
    {
        main = &forms().get<FormMain>();
        displayCallLog().clear();
        setWebShown(false);
    }
    ~ShowingWorld() { displayCallLog().clear(); }

    void put(const char* virtualPath, const QByteArray& bytes) const { env.writeBytes(u8(virtualPath), bytes); }

    void loadBook()
    {
        put(R"(C:\Book\red.png)", fixture(QStringLiteral("red-page.png")));
        put(R"(C:\Book\chime.wav)", fixture(QStringLiteral("tiny-chime.wav")));
        put(R"(C:\Book\notes.txt)", "Some notes\r\n");
        put(R"(C:\Book\tool.exe)", "MZ");
        put(R"(C:\Book\broken.jpg)", fixture(QStringLiteral("undecodable-picture.jpg")));
        put(R"(C:\Book\blue.bmp)", fixture(QStringLiteral("blue-page.bmp")));
        put(R"(C:\Book\blue_Com.txt)", fixture(QStringLiteral("blue-page-comment.txt")));
        put(R"(C:\Book\voice.wav)", fixture(QStringLiteral("tiny-chime.wav")));

        // The list is in English words, which opening it would load.
        SetCommandWords(QStringLiteral("EG"));
        const BlockWords words = blockWordsInForce();
        std::vector<ListEntry> rows;
        for (const QString& line : splitLines(textcodec::decodeFile(fixture(QStringLiteral("show-entries.lst"))))) {
            if (line.trimmed().isEmpty() || isListCommentLine(line))
                continue;
            rows.push_back(parseListLine(line.trimmed(), words).row);
        }
        setRows(rows);
    }

    // Rows 1 .. n of the list table; nothing is shown yet.
    void setRows(const std::vector<ListEntry>& rows) const
    {
        listModel().FileData.assign(1, ListEntry{});
        listModel().FileData.insert(listModel().FileData.end(), rows.begin(), rows.end());
        listModel().setItemCount(static_cast<std::int32_t>(rows.size()));
        listModel().setCurrentIndex(0);
    }

    // A row with only its main file.
    static ListEntry entry(const char* mainPath, const char* companion = "", const char* comment = "",
                           const char* option = "")
    {
        ListEntry row = defaultListRow();
        row[0] = u8(mainPath);
        row[1] = u8(companion);
        row[3] = u8(comment);
        row[4] = u8(option);
        return row;
    }

    // The display routines and later windows asked for so far, then forgotten.
    QStringList takeLog() const
    {
        QStringList log = displayCallLog();
        displayCallLog().clear();
        return log;
    }

    TestEnvironment env;
    RecordingSoundPlayer sound;
    FormMain* main = nullptr;

private:
    ScopedSoundPlayer soundScope_;
};

// Each change of what a counter box and a file name box show, in order
// ("count 3", "name C:\Book\blue.bmp"), for as long as the trace lives.
class CounterAndNameTrace {
public:
    CounterAndNameTrace(QLineEdit* counter, QLineEdit* name)
    {
        QObject::connect(counter, &QLineEdit::textChanged, &guard_,
                         [this](const QString& text) { changes << QStringLiteral("count ") + text; });
        QObject::connect(name, &QLineEdit::textChanged, &guard_,
                         [this](const QString& text) { changes << QStringLiteral("name ") + text; });
    }

    QStringList changes;

private:
    // Ends the connections with the trace.
    QObject guard_;
};

} // namespace vt::test
