#pragma once

// The text of a single-line field that ends up on one line of a file (the function input, a
// caption): a line break or TAB that the user pastes, or a program sets, becomes a space
// (rt::onOneLine), as it is in the list.

#include <QString>

#include <functional>

class QLineEdit;

// text with each line break (CR LF, CR, LF) and each TAB as one space.
QString onOneLine(const QString &text);

// Gives edit, whose text has just changed to text, the text kept(text) when that differs: the
// caret stays after the same characters, and the modified flag as it was.
void keepTextAs(
    QLineEdit *edit, const QString &text, const std::function<QString(const QString &)> &kept);

// From now on every text of edit is put on one line.
void keepOnOneLine(QLineEdit *edit);
