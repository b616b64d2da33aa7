#include <QGuiApplication>

// Start-up proper (platform, presets, screen, translator, shell, QML) comes with the shell.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    return 0;
}
