#pragma once

#include <cstdint>
#include <functional>

#include <QString>
#include <QStringList>

namespace vt {

// The display routines of the media kinds other than pictures, and the work of the
// main window that showing an entry asks for (full display, presets, the item
// editor's panels, comment stamping). Every one works on the loaded main window and
// the current entry (row CurrentIndex of the list table) and does nothing without
// the main window.
//
// Each tells displayCallObserver() its name (and its argument, after a blank) when
// another part of the program calls it; calls that one of these routines makes to
// another (the clearing inside a display routine) are its own steps and are not
// told.

// Text entries in Text1.
void ShowText();
// Video and animation in the first media player.
void ShowAnime();
// Music (MIDI, MP3) in the second media player.
void ShowMidi();
// Web content in the web browser.
void ShowInternet();
// 3D models in the external VRML and NFF viewers.
void ShowVRML();
void ShowNFF();
// Starts the entry's program, with the companion file as its argument.
void RunExeFile();
// CD audio tracks in the CD window.
void ShowCDMusic();
// Plays a WAV entry itself (asynchronously; the medium shown before stays).
void PlayWaveEntry();

// Fits the viewer of the shown entry to the frame again after the main window was
// laid out anew: by the auto-start word that matched the entry, or else by its kind
// code. Nothing else of the showing is repeated, except the picture display and the
// sound of a WAV entry.
void ReShowAfterResize();

// The kind code the last re-layout computed for the shown entry's main file.
QString& KindCode();

// Starts an entry's program (virtual path) with its arguments (virtual paths, or
// plain words when they name no drive) through the launcher, in the program's own
// folder. Only an existing regular file with execute permission starts; while
// automatic paging runs, a program still running from an earlier start of the same
// command is not started again. False when nothing was started.
bool startEntryProgram(const QString& program, const QStringList& arguments);

// The display size of the first media player: 0 its default size, 3 full screen.
void setAnimeDisplaySize(int size);
// Stops the first media player's playback.
void stopAnimePlayback();
// Sends the web browser to a local file ("" empties it; anything that names no
// regular file is refused), and back or forward one page.
void navigateWebBrowser(const QString& address);
void webBrowserBack();
void webBrowserForward();

// Switch the loaded main window to the full display and back (its own procedures
// of the same names). The full-display call sets FullModePending and clears
// ListOpenPending even when no entry is shown and the window stays as it is, since
// the rest of a showing reads them.
void CommandFull_Click();
void FORMNORMALSIZE();

// Style presets from a preset file of the data folder.
void CallCommentSetting(const QString& name);
void CallTextSetting(const QString& name);
void CallPictureBackColor(const QString& name);

// Hides the item editor's panels for adding a wait and for saving.
void hideItemEditorPanels();
// Stamps the comment of the shown entry into its picture.
void CommandWriteCommentOnPic_Click();

// Told of each routine another part of the program asks for; empty in the program.
// Tests install one to follow the requests that leave nothing on the screen.
std::function<void(const QString& call)>& displayCallObserver();

// Routes the picture display's work (clearing, companion sound and music, comment
// window) to the media and comment modules. The main window installs them when it
// is created.
void installPictureDisplayHooks();

} // namespace vt
