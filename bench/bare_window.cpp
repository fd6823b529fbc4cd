// The yardstick for app_start_bench: the least a Qt Widgets program does to
// show a window of the same size, started the same way.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1400, 800);
    window.show();
    return app.exec();
}
