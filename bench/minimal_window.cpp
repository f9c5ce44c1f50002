// The least a Qt Widgets program does to show a window with one line edit: the yardstick for
// start-up. With --quit it ends once the window is exposed; otherwise it runs until killed.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(854, 556);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(16, 16, 200, 21);
    window.show();
    if (argc > 1 && qstrcmp(argv[1], "--quit") == 0) {
        return QTest::qWaitForWindowExposed(&window) ? 0 : 1;
    }
    return app.exec();
}
