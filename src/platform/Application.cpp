#include "platform/Application.h"

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <fontconfig/fontconfig.h>

#include <future>
#include <utility>

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QLibraryInfo>
#include <QOpenGLContext>
#include <QTranslator>

// Qt's setter of the context that every OpenGL context of the process shares with
// (declared in Qt's private qopenglcontext_p.h, exported by Qt GUI). QGuiApplication
// makes that context itself only when sharing was asked for before it existed.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace vt {

namespace {

// A list of tens of thousands of lines is read, converted and shown through
// buffers of several megabytes. The allocator's default hands each of them back to
// the system when it is freed and has every page of the next one faulted in again,
// which cost more than the copying itself: buffers up to 32 MB come from the heap,
// and up to 64 MB of it freed stays for the next operation. Larger ones (a decoded
// photograph of many megapixels) still go back to the system at once.
void keepLargeBuffersForReuse()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

// What the first window's first font costs: fontconfig reads its configuration
// (some sixty XML files) and maps the caches of every font folder, and listing the
// fonts, as Qt's font database does at its first use, reads those caches through.
void readFontConfiguration()
{
    if (FcInit() != FcTrue)
        return;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_SPACING, FC_FILE, FC_INDEX,
                                               FC_LANG, FC_CHARSET, FC_FOUNDRY, FC_SCALABLE, FC_PIXEL_SIZE, FC_WIDTH,
                                               FC_FAMILYLANG, FC_CAPABILITY, static_cast<char*>(nullptr));
    if (pattern && properties) {
        if (FcFontSet* fonts = FcFontList(nullptr, pattern, properties))
            FcFontSetDestroy(fonts);
    }
    if (properties)
        FcObjectSetDestroy(properties);
    if (pattern)
        FcPatternDestroy(pattern);
}

} // namespace

std::future<void> startReadingFontConfiguration()
{
    return std::async(std::launch::async, readFontConfiguration);
}

void prepareProcessEnvironment()
{
    keepLargeBuffersForReuse();
    // The FFmpeg back end crashes without an audio device and plays no MIDI.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    // CD tracks of disc images (cdda://IMAGE.cue#N) open only through libcdio's
    // source; the default cdparanoia source cannot read a cue sheet.
    if (qEnvironmentVariableIsEmpty("GST_PLUGIN_FEATURE_RANK"))
        qputenv("GST_PLUGIN_FEATURE_RANK", "cdiocddasrc:MAX");
    // The web view's sandbox cannot run as root.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void prepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("Vellumtrove"));
    QApplication::setQuitOnLastWindowClosed(false);
    // The program speaks Japanese whatever the system's language: Qt's own texts
    // (the buttons of message boxes, the file, folder, font and colour dialogs)
    // come from Qt's Japanese translations.
    auto* qtTexts = new QTranslator(QCoreApplication::instance());
    if (qtTexts->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
    else
        delete qtTexts;
    // Settings files and windows name the Windows fonts; the Japanese fonts of
    // this system stand in for them. The proportional ones (MS UI Gothic, MS
    // PGothic) get the proportional IPA font, whose narrower kana let every caption
    // read in full at the windows' sizes, as it does in the font it was laid out
    // for; the fixed-pitch ones get the fixed-pitch IPA font.
    for (const char* name : {"MS UI Gothic", "ＭＳ Ｐゴシック", "MS PGothic"})
        QFont::insertSubstitutions(QString::fromUtf8(name), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    for (const char* name : {"ＭＳ ゴシック", "MS Gothic"})
        QFont::insertSubstitutions(QString::fromUtf8(name), {QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic")});
    // The windows' own font, unless a window names another.
    QApplication::setFont(QFont(QStringLiteral("MS UI Gothic"), 9));
}

namespace {

QList<QImage> readPngPictures(const QStringList& paths)
{
    QList<QImage> pictures;
    for (const QString& path : paths) {
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        QImage picture = reader.read();
        if (!picture.isNull())
            pictures << std::move(picture);
    }
    return pictures;
}

QIcon iconOfPictures(const QList<QImage>& pictures)
{
    QIcon icon;
    for (const QImage& picture : pictures)
        icon.addPixmap(QPixmap::fromImage(picture));
    return icon;
}

} // namespace

void setWindowIconOfPngFilesSoon(const QStringList& paths)
{
    // Pictures are thread-safe; the icon, made of pixmaps, is made where the windows are.
    const std::shared_future<QList<QImage>> pictures =
        std::async(std::launch::async, readPngPictures, paths).share();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [pictures] { QApplication::setWindowIcon(iconOfPictures(pictures.get())); },
        Qt::QueuedConnection);
}

void shareOpenGLContexts()
{
    if (QOpenGLContext::globalShareContext())
        return;
    // What Qt::AA_ShareOpenGLContexts asks QGuiApplication to make at start; the
    // attribute itself may only be set before QGuiApplication exists.
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    // Where no OpenGL is to be had (the offscreen platform) the context stays
    // invalid, and the web view draws without it, as it would have at start.
    context->create();
    qt_gl_set_global_share_context(context);
}

} // namespace vt
