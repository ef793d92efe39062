#include "graph/widgets/readoutstrip.h"

#include "graph/widgets/graphaccessibility.h"

void ReadoutStrip::setReadout(const QString &text)
{
    setAnnouncedName(this, text);
}
