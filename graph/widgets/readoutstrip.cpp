/*
 * Keeps the read-out as the strip's accessible name and lays a label, created on first use, over
 * the whole strip for notices. setReadout hides any notice, and resizeEvent keeps the label
 * covering the strip before it emits resized.
 */
#include "graph/widgets/readoutstrip.h"

#include "graph/widgets/elidedlabel.h"
#include "ports/widgets/announcements.h"

void ReadoutStrip::setReadout(const QString &text)
{
    hideNotice();
    setAnnouncedName(this, text);
}

void ReadoutStrip::showNotice(const QString &text)
{
    if (!m_notice) {
        m_notice = new ElidedLabel({}, this);
        m_notice->setObjectName(QStringLiteral("ReadoutNotice"));
        m_notice->setAutoFillBackground(true);
        m_notice->setContentsMargins(4, 0, 4, 0);
    }
    m_notice->setText(text);
    m_notice->setGeometry(rect());
    m_notice->raise();
    m_notice->show();
}

void ReadoutStrip::hideNotice()
{
    if (m_notice)
        m_notice->hide();
}

QString ReadoutStrip::notice() const
{
    // A notice that was created and then hidden reads as empty.
    return m_notice && !m_notice->isHidden() ? m_notice->text() : QString();
}

void ReadoutStrip::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (m_notice)
        m_notice->setGeometry(rect());
    emit resized();
}
