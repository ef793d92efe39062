/*
 * Makes a rich-text label whose single anchor opens its address with the desktop's handler,
 * whether clicked, activated from the keyboard or pressed by a screen reader. The constructor
 * installs a factory that gives Qt a LinkAccessible for each LinkLabel, so it reports role Link,
 * the linked state and a press action that calls open(). setLink stores the encoded address in
 * m_target, which open() reads back. focusInEvent and focusNextPrevChild together let one Tab land
 * on the link and the next one leave.
 */
#include "calculator/widgets/linklabel.h"

#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QUrl>

namespace {

// Qt gives a label the role of static text whatever it shows.
class LinkAccessible : public QAccessibleWidget
{
public:
    explicit LinkAccessible(LinkLabel *link)
        : QAccessibleWidget(link, QAccessible::Link)
    { }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }
    QStringList actionNames() const override
    {
        return QStringList {pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            static_cast<LinkLabel *>(widget())->open();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface *linkAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("LinkLabel"))
        return new LinkAccessible(static_cast<LinkLabel *>(object));
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(QWidget *parent)
    : QLabel(parent)
{
    QAccessible::installFactory(linkAccessible); // a second installation is ignored
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QLabel::linkActivated, this, &LinkLabel::open);
}

void LinkLabel::setLink(const QUrl &target, const QString &text)
{
    // Kept fully encoded, so QUrl(m_target) in open() rebuilds the same address that the href
    // shows.
    m_target = target.toString(QUrl::FullyEncoded);
    setText(QStringLiteral("<a href=\"%1\" style=\"color: blue; text-decoration: underline;\">"
                           "%2</a>")
                .arg(m_target.toHtmlEscaped(), text.toHtmlEscaped()));
}

void LinkLabel::open()
{
    QDesktopServices::openUrl(QUrl(m_target));
}

void LinkLabel::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    // Only Tab and Backtab arrivals step QLabel onto its link at once; a click or a window switch
    // leaves the focus as Qt set it.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        QLabel::focusNextPrevChild(event->reason() == Qt::TabFocusReason);
}

bool LinkLabel::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}
