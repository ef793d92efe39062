/*
 * Loads Qt's Korean catalogue from Qt's translations directory and installs it on the application.
 */
#include "ports/widgets/qtkoreantexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installQtKoreanTexts(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(
            QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A catalogue that fails to load is deleted at once, so nothing is left parented to app.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
