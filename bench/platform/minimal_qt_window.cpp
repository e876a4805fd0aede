// The anchor for the program's start: the least a Qt Widgets window with a tab strip and a text
// box costs to reach the screen on this machine, built with the same compiler and flags.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Minimal");
    auto* tabs = new QTabWidget;
    auto* line = new QLineEdit;
    tabs->addTab(line, "New request");
    window.setCentralWidget(tabs);
    window.resize(1000, 700);
    window.show();
    line->setFocus();
    return QApplication::exec();
}
