#pragma once

// The window's fonts by their Windows names, each falling back to an installed font of the
// same kind when the named one is missing (NanumGothic for the Hangul font).

#include <QFont>

namespace fonts {

QFont msSansSerif(int pixelSize, bool bold = false);
QFont gulim(int pixelSize, bool bold = false);

} // namespace fonts
