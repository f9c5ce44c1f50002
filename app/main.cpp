#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Skyloom"));
    window.resize(854, 556);
    window.show();
    return app.exec();
}
