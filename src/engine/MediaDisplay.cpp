#include "engine/MediaDisplay.h"

#include <QPointer>

#include "engine/CleareDisp.h"
#include "engine/PictureDisplay.h"
#include "engine/SoundPlayer.h"
#include "mainwindow/FormComment.h"
#include "mainwindow/FormMain.h"
#include "platform/FormRegistry.h"

namespace vt {
namespace {

void record(const QString& call)
{
    displayCallLog() << call;
}

void record(const char* name, const QString& argument)
{
    displayCallLog() << QString::fromLatin1(name) + u' ' + argument;
}

} // namespace

QStringList& displayCallLog()
{
    static QStringList log;
    return log;
}

std::int16_t& WebShown()
{
    static std::int16_t shown = False;
    return shown;
}

void ShowText() { record(QStringLiteral("ShowText")); }
void ShowAnime() { record(QStringLiteral("ShowAnime")); }
void ShowMidi() { record(QStringLiteral("ShowMidi")); }
void ShowInternet() { record(QStringLiteral("ShowInternet")); }
void ShowVRML() { record(QStringLiteral("ShowVRML")); }
void ShowNFF() { record(QStringLiteral("ShowNFF")); }
void RunExeFile() { record(QStringLiteral("RunExeFile")); }
void ShowCDMusic() { record(QStringLiteral("ShowCDMusic")); }
void PlayWaveEntry() { record(QStringLiteral("PlayWaveEntry")); }

void setAnimeDisplaySize(int size) { record("setAnimeDisplaySize", QString::number(size)); }
void stopAnimePlayback() { record(QStringLiteral("stopAnimePlayback")); }
void navigateWebBrowser(const QString& address) { record("navigateWebBrowser", address); }
void webBrowserBack() { record(QStringLiteral("webBrowserBack")); }
void webBrowserForward() { record(QStringLiteral("webBrowserForward")); }

void CommandFull_Click()
{
    record(QStringLiteral("CommandFull_Click"));
    if (FormMain* main = forms().ifLoaded<FormMain>()) {
        main->FullModePending = True;
        main->ListOpenPending = False;
    }
}

void FORMNORMALSIZE() { record(QStringLiteral("FORMNORMALSIZE")); }

void CallCommentSetting(const QString& name) { record("CallCommentSetting", name); }
void CallTextSetting(const QString& name) { record("CallTextSetting", name); }
void CallPictureBackColor(const QString& name) { record("CallPictureBackColor", name); }

void hideItemEditorPanels() { record(QStringLiteral("hideItemEditorPanels")); }
void CommandWriteCommentOnPic_Click() { record(QStringLiteral("CommandWriteCommentOnPic_Click")); }

void installPictureDisplayHooks()
{
    PictureDisplayHooks& hooks = pictureDisplayHooks();
    hooks.clearDisplay = [](const QString& tag) { CleareDisp(tag); };
    hooks.playWave = [](const QString& path) { soundPlayer().playWave(path); };
    hooks.hideMusicPlayer = [] {
        if (FormMain* main = forms().ifLoaded<FormMain>())
            main->MediaPlayer2->hide();
    };
    hooks.openMusic = [](const QString& path) { soundPlayer().openMusic(path); };
    // The comment window is filled by the showing; a re-display only shows it again,
    // and never brings up an empty one.
    hooks.showComment = [] {
        FormMain* main = forms().ifLoaded<FormMain>();
        FormComment* comment = forms().ifLoaded<FormComment>();
        if (main && comment)
            comment->showOwned(main);
    };
}

} // namespace vt
