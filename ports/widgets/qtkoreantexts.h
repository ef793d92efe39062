#pragma once

// Qt's own texts in Korean: the fields' context menus (실행 취소, 잘라내기, ...), the file and
// colour dialogs and the standard buttons, whatever the user's locale, since the whole
// interface is Korean. The catalogue is Qt's own, from where Qt keeps its translations (Debian's
// qt6-translations-l10n); without it Qt's texts stay English and nothing else changes.

class QCoreApplication;

// Installs the catalogue on app, which keeps it; true when it was found.
bool installQtKoreanTexts(QCoreApplication &app);
