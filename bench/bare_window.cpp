// The floor for start-up figures: a bare Qt window with one label of Chinese text, so that
// the same fonts load as in the program.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("农历 Lunisol"));
    label.setWindowTitle(QStringLiteral("Bare Qt window"));
    label.resize(473, 358);
    label.show();
    return QApplication::exec();
}
