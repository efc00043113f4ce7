// The least a picture viewer does to show a picture: a window of the given size with
// the picture decoded at the size it is shown, scaled to fit and centred. The start
// benchmark (start_bench) measures the program against this.
//
//   start_minimal_viewer PICTURE WIDTH HEIGHT

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QSize window(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    reader.setScaledSize(reader.size().scaled(window, Qt::KeepAspectRatio));
    QLabel label;
    label.setAlignment(Qt::AlignCenter);
    label.setStyleSheet(QStringLiteral("background: black"));
    label.setPixmap(QPixmap::fromImage(reader.read()));
    label.setGeometry(0, 0, window.width(), window.height());
    label.show();
    return app.exec();
}
