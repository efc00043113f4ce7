/*
 * Exports small books with runExport and opens the resulting HTML pages in headless Chromium. A
 * harness page's script writes its result line into its own body, and the browser prints that body
 * with --dump-dom. The first test builds three pages from generated PNG pictures and WAV tones
 * converted to MP3, then walks them forward and back through the next and previous buttons,
 * checking every picture and sound player. The second exports a plain book and one whose texts
 * carry markup, then compares the element and attribute shapes the browser parsed for each. Both
 * tests skip when no chromium executable is found on the path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <sndfile.h>

#include "htmlexport/ExportRun.h"
#include "htmlexport/Mp3Encoder.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/Waits.h"

using namespace vt;

namespace {

// Turns a UTF-8 literal into a QString.
QString q(const char* text) { return QString::fromUtf8(text); }

// Writes half a second of mono 16-bit PCM WAV to the host path: 11025 samples at 22050 Hz of a 330
// Hz sine with a peak of 6000, well inside the 16-bit range. ASSERT_NE in a void helper returns
// only from the helper, so a failed open does not by itself stop the calling test.
void writeTone(const QString& host)
{
    SF_INFO info {};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(host).constData(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    std::vector<short> samples(11025);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(6000 * std::sin(2 * M_PI * 330.0 * static_cast<double>(i) / 22050));
    // With one channel, each short is one frame, so the frame count equals the sample count.
    sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
}

// A page that walks the book inside a frame: next from page 1 until the next link
// names the page itself, then previous back to page 1. On every page each picture
// must have loaded, and the page's own audio element must have controls (browsers
// start no sound by themselves) and a source that loads as playable sound; the
// result is written into the harness's own body, which the browser prints.
const char* const kHarness = R"(<!DOCTYPE html><html><body><iframe id="f" width="800" height="600"></iframe>
<pre id="out">RUNNING</pre><script>
const f = document.getElementById('f'), out = document.getElementById('out');
const visited = [], problems = [];
let forward = true;
function done() { out.textContent = 'RESULT visited=' + visited.join(',') + ' problems=' + problems.join(';'); }
function linkWith(d, picture) {
  for (const a of d.querySelectorAll('a')) {
    const img = a.querySelector('img');
    if (img && img.getAttribute('src').endsWith(picture)) return a.href;
  }
  return null;
}
function checkSound(d, name) {
  const audio = d.querySelector('audio');
  if (!audio) { problems.push('no audio on ' + name); return Promise.resolve(); }
  if (!audio.controls) problems.push('no controls on ' + name);
  if (!audio.getAttribute('src')) { problems.push('no source on ' + name); return Promise.resolve(); }
  if (audio.canPlayType('audio/mpeg') === '') problems.push('cannot play mp3');
  return new Promise(resolve => {
    const loaded = () => {
      if (!(audio.duration > 0)) problems.push('silent sound on ' + name);
      resolve();
    };
    audio.addEventListener('loadedmetadata', loaded);
    audio.addEventListener('error', () => { problems.push('sound ' + audio.src + ' on ' + name); resolve(); });
    if (audio.readyState >= 1) { loaded(); return; }
    audio.load();
  });
}
async function onPage() {
  const d = f.contentDocument;
  const name = f.contentWindow.location.pathname.split('/').pop();
  visited.push(name.replace('page', '').replace('.html', ''));
  for (const img of d.images) {
    if (!img.complete) await new Promise(r => { img.onload = r; img.onerror = r; });
    if (img.naturalWidth === 0) problems.push('picture ' + img.getAttribute('src') + ' on ' + name);
  }
  await checkSound(d, name);
  const next = linkWith(d, forward ? 'right.bmp' : 'left.bmp');
  if (!next) { problems.push('no link on ' + name); done(); return; }
  if (next === f.contentWindow.location.href) {
    if (!forward) { done(); return; }
    forward = false;
    const back = linkWith(d, 'left.bmp');
    if (back === f.contentWindow.location.href) { done(); return; }
    f.src = back;
    return;
  }
  f.src = next;
}
f.onload = () => { onPage().catch(e => { problems.push('error ' + e); done(); }); };
f.src = 'BOOK';
</script></body></html>)";

} // namespace

// The exported book in headless Chromium: every page is reached through the next
// and previous buttons, every picture it links loads, and every page has a sound
// player whose sound loads.
TEST(BrowserEndToEnd, BookPagesLinkEachOtherAndTheirMedia)
{
    // Skips rather than fails where chromium is not on PATH.
    const QString browser = QStandardPaths::findExecutable(q("chromium"));
    if (browser.isEmpty())
        GTEST_SKIP() << "chromium is not installed";
    test::TestEnvironment env;
    // An empty file gives the pictures folder a place on the host before QImage::save writes into
    // it, since saving does not create folders.
    env.writeBytes(q("C:\\pics\\.keep"), "");
    // File names with a space, a # and a % check that the links the export writes still reach the
    // files, since the harness requires every picture to load.
    const char* names[] = {"Red One.png", "green#2.png", "blue%3.png"};
    const Qt::GlobalColor colours[] = {Qt::red, Qt::green, Qt::blue};
    // Entry 0 stays empty; the three page entries follow at indexes 1 to 3.
    std::vector<ListEntry> entries(1);
    for (int i = 0; i < 3; ++i) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colours[i]);
        const QString picture = q("C:\\pics\\") + q(names[i]);
        ASSERT_TRUE(image.save(env.host(picture), "PNG"));
        const QString sound = q("C:\\pics\\voice ") + QString::number(i + 1) + q(".wav");
        writeTone(env.host(sound));
        ListEntry e;
        e[0] = picture;
        e[1] = sound;
        // Column 0 holds the picture, column 1 the sound and column 3 the page text.
        e[3] = q("<<<<<\r\npage <b>") + QString::number(i + 1);
        entries.push_back(e);
    }
    ExportSettings settings;
    settings.mainDir = q("C:\\Book");
    // Each button image is filled gray at 32 by 20, so the exported next and previous buttons have
    // pictures that load and match the harness's checks.
    for (auto& image : settings.buttonImages) {
        image = QImage(32, 20, QImage::Format_RGB32);
        image.fill(Qt::gray);
    }
    ExportHooks hooks;
    // Conversion runs through ConvertWavToMP3, so the pages link real MP3 files, which the harness
    // requires to report a positive duration.
    hooks.convert = [](const QString& wav, const QString& mp3, std::int16_t ratio) {
        return ConvertWavToMP3(wav, mp3, ratio);
    };
    // Three pages from the entry list; a page count other than 3, or any failure in the outcome,
    // stops the test before the browser starts.
    const ExportOutcome outcome = runExport(settings, entries, 3, hooks);
    ASSERT_EQ(outcome.pages, 3);
    ASSERT_FALSE(outcome.anyFailure());

    const QString harness = env.root() + q("/harness.html");
    QFile file(harness);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The BOOK marker becomes the path of page 1 relative to the harness, which sits at the
    // environment root.
    file.write(QByteArray(kHarness).replace("BOOK", "Book/html/page1.html"));
    file.close();

    QProcess chromium;
    // File access between local files lets the harness read the frame's document. The autoplay
    // flag lifts the user-gesture rule, and the profile under the environment root keeps browser
    // state inside the test. The virtual time budget lets pages and sounds load before --dump-dom
    // prints the DOM.
    chromium.start(browser, {q("--headless"), q("--no-sandbox"), q("--disable-gpu"), q("--allow-file-access-from-files"),
                             q("--autoplay-policy=no-user-gesture-required"), q("--user-data-dir=") + env.root() + q("/profile"),
                             q("--virtual-time-budget=20000"), q("--dump-dom"), q("file://") + harness});
    // Waits up to the shared program run limit for Chromium to exit.
    ASSERT_TRUE(chromium.waitForFinished(test::kProgramRunLimitMs));
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    const qsizetype at = dom.indexOf(q("RESULT "));
    // Without a RESULT line the harness never finished, so the dump and Chromium's error output
    // are printed to show why.
    ASSERT_GE(at, 0) << dom.toStdString() << chromium.readAllStandardError().toStdString();
    // Cuts from RESULT up to the next '<', which is the closing tag of the pre element that holds
    // the result.
    const QString result = dom.mid(at, dom.indexOf(u'<', at) - at).trimmed();
    // Visiting 1,2,3,2,1 means the next link on page 3 named page 3 itself and the previous link
    // on page 1 named page 1; an empty problems list means every picture, player and sound check
    // passed.
    EXPECT_EQ(result, q("RESULT visited=1,2,3,2,1 problems="));
}

namespace {

// Loads two pages side by side and prints, for each, its elements as the browser
// built them: each element's name and its attributes' names, in document order.
const char* const kShapeHarness = R"(<!DOCTYPE html><html><body><pre id="out">RUNNING</pre><script>
const out = document.getElementById('out'), shapes = {};
function shape(d) {
  return [...d.querySelectorAll('*')].map(e => [e.localName, ...[...e.attributes].map(a => a.name)].join(' ')).join(';');
}
for (const name of ['PLAIN', 'HOSTILE']) {
  const f = document.createElement('iframe');
  f.onload = () => {
    shapes[name] = shape(f.contentDocument);
    if (Object.keys(shapes).length === 2)
      out.textContent = 'SHAPE ' + shapes.PLAIN + '\nSHAPE ' + shapes.HOSTILE + '\nEND';
  };
  f.src = name + '/html/page1.html';
  document.body.appendChild(f);
}
</script></body></html>)";

} // namespace

// The pages as a browser parses them: a book whose list and window texts try to
// plant markup has the same elements and attributes as the same book with plain
// texts, and no script.
TEST(BrowserEndToEnd, PlantedMarkupAddsNoElementToTheParsedPage)
{
    const QString browser = QStandardPaths::findExecutable(q("chromium"));
    if (browser.isEmpty())
        GTEST_SKIP() << "chromium is not installed";
    test::TestEnvironment env;
    // One book per row: its folder, main and sound entries, comment, parent page address and
    // background colour.
    struct Book {
        const char* folder;
        const char* main;
        const char* sound;
        const char* comment;
        const char* parent;
        const char* colour;
    };
    // The HOSTILE row puts quotes, tags and event handlers into each field that the PLAIN row
    // fills with ordinary values; the folder names match the names the shape harness loads.
    const Book books[] = {
        {"C:\\PLAIN", "http://x.example/a.jpg", "http://y.example/s.mp3", "<<<<<hello", "../../index.html", "#808080"},
        {"C:\\HOSTILE", "http://x.example/\"><script>alert(2)</script>", "http://y.example/a b\" onerror=\"alert(3)",
         "<<<<<<img src=x onerror=alert(1)>", "x\" onclick=\"alert(4)", "\"><script>alert(5)</script>"},
    };
    for (const Book& book : books) {
        // Entry 0 is left empty and entry 1 is the book's one page.
        std::vector<ListEntry> entries(2);
        entries[1][0] = q(book.main);
        entries[1][1] = q(book.sound);
        entries[1][3] = q(book.comment);
        ExportSettings settings;
        settings.mainDir = q(book.folder);
        settings.parentPage = q(book.parent);
        settings.backColor = q(book.colour);
        for (auto& image : settings.buttonImages) {
            image = QImage(8, 8, QImage::Format_RGB32);
            image.fill(Qt::gray);
        }
        // Each book must export exactly one page before the browser compares them.
        ASSERT_EQ(runExport(settings, entries, 1, ExportHooks()).pages, 1);
    }
    const QString harness = env.root() + q("/shapes.html");
    QFile file(harness);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The shape harness is written unchanged; its PLAIN and HOSTILE names resolve to the two book
    // folders beside it.
    file.write(kShapeHarness);
    file.close();

    // No name is looked up: the pages' web addresses lead nowhere.
    QProcess chromium;
    chromium.start(browser, {q("--headless"), q("--no-sandbox"), q("--disable-gpu"), q("--allow-file-access-from-files"),
                             q("--user-data-dir=") + env.root() + q("/profile"), q("--host-resolver-rules=MAP * ~NOTFOUND"),
                             q("--virtual-time-budget=10000"), q("--dump-dom"), q("file://") + harness});
    ASSERT_TRUE(chromium.waitForFinished(test::kProgramRunLimitMs));
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    const qsizetype at = dom.indexOf(q("SHAPE "));
    ASSERT_GE(at, 0) << dom.toStdString() << chromium.readAllStandardError().toStdString();
    // The text between the first SHAPE and \nEND splits into one line per book, PLAIN first.
    const QStringList shapes = dom.mid(at, dom.indexOf(q("\nEND"), at) - at).split(u'\n');
    ASSERT_EQ(shapes.size(), 2) << dom.toStdString();
    // The plain page must contain an image with src and border attributes, so the comparison below
    // is not made between two empty shapes.
    EXPECT_TRUE(shapes[0].contains(q("img src border"))) << shapes[0].toStdString();
    // An identical shape means the hostile texts added no element and no attribute.
    EXPECT_EQ(shapes[1], shapes[0]);
    // No script element appears in the hostile page either.
    EXPECT_FALSE(shapes[1].contains(q("script")));
}
