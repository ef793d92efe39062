#pragma once

// The windows' fonts by their Windows names. Each takes the first installed family of a
// fallback list of the same kind (NanumGothic for the Hangul font), so every window gets the
// same face for the same name.

#include <QFont>

namespace fonts {

QFont msSansSerif(int pixelSize, bool bold = false);
QFont gulim(int pixelSize, bool bold = false);
QFont courierNew(int pixelSize, bool bold = false);

} // namespace fonts
