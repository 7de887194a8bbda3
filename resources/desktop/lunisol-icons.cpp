// Renders one icon of the hicolor theme at build time: a pixel-art picture scaled to
// SIZE x SIZE by repeating pixels, so that its edges stay sharp, written as PNG.
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: lunisol-icons PICTURE SIZE OUTPUT.png\n");
        return 1;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    bool isNumber = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&isNumber);
    if (picture.isNull() || !isNumber || size < picture.width() || size < picture.height()) {
        std::fprintf(stderr, "lunisol-icons: cannot render %s at %s pixels\n", argv[1], argv[2]);
        return 1;
    }
    // scaled() by default takes the nearest pixel, without smoothing.
    const QImage icon = picture.convertToFormat(QImage::Format_ARGB32).scaled(size, size);
    if (!icon.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "lunisol-icons: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
