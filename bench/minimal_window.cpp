// The least a Qt Widgets program does to show a window: the yardstick for start-up.
#include <QApplication>
#include <QTest>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(854, 556);
    window.show();
    return QTest::qWaitForWindowExposed(&window) ? 0 : 1;
}
