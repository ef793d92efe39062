#include "app/startup.h"

#include "ports/widgets/qtkoreantexts.h"

#include <QCommandLineParser>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt's own command-line options, which the application object takes from the arguments.
struct QtOption
{
    const char *name;
    bool takesValue;
};

constexpr QtOption qtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"reverse", false},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"name", true},
    {"title", true},
    {"visual", true},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    {"testability", false},
    {"qmljsdebugger", true},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
};

void addQtOptions(QCommandLineParser &parser)
{
    for (const QtOption &qt : qtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

QtMessageHandler messagesBeforeStart = nullptr;

// Qt ends a program whose platform plugin cannot start with a fatal message, which aborts;
// brisel ends with status 1 instead.
void endOnFatalMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (messagesBeforeStart)
        messagesBeforeStart(type, context, text);
    if (type == QtFatalMsg)
        std::_Exit(1);
}

// The pictures of app/brisel.svg rendered when the program was built, as raw premultiplied
// ARGB32 pixels: an image reader would load every image-format plugin to find one for PNG.
QIcon windowIcon()
{
    QIcon icon;
    for (int size : {32, 64}) {
        const QByteArray pixels
            = QResource(QStringLiteral(":/icons/%1.argb").arg(size)).uncompressedData();
        if (pixels.size() != qsizetype(size) * size * 4)
            continue;
        const QImage image(reinterpret_cast<const uchar *>(pixels.constData()), size, size,
            QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}

} // namespace

std::optional<int> answerCommandLine(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("brisel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BRISEL_VERSION));
    QCommandLineParser parser;
    // Qt's options begin with one dash (-platform), so every option is read as a word.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Scientific calculator with a unit converter and a function plotter."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
        QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
        QStringLiteral("Shows the version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    addQtOptions(parser);

    if (!parser.parse(argumentList(argc, argv))) {
        print(stderr, QStringLiteral("brisel: %1\nTry 'brisel --help'.\n").arg(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help)) {
        // Without an application object the parser cannot know the program's name.
        print(stdout,
            parser.helpText().replace(QLatin1String("<executable_name>"), QLatin1String("brisel")));
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("brisel %1\n").arg(QStringLiteral(BRISEL_VERSION)));
        return 0;
    }
    return std::nullopt;
}

std::unique_ptr<BriselApplication> startApplication(int &argc, char **argv)
{
    messagesBeforeStart = qInstallMessageHandler(endOnFatalMessage);
    auto app = std::make_unique<BriselApplication>(argc, argv);
    qInstallMessageHandler(messagesBeforeStart);

    QGuiApplication::setDesktopFileName(QStringLiteral(BRISEL_APP_ID));
    installQtKoreanTexts(*app);
    QApplication::setWindowIcon(windowIcon());
    return app;
}
