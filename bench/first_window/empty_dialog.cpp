// The yardstick of the first-window benchmark: a Qt program that shows one empty dialog.
#include <QApplication>
#include <QDialog>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.show();
    return QApplication::exec();
}
