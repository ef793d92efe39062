#include "graph/widgets/readoutstrip.h"

#include "ports/widgets/announcements.h"

void ReadoutStrip::setReadout(const QString &text)
{
    setAnnouncedName(this, text);
}
